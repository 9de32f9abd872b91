#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tables {

// A store of several records as the clerk meets it: whole, or taken back and
// said so. `store` runs as one rt::db::Transaction described as `what`
// ("Rechnung zu Auftrag 4711"). True, and everything kept, when it returns
// true. False, and everything it wrote taken back, when it returns false (it
// has told the clerk why) or fails with a fault, which is told as
// "Rechnung zu Auftrag 4711 ist nicht gespeichert: ...". The end of the
// program on the way is told the same and goes on. `tell` shows the message's
// lines where the clerk works; by default in a box of the text screen.
using Tell = std::function<void(const std::vector<std::string>& lines)>;
[[nodiscard]] bool storeWhole(const std::string& what, const std::function<bool()>& store, const Tell& tell = {});

// From now on the clerk is told of each store taken back that a station was
// cut off in: which one, where and when, and how many records of which tables.
void tellStoresTakenBack();

}  // namespace tables
