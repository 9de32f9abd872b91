#include "rt/gui/panel_watch.h"

#include <QTimer>
#include <QWidget>
#include <memory>

#include "rt/gui/area_changes.h"
#include "rt/gui/loop_faults.h"

namespace rt::gui {

namespace {

constexpr int kLookMilliseconds = 200;
constexpr int kLooksPerFullReading = 10;

}  // namespace

void watchArea(QWidget& panel, QTimer& timer, int area, std::function<void(bool full)> look) {
  auto looks = std::make_shared<int>(0);
  timer.setInterval(kLookMilliseconds);
  QObject::connect(&timer, &QTimer::timeout, &panel, [&panel, look, looks] {
    if (panel.isVisible()) shielded([&] { look(++*looks % kLooksPerFullReading == 0); });
  });
  QObject::connect(&AreaChanges::instance(), &AreaChanges::changed, &panel,
                   [&panel, look, area](int changed, const QObject* source) {
                     if (changed == area && source != &panel) shielded([&] { look(true); });
                   });
}

}  // namespace rt::gui
