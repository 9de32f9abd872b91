#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The start-up exchange with the head office for the start mode cLn: the
// settings reloaded, the data directory made the default one, then upload,
// download into the staging directory, the station's own records after the
// downloaded ones, the article table, the connection question and the merge.
// A pick-up directory or staging left incomplete ends the program with a
// message. Nothing is erased or emptied before it has reached its target:
// what did not (an upload, a download, the station's own records, a new
// article table) stays for the next start, and the user is told.
void startUpExchange(std::string_view cLn);

}  // namespace shell
