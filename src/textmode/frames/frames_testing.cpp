#include "textmode/frames/frames_testing.h"

#include <stdexcept>
#include "rt/console/text_console.h"

#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "shell/settings.h"
#include "textmode/frames/frames.h"

namespace frames::testing {

FrameTest::FrameTest() {
  registerRoutines();
  setCurrency("D", 2);
}

void FrameTest::setCurrency(std::string_view leading, double factor) {
  rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(settings.use("C:\\QIRA\\mwstdat"));
  EXPECT_TRUE(settings.lock());
  settings.put("dmeu", std::string(leading));
  settings.put("faktor", factor);
  settings.put("loc_or_net", "L");
  settings.close();
  // Loaded only after the close, so that the reload does not meet the table still open and locked
  // here.
  shell::EUROV();
}

void FrameTest::run(std::string_view routine) {
  // Loaded before each call because a frame left earlier has discarded every working value.
  shell::EUROV();
  rt::expr::routines().call(routine);
}

void FrameTest::steps(std::string_view family, std::vector<rt::Value> keys, Work work, rt::Value leave) {
  keys_ = std::move(keys);
  leave_ = std::move(leave);
  next_ = 0;
  const std::string name(family);
  fake(name + "1", [this](std::vector<rt::Value>&) {
    // Row 7 has to be read before the clear, which covers rows 5 to 23 and would wipe the frame's
    // message.
    messages.push_back(row(7));
    rt::console::console().clear(5, 1, 23, 78);
    const bool leaving = next_ >= keys_.size();
    const rt::Value key = leaving ? leave_ : keys_[next_++];
    rt::memvars().set("nr", key);
    if (leaving) return rt::Value();
    if (key.isDate()) {
      const rt::Date date = key.date();
      // formatNumber() pads with blanks, so 7 March 2024 is sought as "2024 3 7".
      rt::db::current().seek(rt::Value(rt::formatNumber(date.year(), 4, 0) + rt::formatNumber(date.month(), 2, 0) +
                                       rt::formatNumber(date.day(), 2, 0)));
    } else {
      rt::db::current().seek(key);
    }
    return rt::Value();
  });
  for (int step : {2, 3})
    fake(name + std::to_string(step), [this, step, work](std::vector<rt::Value>&) {
      // A frame that walks without end fails here instead of hanging.
      if (seen.size() > 100) throw std::runtime_error("the frame calls its steps without end");
      seen.push_back(std::to_string(step) + " " + rt::memvars().text("funk") + " " +
                     std::to_string(rt::db::current().recNo()));
      if (work) work(step);
      return rt::Value();
    });
}

std::vector<std::string> FrameTest::visible(std::string_view table, std::string_view field) {
  std::vector<std::string> values;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "SICHTBAR";
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
  for (area.goTop(); !area.eof(); area.skip()) values.push_back(rt::trim(area.get(field).text()));
  area.close();
  return values;
}

// The end column is excluded: row() asks for 74 cells from column 5 and so reads 5 to 78, short of
// the frame at 79.
std::string FrameTest::cells(int row, int column, int width) {
  std::string text;
  for (int at = column; at < column + width; ++at)
    text += static_cast<char>(console_.console().screen().at(row, at).character);
  return rt::trim(text);
}

}  // namespace frames::testing
