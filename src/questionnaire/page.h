#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "questionnaire/page_layout.h"
#include "questionnaire/questionnaire.h"
#include "rt/gui/typed_readers.h"

class QWidget;

namespace rt::gui {
class Dialog;
class EntryField;
class GroupBox;
class TextPart;
}  // namespace rt::gui

namespace questionnaire {

// How a talk time of 0 shows: empty, or as 0.00.
enum class ZeroTime { Empty, Shown };

// The window both questionnaire pages share, titled "Statistik-Seite": the
// seven group boxes from the top, their choices bound to the groups of
// `values` and the place, reason and free-text entries to its texts. Box 3,
// the talk time, holds what the page puts in it with `talkBox`; its entries
// come first in the page's list. A choice sets its group at once; an entry
// gives its text to its value only when the page takes them. Esc and F10
// close the window, Alt+D prints the sheet of what the page shows.
class Page {
 public:
  using TalkBox = std::function<void(Page& page, QWidget& box)>;

  Page(const char* name, Answers& values, const TalkBox& talkBox);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  rt::gui::Dialog& window() const { return *window_; }
  const Layout& layout() const { return layout_; }

  // Controls of box 3, nBh high, at their lower-left corner in the box.
  void text(QWidget& box, rt::gui::Pos pos, int width, std::string_view caption);
  // The end of a time window may be 24.00, the end of the day.
  void timeEntry(QWidget& box, rt::gui::Pos pos, int width, const char* name, double& value, ZeroTime zero,
                 rt::gui::DayEnd dayEnd = rt::gui::DayEnd::Refused);
  void dateEntry(QWidget& box, rt::gui::Pos pos, int width, const char* name, rt::Date& value);

  // Every entry gives its text to its value, in their order. A date or time
  // that cannot be read keeps its text to be mended and leaves the value as
  // it was: false then, the first of them refused with a message and given
  // the focus.
  [[nodiscard]] bool take();
  // Every entry shows its value.
  void show();

 private:
  void printSheet();
  void buildBranchBox();
  void buildOrderBox();
  void buildPlaceBox();
  void buildReasonBox();
  void buildReferralBox();
  void buildPhoneBox();
  rt::gui::GroupBox& box(int number, int lowerEdge, int rows, std::string_view caption = {});
  QWidget& button(QWidget& box, rt::gui::Pos pos, int width, std::string_view caption, const std::string& name,
                  bool selected, std::function<void()> chosen);
  // A choice of one group's answers; `group` names it ("nG2").
  void choice(QWidget& box, rt::gui::Pos pos, int width, std::string_view caption, std::string_view group, int& value,
              int answer);
  void noAnswer(QWidget& box, int y, std::string_view group, int& value);
  void textEntry(QWidget& box, rt::gui::Pos pos, int width, int length, const char* name, std::string& value);
  rt::gui::EntryField& entry(QWidget& box, rt::gui::Pos pos, int width, int length, const char* name);

  Layout layout_;
  Answers& values_;
  std::unique_ptr<rt::gui::Dialog> window_;
  std::vector<rt::gui::TextPart*> entries_;
  // The caption of the last label, which names the entries after it in messages.
  std::string caption_;
};

}  // namespace questionnaire
