#pragma once

#include <QObject>

namespace rt::gui {

// Tells the panels over a work area that one of them moved its record or
// changed its table, so that the others show it at once rather than at their
// next look.
class AreaChanges : public QObject {
  Q_OBJECT

 public:
  static AreaChanges& instance();
  void announce(int area, const QObject* source) { emit changed(area, source); }

 signals:
  // `source`: the panel that made the change, which shows it already.
  void changed(int area, const QObject* source);
};

}  // namespace rt::gui
