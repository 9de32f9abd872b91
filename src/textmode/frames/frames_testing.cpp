#include "textmode/frames/frames_testing.h"

#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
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
  shell::EUROV();
}

void FrameTest::run(std::string_view routine) {
  shell::EUROV();
  rt::expr::routines().call(routine);
}

void FrameTest::steps(std::string_view family, std::vector<rt::Value> keys, Work work) {
  keys_ = std::move(keys);
  next_ = 0;
  const std::string name(family);
  fake(name + "1", [this](std::vector<rt::Value>&) {
    messages.push_back(row(7));
    rt::console::console().clear(5, 1, 23, 78);
    const rt::Value key = next_ < keys_.size() ? keys_[next_++] : rt::Value(std::string("!"));
    rt::memvars().set("nr", key);
    if (!(key.isText() && key.text().starts_with("!"))) rt::db::current().seek(key);
    return rt::Value();
  });
  for (int step : {2, 3})
    fake(name + std::to_string(step), [this, step, work](std::vector<rt::Value>&) {
      seen.push_back(std::to_string(step) + " " + rt::memvars().text("funk") + " " +
                     std::to_string(rt::db::current().recNo()));
      if (work) work(step);
      return rt::Value();
    });
}

std::string FrameTest::cells(int row, int column, int width) {
  std::string text;
  for (int at = column; at < column + width; ++at) text += static_cast<char>(console_.console().screen().at(row, at).character);
  return rt::trim(text);
}

}  // namespace frames::testing
