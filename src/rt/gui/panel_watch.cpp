/*
 * Feeds a panel's read function from two sources: change notices of the work area and a regular
 * timer. Notices are gathered and answered by one queued reading at the next turn of the event
 * loop; the timer looks again every two seconds while the panel is visible.
 */
#include "rt/gui/internal/panel_watch.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

#include "rt/db/notices.h"
#include "rt/gui/loop_faults.h"

namespace rt::gui {

namespace {

constexpr int kLookMilliseconds = 2000;
constexpr int kLooksPerFullReading = 5;

// Lives as a child of its panel, so that the observation ends with the panel.
class AreaWatcher : public QObject {
 public:
  // The panel as QObject parent owns the watcher and deletes it.
  AreaWatcher(QWidget& panel, int area, std::function<void(bool full)> read)
      : QObject(&panel), read_(std::move(read)), observation_(area, [this](unsigned notices) { told(notices); }) {}

 private:
  void told(unsigned notices) {
    pending_ |= notices;
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { readPending(); }, Qt::QueuedConnection);
  }

  void readPending() {
    // Cleared before reading, so that a notice arriving during the reading posts another one.
    posted_ = false;
    const unsigned notices = std::exchange(pending_, 0u);
    shielded([&] { read_((notices & db::kWritten) != 0); });
  }

  std::function<void(bool full)> read_;
  unsigned pending_ = 0;
  bool posted_ = false;
  // Declared last, so it is destroyed before the members its callback uses.
  db::Observation observation_;
};

}  // namespace

void watchArea(QWidget& panel, QTimer& timer, int area, std::function<void(bool full)> read) {
  new AreaWatcher(panel, area, read);
  auto looks = std::make_shared<int>(0);
  timer.setInterval(kLookMilliseconds);
  QObject::connect(&timer, &QTimer::timeout, &panel, [&panel, read, looks] {
    if (panel.isVisible()) shielded([&] { read(++*looks % kLooksPerFullReading == 0); });
  });
}

}  // namespace rt::gui
