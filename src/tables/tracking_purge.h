#pragma once

#include <functional>
#include <string_view>

#include "rt/db/workarea.h"

namespace tables {

// A tracking table ("tbest", "tvv", ...) held for exclusive use in a free
// work area for as long as the object lives, so that a deletion can take all
// the tables it purges before it changes anything: the open retries and asks
// "Weitermachen?" while another station holds one. A table that is not in the
// data directory is passed over.
class TrackingPurge {
 public:
  explicit TrackingPurge(std::string_view name);
  ~TrackingPurge();
  TrackingPurge(const TrackingPurge&) = delete;
  TrackingPurge& operator=(const TrackingPurge&) = delete;

  bool present() const { return area_ != 0; }
  // Marks deleted every whole triple whose after image `test` accepts (the
  // area stands on it): a triple of a new record, whose before image is
  // blank, goes with its images. An incomplete last triple stays. The
  // exchange passes over deleted triples, so the table keeps dividing into
  // triples until pack() takes them out, once the store is whole.
  void purge(const std::function<bool(const rt::db::WorkArea& after)>& test);
  void pack();

 private:
  int area_ = 0;
};

}  // namespace tables
