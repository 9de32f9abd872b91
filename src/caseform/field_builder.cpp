#include "caseform/field_builder.h"

#include <QFontMetrics>
#include <string>
#include <utility>

#include "dialogs/highlight.h"
#include "rt/gui/colours.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/label.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"

namespace caseform {

using rt::gui::Colour;

namespace {

constexpr double kSmallestCaptionPoints = 6;

}  // namespace

FieldBuilder::FieldBuilder(QWidget& area, const Layout& layout, std::vector<EditControl>& controls)
    : area_(area), layout_(layout), controls_(controls), y_(layout.row(0)) {}

void FieldBuilder::row(int k) { y_ = layout_.row(k); }

void FieldBuilder::label(std::string_view caption, int x, int width) {
  label_ = new rt::gui::Label(&area_, {x, y_}, {width, layout_.nBh}, caption, Qt::AlignRight | Qt::AlignVCenter);
  fitCaption();
}

// A caption wider than its place is set smaller, so that it is read whole.
void FieldBuilder::fitCaption() {
  const QString text = rt::gui::toQt(label_->caption());
  QFont font = label_->font();
  while (font.pointSizeF() > kSmallestCaptionPoints && QFontMetrics(font).horizontalAdvance(text) > label_->width())
    font.setPointSizeF(font.pointSizeF() - 0.5);
  label_->setFont(font);
}

rt::gui::EntryField& FieldBuilder::entry(std::string_view field, LinkKind link, int length, int x, int width) {
  // A label that reaches into its entry field ends where the field begins.
  if (label_ != nullptr && label_->x() < x && label_->geometry().right() >= x) {
    label_->resize(x - label_->x(), label_->height());
    fitCaption();
  }
  // A field without a caption of its own stands beside one that has it, and messages name it by that.
  if (label_ != nullptr) caption_ = label_->caption();
  label_ = nullptr;
  auto* entry = new rt::gui::EntryField(&area_, {x, y_}, {width, layout_.nBh}, length);
  // Only the fields that are named tab stops are reached by Tab; a click reaches every one.
  entry->setTabStop(false);
  add(*entry, *entry, field, link, caption_);
  return *entry;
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
  std::erase(caption, '~');
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  controls_.push_back({&widget, &part, std::string(field), link, std::move(caption)});
}

}  // namespace caseform
