#include "rt/gui/focus_order.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "rt/gui/keys.h"

namespace rt::gui {

namespace {

constexpr const char* kMovesByItself = "rtGuiMovesByItself";
constexpr const char* kOutOfSteps = "rtGuiOutOfSteps";

bool isButton(const QWidget& widget) { return qobject_cast<const QPushButton*>(&widget) != nullptr; }

bool isEntryPart(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr;
}

bool isReadOnly(const QWidget& widget) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return line->isReadOnly();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget)) return text->isReadOnly();
  return false;
}

bool takesEntry(const QWidget& widget, const QWidget& window) {
  return widget.window() == &window && widget.isEnabled() && widget.isVisibleTo(&window) &&
         widget.focusPolicy() != Qt::NoFocus && !isReadOnly(widget) && !widget.property(kOutOfSteps).toBool();
}

// The inner parts of a composite part (a combo box's line, a table's cell editor) are its own affair.
bool insideAnotherPart(const QWidget& widget, const QWidget& window) {
  for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
    if (isEntryPart(*up) || isButton(*up)) return true;
  return false;
}

QRect placeIn(const QWidget& widget, const QWidget& window) {
  return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

struct Placed {
  QWidget* part;
  QRect place;
  // The group box it stands on or heads, with the parts heading it; else its own place.
  QRect block;
  bool inGroup = false;
};

// Places in bands from the top: one that begins within `tolerance` of the
// band's first place belongs to that band. Returns the band of each place.
std::vector<int> bands(const std::vector<QRect>& places, int tolerance) {
  std::vector<std::size_t> byTop(places.size());
  for (std::size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
  std::ranges::stable_sort(byTop, [&](std::size_t a, std::size_t b) { return places[a].top() < places[b].top(); });
  std::vector<int> band(places.size());
  int current = -1;
  QRect first;
  for (std::size_t i : byTop) {
    const QRect& place = places[i];
    if (current < 0 || place.top() - first.top() > tolerance) {
      ++current;
      first = place;
    }
    band[i] = current;
  }
  return band;
}

struct Block {
  QRect place;
  bool group;
};

// Blocks side by side within one band, left to right; the band's rows top to bottom.
void orderByBands(const std::vector<Block>& blocks, const std::vector<std::size_t>& chosen, int tolerance,
                  std::vector<std::size_t>& ordered) {
  std::vector<QRect> places;
  for (std::size_t i : chosen) places.push_back(blocks[i].place);
  const std::vector<int> band = bands(places, tolerance);
  std::vector<std::size_t> at(chosen.size());
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
  std::ranges::stable_sort(at, [&](std::size_t a, std::size_t b) {
    return std::pair(band[a], places[a].left()) < std::pair(band[b], places[b].left());
  });
  for (std::size_t i : at) ordered.push_back(chosen[i]);
}

// Left column first: where a clear gap from top to bottom parts the blocks,
// and a group box stands beside it, all left of it comes before all right of it.
void orderByColumns(const std::vector<Block>& blocks, std::vector<std::size_t> chosen, int tolerance,
                    std::vector<std::size_t>& ordered) {
  std::ranges::stable_sort(
      chosen, [&](std::size_t a, std::size_t b) { return blocks[a].place.left() < blocks[b].place.left(); });
  int right = std::numeric_limits<int>::min();
  bool groupLeft = false;
  for (std::size_t cut = 1; cut < chosen.size(); ++cut) {
    right = std::max(right, blocks[chosen[cut - 1]].place.right());
    groupLeft = groupLeft || blocks[chosen[cut - 1]].group;
    if (blocks[chosen[cut]].place.left() + tolerance <= right) continue;
    bool groupRight = false;
    for (std::size_t i = cut; i < chosen.size(); ++i) groupRight = groupRight || blocks[chosen[i]].group;
    if (!groupLeft && !groupRight) continue;
    orderByColumns(blocks, {chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(cut)}, tolerance, ordered);
    orderByColumns(blocks, {chosen.begin() + static_cast<std::ptrdiff_t>(cut), chosen.end()}, tolerance, ordered);
    return;
  }
  orderByBands(blocks, chosen, tolerance, ordered);
}

void sortByReading(std::vector<Placed>& parts) {
  std::vector<Block> blocks;
  std::vector<std::size_t> blockOf;
  for (const Placed& placed : parts) {
    auto found = std::ranges::find_if(blocks, [&](const Block& block) { return block.place == placed.block; });
    blockOf.push_back(static_cast<std::size_t>(found - blocks.begin()));
    if (found == blocks.end()) blocks.push_back({placed.block, placed.inGroup});
  }
  std::vector<QRect> places;
  for (const Placed& placed : parts) places.push_back(placed.place);
  // Half the lowest part: what still counts as one row, for parts and group boxes alike.
  int tolerance = 0;
  for (const QRect& place : places) tolerance = tolerance == 0 ? place.height() : std::min(tolerance, place.height());
  tolerance /= 2;
  std::vector<std::size_t> all(blocks.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<std::size_t> blockOrder;
  orderByColumns(blocks, all, tolerance, blockOrder);
  std::vector<std::size_t> rank(blocks.size());
  for (std::size_t i = 0; i < blockOrder.size(); ++i) rank[blockOrder[i]] = i;
  const std::vector<int> row = bands(places, tolerance);
  struct Key {
    std::size_t block;
    int row, left;
    auto operator<=>(const Key&) const = default;
  };
  std::vector<std::pair<Key, Placed>> keyed;
  for (std::size_t i = 0; i < parts.size(); ++i)
    keyed.push_back({{rank[blockOf[i]], row[i], parts[i].place.left()}, parts[i]});
  std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = keyed[i].second;
}

// The smallest group box a part stands on; else the one it heads: a part
// outside every group box that stands right above one, within its width, is
// read with that group, as its caption row would be.
std::optional<QRect> groupOf(const QRect& place, const std::vector<QRect>& groups) {
  std::optional<QRect> found;
  for (const QRect& group : groups)
    if (group.contains(place.center()) && (!found || group.width() * group.height() < found->width() * found->height()))
      found = group;
  if (found) return found;
  for (const QRect& group : groups)
    if (place.center().y() < group.top() && group.top() - place.bottom() <= place.height() &&
        place.center().x() >= group.left() && place.center().x() <= group.right())
      return group;
  return std::nullopt;
}

std::vector<QWidget*> inReadingOrder(const QWidget& window, const std::vector<QWidget*>& candidates) {
  std::vector<QRect> groups;
  for (const QGroupBox* group : window.findChildren<QGroupBox*>())
    if (group->window() == &window && group->isVisibleTo(&window)) groups.push_back(placeIn(*group, window));
  std::vector<Placed> parts;
  std::vector<std::optional<QRect>> groupOfPart;
  for (QWidget* part : candidates) {
    const QRect place = placeIn(*part, window);
    groupOfPart.push_back(groupOf(place, groups));
    parts.push_back({part, place, groupOfPart.back().value_or(place), groupOfPart.back().has_value()});
  }
  // A group and the parts heading it are one block.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j < parts.size(); ++j)
      if (groupOfPart[i] && groupOfPart[i] == groupOfPart[j]) parts[i].block |= parts[j].place;
  sortByReading(parts);
  std::vector<QWidget*> ordered;
  for (const Placed& placed : parts) ordered.push_back(placed.part);
  return ordered;
}

bool isRadio(const QWidget& widget) { return qobject_cast<const QRadioButton*>(&widget) != nullptr; }

// Where a step enters a set of radio buttons (those of one parent, which
// exclude each other): at the one it leaves from, else at the ticked answer,
// else at the set's first stop.
QWidget* entryOfSet(QWidget& first, const QWidget& window, const QWidget* from) {
  QWidget* set = first.parentWidget();
  if (from != nullptr && isRadio(*from) && from->parentWidget() == set) return const_cast<QWidget*>(from);
  for (QRadioButton* answer : set->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (answer->isChecked() && answer->isEnabled() && answer->isVisibleTo(&window) &&
        answer->focusPolicy() != Qt::NoFocus)
      return answer;
  return &first;
}

// A set of radio buttons is one stop, as the platform has it: the steps go
// from group to group, the arrow keys within one.
std::vector<QWidget*> oneStopPerRadioSet(const std::vector<QWidget*>& order, const QWidget& window,
                                         const QWidget* from) {
  std::vector<QWidget*> stops;
  std::vector<const QWidget*> sets;
  for (QWidget* part : order) {
    if (!isRadio(*part)) {
      stops.push_back(part);
    } else if (std::ranges::find(sets, part->parentWidget()) == sets.end()) {
      sets.push_back(part->parentWidget());
      stops.push_back(entryOfSet(*part, window, from));
    }
  }
  return stops;
}

// The steps' parts in their order, and `from` in its place among them even
// where the steps pass over it, so that a step from there goes on from its place.
std::vector<QWidget*> stepOrder(const QWidget& window, bool buttons, const QWidget* from) {
  std::vector<QWidget*> fields;
  std::vector<QWidget*> pushButtons;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const bool entry = isEntryPart(*widget);
    if (!entry && !(buttons && isButton(*widget))) continue;
    const bool placed = widget == from ? widget->window() == &window : takesEntry(*widget, window);
    if (!placed || insideAnotherPart(*widget, window)) continue;
    (entry ? fields : pushButtons).push_back(widget);
  }
  std::vector<QWidget*> order = oneStopPerRadioSet(inReadingOrder(window, fields), window, from);
  for (QWidget* button : inReadingOrder(window, pushButtons)) order.push_back(button);
  return order;
}

}  // namespace

void setMovesByItself(QWidget& part) { part.setProperty(kMovesByItself, true); }

void keepOutOfSteps(QWidget& part) { part.setProperty(kOutOfSteps, true); }

std::optional<FocusStep> focusStepOf(int code, const QWidget* focus) {
  if (focus == nullptr || focus->property(kMovesByItself).toBool()) return std::nullopt;
  if (code == kTab || code == shift(kTab)) {
    const auto* text = qobject_cast<const QPlainTextEdit*>(focus);
    if (text != nullptr && !text->tabChangesFocus()) return std::nullopt;
    return code == kTab ? FocusStep::Next : FocusStep::Previous;
  }
  if (qobject_cast<const QLineEdit*>(focus) == nullptr) return std::nullopt;
  if (code == kEnter || code == kDown) return FocusStep::NextField;
  if (code == kUp) return FocusStep::PreviousField;
  return std::nullopt;
}

std::vector<QWidget*> focusOrder(const QWidget& window, bool buttons) { return stepOrder(window, buttons, nullptr); }

void enterPart(QWidget& part, Qt::FocusReason reason) {
  part.setFocus(reason);
  // Marked whole, so that typing replaces it, whether or not the window is active yet.
  if (auto* line = qobject_cast<QLineEdit*>(&part)) line->selectAll();
}

bool moveFocus(QWidget& window, QWidget* from, FocusStep step) {
  const bool forward = step == FocusStep::NextField || step == FocusStep::Next;
  const std::vector<QWidget*> order = stepOrder(window, step == FocusStep::Next || step == FocusStep::Previous, from);
  if (order.empty()) return false;
  const auto at = std::ranges::find(order, from);
  std::size_t next = 0;
  if (at != order.end()) {
    const std::size_t here = static_cast<std::size_t>(at - order.begin());
    next = forward ? (here + 1) % order.size() : (here + order.size() - 1) % order.size();
  } else if (!forward) {
    next = order.size() - 1;
  }
  QWidget* target = order[next];
  if (target == from) return false;
  enterPart(*target, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  for (QWidget* up = target->parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(target);
  return true;
}

}  // namespace rt::gui
