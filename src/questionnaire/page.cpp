/*
 * Builds the questionnaire window from seven stacked group boxes and ties its controls to one
 * Answers object held by reference, which therefore has to outlive the page. A radio button writes
 * its answer straight into that object through its handler. Date, time and text entries join a
 * shared list as they are made; take() walks it to bring typed text into the answers, and show()
 * walks it the other way. Printing runs both before it hands the answers to the sheet. Positions
 * count upwards from the lower edge, so lower boxes have smaller y values.
 */
#include "questionnaire/page.h"

#include <QFontMetrics>

#include <algorithm>

#include "dialogs/highlight.h"
#include "questionnaire/answer_captions.h"
#include "questionnaire/answer_record.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/gui/choice_buttons.h"
#include "rt/gui/colours.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/group_box.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/message_box.h"
#include "rt/gui/typed_readers.h"

namespace questionnaire {

using namespace rt::literals;
using rt::Value;
using rt::gui::Pos;

namespace {

// Place and reason stand side by side in the 28 characters of SONST2, fourteen each, so neither
// entry accepts more than its half.
constexpr int kTextLength = 14;
constexpr int kFreeTextLength = 28;

// Shrinking stops here even if the caption is still too wide, which also ends the loop for a
// caption that can never fit.
constexpr double kSmallestCaptionPoints = 6;
// An entry field's frame and inner margins, left and right together.
constexpr int kTextMargins = 12;

// Group "nG2" with answer 1 gives "nG2_1", the object name by which the button can be found.
std::string choiceName(std::string_view group, int value) { return std::string(group) + "_" + std::to_string(value); }

// A caption wider than its place is set smaller, so that it is read whole.
void fitCaption(QWidget& part) {
  // Needs a part that already has its text and its final width, since both are compared. A font
  // sized in pixels reports -1 points in Qt and is left as it is.
  QFont font = part.font();
  while (font.pointSizeF() > kSmallestCaptionPoints && part.sizeHint().width() > part.width()) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    part.setFont(font);
  }
}

}  // namespace

// The boxes are made from top to bottom. The talk box callback runs inside this constructor, when
// layout, answers and window are ready but boxes 4 to 7 do not exist yet. Since entries are listed
// as they are made, moving the callback would change the order in which take() reads and refuses
// them.
Page::Page(const char* name, Answers& values, const TalkBox& talkBox)
    : layout_(rt::gui::desktopSize()), values_(values) {
  const Layout& l = layout_;
  window_ = std::make_unique<rt::gui::Dialog>(nullptr, Pos{l.n5, l.n30}, rt::gui::Size{l.nBSb - l.n10, l.nBSh - l.n30},
                                              rt::gui::PresParams{{rt::gui::PresParam::Font, pageFontName(l.nBSb)}});
  window_->setObjectName(QString::fromLatin1(name));
  window_->setTitle("Statistik-Seite");
  window_->setTaskListEntry(true);
  buildBranchBox();
  buildOrderBox();
  talkBox(*this, box(3, l.nRo - 6 * l.nBh, 3));
  buildPlaceBox();
  buildReasonBox();
  buildReferralBox();
  buildPhoneBox();
  // Both keys only post a close, so the window's close handler still decides whether the page may
  // go.
  const auto close = [this](const rt::gui::Event&) { window_->postClose(); };
  window_->bindKey(rt::gui::kEsc, close);
  window_->bindKey(rt::gui::fKey(10), close);
  window_->bindKey(rt::gui::alt('D'), [this](const rt::gui::Event&) { printSheet(); });
}

// Defined here because the header only declares Dialog, and the unique_ptr needs the complete type
// to delete it.
Page::~Page() = default;

// The lower edges passed in leave no gaps: each is the previous edge less the box's own height.
// Box 2 with three rows lies at nRo - 3 * nBh, and box 3 with three more at nRo - 6 * nBh.
rt::gui::GroupBox& Page::box(int number, int lowerEdge, int rows, std::string_view caption) {
  auto* box =
      new rt::gui::GroupBox(window_.get(), {layout_.n10, lowerEdge}, {layout_.nBG, rows * layout_.nBh}, caption);
  box->setObjectName(QStringLiteral("box%1").arg(number));
  return *box;
}

// The initial state is set before the handler is attached, so building the page cannot change an
// answer.
QWidget& Page::button(QWidget& box, Pos pos, int width, std::string_view caption, const std::string& name,
                      bool selected, std::function<void()> chosen) {
  auto* button = new rt::gui::RadioButton(&box, pos, {width, layout_.nBh}, caption);
  fitCaption(*button);
  button->setObjectName(QString::fromStdString(name));
  button->setSelected(selected);
  button->setSelectHandler(std::move(chosen));
  return *button;
}

// A stored value that matches no button of the group leaves all of them unselected, and it stays
// in the answers until one is chosen. The handler keeps a reference to `value`, but its own copy
// of `answer`.
void Page::choice(QWidget& box, Pos pos, int width, std::string_view caption, std::string_view group, int& value,
                  int answer) {
  button(box, pos, width, caption, choiceName(group, answer), value == answer, [&value, answer] { value = answer; });
}

// A button without caption at the right edge of the box, standing for 0.
void Page::noAnswer(QWidget& box, int y, std::string_view group, int& value) {
  choice(box, {layout_.nBG - layout_.n20, y}, layout_.n20, {}, group, value, 0);
}

// One exclusive set of both rows: a choice in one row clears the other.
void Page::buildBranchBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& branches = box(1, l.nRo, 4, "Eine persönliche Frage an die Angehörigen"_cp850);
  // Expects at least eight captions for the group, as they are indexed unchecked. The handlers
  // outlive this call: `chosen` and `other` refer to fields of the answers, while `answer` ends
  // with its loop pass and is copied.
  const auto row = [&](std::string_view group, int y, int& chosen, int& other) {
    const std::vector<std::string> texts = answerCaptions(group);
    for (int k = 0; k < 8; ++k) {
      const int answer = k + 1;
      QWidget& made = button(branches, {l.n10 + k * l.nR2, y}, l.nBl1, texts[std::size_t(k)], choiceName(group, answer),
                             chosen == answer, [&chosen, &other, answer] {
                               chosen = answer;
                               other = 0;
                             });
      // The second row has no captions of its own: Tab passes it, the arrow keys reach it from the row above.
      if (texts[std::size_t(k)].empty()) rt::gui::keepOutOfSteps(made);
    }
  };
  row("nG1a", 2 * l.nBh, values_.nG1a, values_.nG1b);
  // noAnswer() serves a single value, whereas this button is selected only if both rows are 0 and
  // clears both at once.
  button(branches, {l.nBG - l.n20, 2 * l.nBh}, l.n20, {}, choiceName("nG1", 0), values_.nG1a == 0 && values_.nG1b == 0,
         [this] { values_.nG1a = values_.nG1b = 0; });
  row("nG1b", l.nBh, values_.nG1b, values_.nG1a);
}

// The row is eight steps of nR2 wide: three wide choices take two steps each, and the two narrow
// ones one step each.
void Page::buildOrderBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& order = box(2, l.nRo - 3 * l.nBh, 3);
  int& group = values_.nG2;
  const std::vector<std::string> captions = answerCaptions("nG2");
  choice(order, {l.n10, l.nBh}, l.nBl2, captions[0], "nG2", group, 1);
  choice(order, {l.n10 + l.nR3, l.nBh}, l.nBl2, captions[1], "nG2", group, 2);
  choice(order, {l.n10 + 2 * l.nR3, l.nBh}, l.nBl2, captions[2], "nG2", group, 3);
  choice(order, {l.n10 + 3 * l.nR3, l.nBh}, l.nBl1, captions[3], "nG2", group, 4);
  choice(order, {l.n10 + 3 * l.nR3 + l.nR2, l.nBh}, l.nBl1, captions[4], "nG2", group, 5);
  noAnswer(order, l.nBh, "nG2", group);
}

void Page::buildPlaceBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& place = box(4, l.nRo - 10 * l.nBh, 4);
  new rt::gui::Label(&place, {l.n10, 2 * l.nBh}, {l.nBl2, l.nBh}, "Gesprächsort:"_cp850);
  int& group = values_.nG3;
  const std::vector<std::string> captions = answerCaptions("nG3");
  // The label takes the first column, so answer k stands in column k while its caption has index k
  // - 1.
  for (int k = 1; k <= 3; ++k) choice(place, {l.n10 + k * l.nR3, 2 * l.nBh}, l.nBl2, captions[k - 1], "nG3", group, k);
  noAnswer(place, 2 * l.nBh, "nG3", group);
  // The row has room for the place text's fourteen characters in the page's font.
  const int whole = QFontMetrics(window_->font()).horizontalAdvance(QString(kTextLength, u'n')) + kTextMargins;
  textEntry(place, {3 * l.nR3, l.nBh}, std::max(l.nBl1, whole), kTextLength, "cSonst2a", values_.cSonst2a);
}

// The reason entry lies over the right half of "geklingelt hat", beside its caption.
void Page::buildReasonBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& reason =
      box(5, l.nRo - 13 * l.nBh, 3,
          "Das Gespräch ist zustande gekommen, weil der Kunde:                        /         weil:"_cp850);
  int& group = values_.nG4;
  const std::vector<std::string> captions = answerCaptions("nG4");
  choice(reason, {l.n10, l.nBh}, l.nBl2, captions[0], "nG4", group, 1);
  choice(reason, {l.n10 + l.nR3, l.nBh}, l.nBl2, captions[1], "nG4", group, 2);
  // Made after the choice it covers, because Qt stacks later siblings on top; made earlier, it
  // would lie under the button.
  textEntry(reason, {l.n10 + l.nR3 + l.nR2, l.nBh}, l.nBl1, kTextLength, "cSonst2b", values_.cSonst2b);
  choice(reason, {l.n10 + 2 * l.nR3, l.nBh}, l.nBl2, captions[2], "nG4", group, 3);
  choice(reason, {l.n10 + 3 * l.nR3, l.nBh}, l.nBl2, captions[3], "nG4", group, 4);
  noAnswer(reason, l.nBh, "nG4", group);
}

void Page::buildReferralBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& referral = box(6, l.nRo - 18 * l.nBh, 5, "Wie wurden Sie auf uns aufmerksam?");
  int& group = values_.nG5;
  const std::vector<std::string> captions = answerCaptions("nG5");
  for (int k = 0; k < 4; ++k)
    choice(referral, {l.n10 + k * l.nR3, 3 * l.nBh}, l.nBl2, captions[k], "nG5", group, k + 1);
  noAnswer(referral, 3 * l.nBh, "nG5", group);
  // The second row continues the numbering: k = 0 is answer 5 with the fifth caption.
  for (int k = 0; k < 4; ++k)
    choice(referral, {l.n10 + k * l.nR3, 2 * l.nBh}, l.nBl2, captions[k + 4], "nG5", group, k + 5);
  textEntry(referral, {3 * l.nR3, l.nBh}, l.nBl2, kFreeTextLength, "cSonst3", values_.cSonst3);
}

void Page::buildPhoneBox() {
  const Layout& l = layout_;
  rt::gui::GroupBox& phone = box(7, l.nRo - 22 * l.nBh, 4, "Wo haben Sie unsere Telefonnummer gefunden?");
  int& group = values_.nG6;
  const std::vector<std::string> captions = answerCaptions("nG6");
  for (int k = 0; k < 4; ++k) choice(phone, {l.n10 + k * l.nR3, 2 * l.nBh}, l.nBl2, captions[k], "nG6", group, k + 1);
  noAnswer(phone, 2 * l.nBh, "nG6", group);
  for (int k = 0; k < 4; ++k) choice(phone, {l.n10 + k * l.nR3, l.nBh}, l.nBl2, captions[k + 4], "nG6", group, k + 5);
}

// Has to come before the entry it describes, since timeEntry() and dateEntry() take their label
// from the caption remembered here.
void Page::text(QWidget& box, Pos pos, int width, std::string_view caption) {
  caption_ = caption;
  new rt::gui::Label(&box, pos, {width, layout_.nBh}, caption, Qt::AlignRight | Qt::AlignVCenter);
}

// Every entry passes through here to get into the list; a field made elsewhere would be neither
// taken nor shown.
rt::gui::EntryField& Page::entry(QWidget& box, Pos pos, int width, int length, const char* name) {
  auto* field = new rt::gui::EntryField(&box, pos, {width, layout_.nBh}, length);
  field->setObjectName(QString::fromLatin1(name));
  field->setTabStop(true);
  rt::gui::setBackground(*field, rt::gui::Colour::index(rt::gui::Colour::kEntryFieldBackground));
  dialogs::highlightOnFocus(*field);
  entries_.push_back(field);
  return *field;
}

// An untouched time is not taken, so it keeps its value exactly, also one of
// a raw record that the record could hold only with fewer decimals.
void Page::timeEntry(QWidget& box, Pos pos, int width, const char* name, double& value, ZeroTime zero,
                     rt::gui::DayEnd dayEnd) {
  rt::gui::EntryField& field = entry(box, pos, width, 5, name);
  // The three functions give the text to show, store a time that was read, and read what was
  // typed. They hold `value` by reference, so a refused text leaves it untouched.
  field.setDataLink(
      {[&value, zero] { return Value(value == 0 && zero == ZeroTime::Empty ? std::string() : timeText(value)); },
       [&value](const Value& time) { value = time.num(); },
       [dayEnd](std::string_view typed) { return rt::gui::readTime(typed, dayEnd); }});
  // With the label "von:" a refusal reads "von: 25:99 ist keine gültige Uhrzeit".
  field.setLabel(caption_);
  field.setData();
}

void Page::dateEntry(QWidget& box, Pos pos, int width, const char* name, rt::Date& value) {
  rt::gui::EntryField& field = entry(box, pos, width, 10, name);
  field.setDataLink({[&value] { return Value(value.empty() ? std::string() : value.text()); },
                     [&value](const Value& date) { value = date.date(); }, rt::gui::readDate});
  field.setLabel(caption_);
  field.setData();
}

void Page::textEntry(QWidget& box, Pos pos, int width, int length, const char* name, std::string& value) {
  rt::gui::EntryField& field = entry(box, pos, width, length, name);
  // Trailing blanks are cut for display only; the value changes when the entry is stored.
  field.setDataLink(
      {[&value] { return Value(rt::trimRight(value)); }, [&value](const Value& typed) { value = typed.text(); }});
  field.setData();
}

bool Page::take() {
  // Past the first refusal the fields that read are still taken, the others wait silently for their turn.
  bool taken = true;
  for (rt::gui::TextPart* entry : entries_) {
    if (!taken && entry->refusal()) continue;
    // store() stands on the left so that it runs even after a refusal. If the first of three
    // entries is refused, the second is unreadable and the third reads, the second is skipped
    // without a message, the third is stored, and the result is false.
    taken = entry->store() && taken;
  }
  return taken;
}

void Page::show() { rt::gui::scatter(entries_); }

// The sheet shows what the page shows.
void Page::printSheet() {
  static_cast<void>(take());  // a refused time has been told and keeps its value
  // Puts the kept value back over a refused text and redraws the others in their stored form, so
  // "9,3" becomes " 9.30".
  show();
  StatistikSDr(values_);
}

}  // namespace questionnaire
