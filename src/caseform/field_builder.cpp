#include "caseform/field_builder.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <utility>

#include "dialogs/highlight.h"
#include "rt/gui/colours.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/group_box.h"
#include "rt/gui/label.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"
#include "rt/gui/text_part.h"

namespace caseform {

using rt::gui::Colour;

namespace {

// The console's text size: no caption is set smaller.
constexpr double kSmallestCaptionPoints = 8;
// Between a caption and what stands left of it.
constexpr int kGap = 3;

int textWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

// The caption in two lines, broken at the blank nearest its middle; the
// caption itself when it has none.
QString twoLines(const QString& caption) {
  int best = -1;
  for (int at = caption.indexOf(' '); at >= 0; at = caption.indexOf(' ', at + 1))
    if (best < 0 || std::abs(at - caption.size() / 2) < std::abs(best - caption.size() / 2)) best = at;
  return best < 0 ? caption : caption.left(best) + '\n' + caption.mid(best + 1);
}

int widest(const QFont& font, const QString& lines) {
  int width = 0;
  for (const QString& line : lines.split('\n')) width = std::max(width, textWidth(font, line));
  return width;
}

// A caption as messages name the field: without its mnemonic mark and its colon.
std::string plainCaption(std::string caption) {
  std::erase(caption, '~');
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  return caption;
}

}  // namespace

FieldBuilder::FieldBuilder(QWidget& area, const Layout& layout, std::vector<EditControl>& controls)
    : area_(area), layout_(layout), controls_(controls), y_(layout.row(0)) {}

void FieldBuilder::row(int k) { y_ = layout_.row(k); }

void FieldBuilder::label(std::string_view caption, int x, int width) {
  label_ = new rt::gui::Label(&area_, {x, y_}, {width, layout_.nBh}, caption, Qt::AlignRight | Qt::AlignVCenter);
  labels_.push_back(label_);
}

void FieldBuilder::fitCaptions() {
  for (rt::gui::Label* label : labels_) fitCaption(*label);
}

// The leftmost column a label ending where it ends can take without covering
// anything else of its row, or leaving the frame it stands in.
int FieldBuilder::freeLeft(const rt::gui::Label& label) const {
  const QRect place = label.geometry();
  int left = 0;
  for (const QObject* child : area_.children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    if (other == nullptr || other == &label || other->isHidden()) continue;
    const QRect there = other->geometry();
    if (there.bottom() < place.top() || there.top() > place.bottom()) continue;
    if (qobject_cast<const QGroupBox*>(other) != nullptr && there.left() < place.right() &&
        there.right() > place.right())
      left = std::max(left, there.left() + kGap);
    else if (there.right() < place.right())
      left = std::max(left, there.right() + 1 + kGap);
  }
  return std::min(left, place.left());
}

// A caption wider than its place takes the free room to its left, then two
// lines, then a smaller font, so that it is read whole.
void FieldBuilder::fitCaption(rt::gui::Label& label) const {
  const QString caption = rt::gui::toQt(label.caption());
  QFont font = label.font();
  // Held, so that the caption keeps the size it was fitted in.
  label.setFont(font);
  if (textWidth(font, caption) <= label.width()) return;
  QRect place = label.geometry();
  place.setLeft(freeLeft(label));
  QString shown = caption;
  if (textWidth(font, caption) > place.width() && caption.contains(' ')) {
    shown = twoLines(caption);
    // Two lines take the row's height, the gaps to the rows above and below included.
    const int grow = (layout_.nBz - 2 - place.height()) / 2;
    if (grow > 0) place.adjust(0, -grow, 0, grow);
  }
  while (font.pointSizeF() > kSmallestCaptionPoints && widest(font, shown) > place.width())
    font.setPointSizeF(font.pointSizeF() - 0.5);
  // Right-aligned, the caption ends where it did and takes no more than it needs.
  place.setLeft(std::max(place.left(), place.right() + 1 - widest(font, shown)));
  label.setFont(font);
  label.setGeometry(place);
  if (shown != caption) label.setText(shown.toHtmlEscaped().replace(' ', "&nbsp;").replace('\n', "<br>"));
}

rt::gui::EntryField& FieldBuilder::entry(std::string_view field, LinkKind link, int length, int x, int width) {
  // A label that reaches into its entry field ends where the field begins.
  if (label_ != nullptr && label_->x() < x && label_->geometry().right() >= x)
    label_->resize(x - label_->x(), label_->height());
  // A field without a caption of its own stands beside one that has it, and messages name it by that.
  if (label_ != nullptr) caption_ = label_->caption();
  label_ = nullptr;
  auto* entry = new rt::gui::EntryField(&area_, {x, y_}, {width, layout_.nBh}, length);
  // Only the fields that are named tab stops are reached by Tab; a click reaches every one.
  entry->setTabStop(false);
  add(*entry, *entry, field, link, caption_);
  return *entry;
}

void FieldBuilder::name(std::string_view name) {
  controls_.back().part->setLabel(name);
  controls_.back().caption = plainCaption(std::string(name));
}

rt::gui::MultiLineField& FieldBuilder::memo(std::string_view field, int x, int y, int width, int height) {
  auto* memo = new rt::gui::MultiLineField(&area_, {x, y}, {width, height});
  memo->setTabLeaves(true);
  memo->setWordWrap(true);
  add(*memo, *memo, field, LinkKind::Memo);
  return *memo;
}

rt::gui::PushButton& FieldBuilder::button(std::string_view caption, const char* name, int x, int width) {
  auto* button = new rt::gui::PushButton(&area_, {x, y_}, {width, layout_.nBh}, caption);
  button->setObjectName(QString::fromLatin1(name));
  return *button;
}

void FieldBuilder::add(QWidget& widget, rt::gui::TextPart& part, std::string_view field, LinkKind link,
                       std::string caption) {
  const int number = static_cast<int>(controls_.size()) + 1;
  widget.setObjectName(QStringLiteral("field%1").arg(number));
  rt::gui::setBackground(widget, Colour::index(Colour::kEntryFieldBackground));
  dialogs::highlightOnFocus(widget);
  part.setDataLink(dataLink(link, std::string(field)));
  part.setLabel(caption);
  part.setData();
  // Leaving a field with a text its link cannot read refuses it there and then.
  rt::gui::refuseOnLeaving(part);
  controls_.push_back({&widget, &part, std::string(field), link, plainCaption(std::move(caption))});
}

}  // namespace caseform
