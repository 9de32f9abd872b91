#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "caseform/data_links.h"
#include "caseform/layout.h"

class QWidget;

namespace rt::gui {
class EntryField;
class Label;
class MultiLineField;
class PushButton;
class TextPart;
}  // namespace rt::gui

namespace caseform {

// One entry field of the form, as the field rules, the buttons and the
// routines called by name address it: by its number, its place in the list.
struct EditControl {
  QWidget* widget = nullptr;
  rt::gui::TextPart* part = nullptr;
  std::string field;
  LinkKind link = LinkKind::Text;
  // The caption of the label before it, as the user reads it; empty without one.
  std::string caption;
};

// Makes the form's labels, entry fields and buttons in the form's drawing
// area, row by row, each entry field to one pattern: entry-field background,
// buffer length, highlighting on focus, its data link, its text loaded from
// the record, and its place at the end of the list.
class FieldBuilder {
 public:
  FieldBuilder(QWidget& area, const Layout& layout, std::vector<EditControl>& controls);

  const Layout& layout() const { return layout_; }
  // The controls that follow stand on row k.
  void row(int k);
  // Positions and widths in pixels.
  void label(std::string_view caption, int x, int width);
  rt::gui::EntryField& entry(std::string_view field, LinkKind link, int length, int x, int width);
  // The entry made last is named so in messages, where it shares its caption
  // with the one beside it.
  void name(std::string_view name);
  rt::gui::MultiLineField& memo(std::string_view field, int x, int y, int width, int height);
  rt::gui::PushButton& button(std::string_view caption, const char* name, int x, int width);
  // Once the form stands: a label whose caption is wider than its place takes
  // the free room to its left, else two lines in the row's height, else a
  // smaller font, never below the console's text size.
  void fitCaptions();

 private:
  void add(QWidget& widget, rt::gui::TextPart& part, std::string_view field, LinkKind link, std::string caption = {});
  void fitCaption(rt::gui::Label& label) const;
  int freeLeft(const rt::gui::Label& label) const;

  QWidget& area_;
  const Layout& layout_;
  std::vector<EditControl>& controls_;
  int y_;
  rt::gui::Label* label_ = nullptr;
  std::vector<rt::gui::Label*> labels_;
  std::string caption_;
};

}  // namespace caseform
