/*
 * Runs the dunning dialog of one case as a loop of windows, one for each level shown. Mahnung
 * declares the dialog values, takes over the last stored letter and opens a window; the window's
 * buttons change the level shown and close it, and the loop then reads the letter of the new level
 * or stops at level 0. The ten letter parts live in a Dunning object that outlasts the windows,
 * while period, fee, level and statement are read and set through the dialog values. Fields and
 * parts are kept in step by data links and by the handlers for leaving the period and the fee.
 */
#include <QApplication>
#include <array>
#include <optional>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/record_lock.h"
#include "letters/account.h"
#include "letters/case_record.h"
#include "letters/dialog_values.h"
#include "letters/dunning_levels.h"
#include "letters/dunning_print.h"
#include "letters/letter_parts.h"
#include "letters/letters.h"
#include "letters/stored_letters.h"
#include "print/form_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/core/typed_number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

using namespace rt::gui;
using namespace rt::literals;

constexpr std::string_view kFieldFont = "11.Times New Roman";
// The table's columns are lined up with blanks, so they need a font of fixed pitch.
constexpr std::string_view kTableFont = "11.Courier New";
// The fee is money: cents, and no more.
constexpr rt::NumberField kFeeField{0, 2};

// What one call keeps across its windows.
struct Dunning {
  LetterParts parts;
  // Stays from window to window, so a level opened next builds its part six in the form last
  // chosen.
  PartSixForm form = PartSixForm::Amount;
  std::string caseNumber;
};

// A control's lower-left corner and size in the 800 x 600 layout.
struct Box {
  int x;
  int y;
  int width;
  int height;
};

// Part n stands at index n - 1 of the table below.
struct PartField {
  Box box;
  bool multiLine;
  // Set to the right edge, as a letter's place and date stand.
  bool right = false;
};

// The place and date take the row under the address whole, so that a long
// town and its date show whole.
constexpr std::array<PartField, 10> kPartFields = {{
    {{365, 475, 200, 60}, true},
    {{365, 450, 400, 20}, false, true},
    {{365, 400, 400, 45}, true},
    {{365, 375, 400, 20}, false},
    {{365, 290, 400, 80}, true},
    {{365, 205, 400, 80}, true},
    {{365, 120, 400, 80}, true},
    {{365, 95, 400, 20}, false},
    {{365, 70, 400, 20}, false},
    {{365, 5, 400, 60}, true},
}};

// The date rows: the statement of costs, then the four levels.
constexpr std::array<int, 5> kDateRows = {515, 490, 465, 440, 415};

// Two places wide: 10 gives "10" and 7 gives " 7".
std::string periodText() { return rt::padLeft(std::to_string(paymentPeriod()), 2); }

// No fee leaves the field empty instead of showing zeros. Otherwise it is two decimals, padded to
// five places: 5 gives " 5.00" and 12.5 gives "12.50".
std::string feeText() {
  const double fee = dunningFee();
  return fee == 0 ? std::string() : rt::padLeft(rt::trim(rt::formatNumber(fee, 12, 2)), 5);
}

// Part 6 has no case, because it comes from Tabelle together with a new opening text. A 6 passed
// in would get the enclosures of the default branch, which is meant for part 10, so makeParts
// handles 6 before it calls here.
std::string partBuilt(int number, const DunningLevel& level) {
  switch (number) {
    case 1: return Adresse();
    case 2: return OrtDatum();
    case 3: return Betreff(level.name);
    case 4: return SehrGeehrte();
    case 5: return VorText(level.templateFile);
    case 7: return NachText(level.templateFile);
    case 8: return MfG();
    case 9: return Unterschrift();
    default: return Anlagen(level.number);
  }
}

// The window of one level; the call builds it anew for each level shown.
class DunningWindow {
 public:
  DunningWindow(QWidget* owner, Dunning& dunning);

  void run() { window_.run(); }
  // The period, the fee and the parts take what their fields show.
  void writeBack() { gather(writeBackOrder_); }
  // Leaving or printing waits until the period and the fee can be read.
  bool readableAll() const { return readable(writeBackOrder_); }

 private:
  Pos pos(const Box& box) const { return {scale_.x(box.x), scale_.y(box.y)}; }
  Size size(const Box& box) const { return {scale_.x(box.width), scale_.y(box.height)}; }
  void label(const Box& box, std::string_view caption);
  PushButton* button(const Box& box, std::string_view caption, const char* name, std::function<void()> action);
  template <class Field>
  Field* field(const Box& box, std::string_view font, const QString& name);

  void makeDates();
  void makePeriodAndFee();
  void makeButtons();
  void makeParts();
  // Parts count from 1, the array from 0. The pointers are null until makeParts has set them, so
  // nothing may ask for a part before that.
  TextPart& partField(int number) const { return *parts_.at(static_cast<std::size_t>(number - 1)); }
  // A cross-cast: TextPart and QWidget are separate bases of the same field, so a static_cast
  // would not do.
  QWidget& partWidget(int number) const { return *dynamic_cast<QWidget*>(&partField(number)); }
  void showPart(int number) { partField(number).setData(rt::trimRight(dunning_.parts.part(number))); }

  // Guards the focus handlers. Focus also goes when a message box or the help opens over the
  // window, or before and after it runs; none of that is the clerk leaving a field, and it must
  // not rebuild parts of the letter.
  bool leaving() const { return window_.isRunning() && QApplication::activeWindow() == &window_; }
  void leavePeriod();
  void leaveFee();
  void rebuildPartSix(PartSixForm form);
  void end();
  void help();
  void print();

  // Owned by Mahnung and alive longer than the window, which lets the data links hold references
  // into its parts.
  Dunning& dunning_;
  const Scale scale_;
  dialogs::AKDialog window_;
  std::array<EntryField*, 5> dates_{};
  EntryField* period_ = nullptr;
  EntryField* fee_ = nullptr;
  std::array<TextPart*, 10> parts_{};
  // Period and fee first, then parts 1 to 10 as makeParts appends them. Both the check for
  // readable fields and the writing back go through this list, so a field left out of it would be
  // neither checked nor saved.
  std::vector<TextPart*> writeBackOrder_;
};

// The order of the make calls counts. makePeriodAndFee clears the fee for level 1 and starts the
// write-back list, and makeParts then builds a part six that includes the fee and appends its
// fields to that list.
DunningWindow::DunningWindow(QWidget* owner, Dunning& dunning)
    : dunning_(dunning),
      scale_(Scale::widthAndHeight()),
      window_(owner, {5, scale_.y(30)}, {scale_.x(790), scale_.y(570)},
              {{PresParam::Background, Colour::rgb(255, 255, 200)}}) {
  window_.setObjectName(QStringLiteral("dunningDialog"));
  window_.setTitle("Mahnungen zum Auftrag " + dunning_.caseNumber +
                   "  /  Sterbefall: " + rt::joinedParts(" ", {caseText("vorname"), caseText("name")}));
  window_.setMaximizeButton(false);
  window_.setFixedBorder(true);
  makeDates();
  makePeriodAndFee();
  makeButtons();
  // Built by the first window of a call and found again by the later ones, as the value outlives
  // them.
  if (statement().empty()) setStatement(MahnTab2());
  auto* pane = field<MultiLineField>({5, 5, 350, 350}, "7.Courier", QStringLiteral("statement"));
  pane->setWordWrap(false);
  pane->setData(statement());
  makeParts();
  // Set only after makeParts, which compares the old level with the one shown to decide which
  // texts may stay.
  dunning_.parts.level = shownLevel();

  for (int key : {kEsc, fKey(10)}) window_.bindKey(key, [this](const Event&) { end(); });
  // The close box leaves the level as it is, so the loop in Mahnung opens the same level again;
  // Esc, F10 and the end button go through end() and set it to 0.
  window_.setCloseHandler([this] { return readableAll(); });
  window_.bindKey(fKey(1), [this](const Event&) { help(); });
}

void DunningWindow::label(const Box& box, std::string_view caption) {
  new Label(&window_, pos(box), size(box), caption, Qt::AlignRight | Qt::AlignVCenter);
}

PushButton* DunningWindow::button(const Box& box, std::string_view caption, const char* name,
                                  std::function<void()> action) {
  auto* part = new PushButton(&window_, pos(box), size(box), caption);
  part->setObjectName(QString::fromLatin1(name));
  part->setAction(std::move(action));
  return part;
}

template <class Field>
Field* DunningWindow::field(const Box& box, std::string_view font, const QString& name) {
  auto* part = new Field(&window_, pos(box), size(box));
  part->setObjectName(name);
  setFontName(*part, font);
  setBackground(*part, Colour::index(Colour::kEntryFieldBackground));
  return part;
}

void DunningWindow::makeDates() {
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  // Row 0 is the statement of costs, which has a date but no letter, hence no preview button. For
  // the others the row index is the level itself, and print() relies on that when it shows a new
  // stamp.
  for (int level = 0; level <= kLevelCount; ++level) {
    const int y = kDateRows[static_cast<std::size_t>(level)];
    label({5, y, 110, 20}, level == 0 ? "Datum der Abrechnung:" : dunningLevel(level).dateLabel);
    EntryField* date = field<EntryField>({120, y, 65, 20}, kFieldFont, QStringLiteral("date%1").arg(level));
    date->setEditable(false);
    date->setData(cases.get(level == 0 ? "abr_datum" : dunningLevel(level).dateField).date().text());
    dates_[static_cast<std::size_t>(level)] = date;
    if (level == 0) continue;
    // The temporary byte array lives until this call is over, and button() has copied the name
    // into a QString by then.
    button({200, y, 50, 20}, "Vorschau", QStringLiteral("preview%1").arg(level).toLatin1().constData(), [this, level] {
      // Checked before the level changes: with a period or fee that cannot be read, both the
      // window and the level stay as they are.
      if (!readableAll()) return;
      showLevel(level);
      window_.postClose();
    });
  }
}

void DunningWindow::makePeriodAndFee() {
  label({5, 365, 110, 20}, "Zahlungsfrist/Tage:");
  period_ = field<EntryField>({120, 365, 40, 20}, kFieldFont, QStringLiteral("period"));
  // A period below one day would date the letter's payment target back.
  period_->setDataLink({[] { return rt::Value(periodText()); },
                        [](const rt::Value& days) { setPaymentPeriod(static_cast<int>(days.num())); },
                        wholeNumberFrom(1)});
  period_->setLabel("Zahlungsfrist/Tage:");
  // Without an argument the field fills itself through its data link, here with periodText().
  period_->setData();
  setFocusLossHandler(*period_, [this](QWidget&) { leavePeriod(); });

  label({190, 365, 85, 20}, "Mahngebühr/EUR:"_cp850);
  // The reminder carries no fee. It is cleared when the window is built, so a fee typed at level 1
  // still goes along to level 2, while coming back to level 1 drops it. This has to precede the
  // filling of the field and the building of part six.
  if (shownLevel() == 1) setDunningFee(0);
  fee_ = field<EntryField>({280, 365, 50, 20}, kFieldFont, QStringLiteral("fee"));
  fee_->setDataLink({[] { return rt::Value(feeText()); }, [](const rt::Value& fee) { setDunningFee(fee.num()); },
                     numberReader(kFeeField)});
  fee_->setLabel("Mahngebühr/EUR:"_cp850);
  fee_->setData();
  setFocusLossHandler(*fee_, [this](QWidget&) { leaveFee(); });
  writeBackOrder_ = {period_, fee_};
}

void DunningWindow::makeButtons() {
  button({280, 415, 50, 20}, "Tabelle", "table", [this] { rebuildPartSix(PartSixForm::Table); });
  button({280, 390, 50, 20}, "Betrag", "amount", [this] { rebuildPartSix(PartSixForm::Amount); });
  button({280, 515, 50, 20}, "~Hilfe", "help", [this] { help(); });
  button({670, 515, 50, 20}, "~Druck", "print", [this] { print(); });
  button({730, 515, 50, 20}, "~Ende", "end", [this] { end(); });
}

void DunningWindow::makeParts() {
  const DunningLevel& level = dunningLevel(shownLevel());
  LetterParts& parts = dunning_.parts;
  // A part stays when it holds text of the level shown; any other is built.
  const bool ownLevel = parts.level == shownLevel();
  // Ascending order matters: part 6 is worked out from the text of part 5, which must be settled
  // by then.
  for (int number = 1; number <= 10; ++number) {
    const PartField& spec = kPartFields[static_cast<std::size_t>(number - 1)];
    const QString name = QStringLiteral("part%1").arg(number);
    TextPart* part = nullptr;
    if (spec.multiLine) {
      auto* multiLine = field<MultiLineField>(spec.box, kFieldFont, name);
      multiLine->setWordWrap(true);
      multiLine->setTabLeaves(true);
      part = multiLine;
    } else {
      auto* line = field<EntryField>(spec.box, kFieldFont, name);
      if (spec.right) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      part = line;
    }
    parts_[static_cast<std::size_t>(number - 1)] = part;
    // A reference into the Dunning object, captured by both link functions, so storing the field
    // changes the letter itself.
    std::string& text = parts.part(number);
    // The field writes back only what the clerk changed, so the part takes
    // the text as shown: a letter left untouched is stored as it was seen.
    part->setDataLink({[&text] {
                         text = rt::trimRight(text);
                         return rt::Value(text);
                       },
                       [&text](const rt::Value& typed) { text = typed.text(); }});
    writeBackOrder_.push_back(part);
    // A stored letter with an empty part gets that part built anew, while its filled parts stay as
    // stored.
    const bool kept = ownLevel && !rt::isEmpty(rt::Value(text));
    if (!kept && number == 6) {
      // Tabelle returns part six and the opening text with the phrase that suits the form: "in
      // Höhe von" before an amount, "laut folgender Tabelle" before a table. The opening text goes
      // into field 5 only, and reaches the letter when the field is written back.
      const AccountTable table = Tabelle(dunning_.form, parts.part(5));
      text = table.text;
      partField(5).setData(table.openingText);
    } else if (!kept) {
      text = partBuilt(number, level);
    }
    part->setData();
  }
  // A part that was kept does not say which form it has, so its text decides: a line break means a
  // table, while a single line such as "    630.30 EUR" is an amount.
  setFontName(partWidget(6), parts.part(6).find(kCrlf) != std::string::npos ? kTableFont : kFieldFont);
}

void DunningWindow::leavePeriod() {
  if (!leaving()) return;
  // Fetches what was typed into the closing text first; otherwise putting in the new date would
  // start from the older text and overwrite the typing.
  partField(7).getData();
  if (!period_->store()) return;
  LetterParts& parts = dunning_.parts;
  // The target counts from today: 14 days from 20.05.2004 give 03.06.2004. A refused period
  // returns before this, so the date already in the text stays.
  parts.part(7) = DatumErsetzen(parts.part(7), (rt::today() + paymentPeriod()).text());
  showPart(7);
}

// A fee that is accepted is shown again in its set form, "7,5" as " 7.50". Above zero it turns
// part six into the table each time the field is left, even after the amount was chosen by button.
// At zero the last form stays, so clearing a fee does not bring the amount back by itself.
void DunningWindow::leaveFee() {
  if (!leaving() || !fee_->store()) return;
  fee_->setData();
  rebuildPartSix(dunningFee() > 0 ? PartSixForm::Table : dunning_.form);
}

// The opening text goes in as the field shows it, so that what was typed
// there stays when its phrase turns with the form.
void DunningWindow::rebuildPartSix(PartSixForm form) {
  dunning_.form = form;
  setFontName(partWidget(6), form == PartSixForm::Table ? kTableFont : kFieldFont);
  LetterParts& parts = dunning_.parts;
  partField(5).getData();
  const AccountTable table = Tabelle(form, parts.part(5));
  parts.part(6) = table.text;
  showPart(6);
  partField(5).setData(table.openingText);
}

void DunningWindow::end() {
  if (!readableAll()) return;
  // Level 0 ends the loop in Mahnung. The fields are still written back there, since the window
  // object exists until the end of the pass.
  showLevel(0);
  window_.postClose();
}

void DunningWindow::help() {
  dialogs::Modaldialog(tables::dataDirectory() + "f1_MA.dbf", "Bedienungshinweise", &window_, scale_.x(680),
                       scale_.y(460));
}

void DunningWindow::print() {
  if (!readableAll()) return;
  // The letter is printed from the parts and not from the fields, so what was typed must be in
  // them first.
  writeBack();
  LetterParts& parts = dunning_.parts;
  // A printer given up loses nothing: the letter stays in the window, nothing is stamped.
  // The letter as printed is kept with the stamp and the follow-up.
  const std::optional<PrintOutcome> printed = MahnDruck(
      parts, shownLevel(), [&parts] { MahnungSpeichern(parts, dunningLevel(parts.level).name); },
      dialogs::tellStoreOver(&window_));
  if (!printed) return;
  const PrintOutcome& outcome = *printed;
  // The level is also the index of its date row: 1 updates the field of the reminder. At 0 no date
  // was stamped and the fields stay.
  if (outcome.stampedLevel > 0) dates_[static_cast<std::size_t>(outcome.stampedLevel)]->setData(outcome.stamp.text());
  // Printing can change the salutation, for instance its closing comma to an exclamation mark, and
  // the field has to follow the letter.
  showPart(4);
  // Both notes are gathered so that the clerk gets one message box, or none when nothing was left
  // out.
  std::string leftOut;
  if (outcome.stampLeftOut)
    leftOut += "Ort und Datum nennen kein Datum: das Datum der Mahnung im Auftrag bleibt, wie es war.\r\n";
  if (outcome.followUpLeftOut)
    leftOut += std::string(
        "Der Schlußtext nennt kein Zahlungsziel: es wurde kein Termin zur Wiedervorlage eingetragen."_cp850);
  if (!leftOut.empty()) messageBox(&window_, leftOut, "Brief gedruckt", Buttons::Ok, Icon::Information);
}

}  // namespace

// Starts at the level of the last stored letter, or at 1 without one, and shows windows until the
// level is 0. The select scope and the dialog values give the caller back its work area and its
// variables of the same names on return.
bool Mahnung(QWidget* owner) {
  const rt::db::SelectScope selected(rt::db::selected());
  Dunning dunning{{}, PartSixForm::Amount, print::caseNumberText()};
  // Has to stand before the first shownLevel() or showLevel(), which would otherwise touch the
  // caller's nM.
  const DialogValues values(dunning.caseNumber);
  openStoredLetters();
  if (std::optional<StoredLetter> stored = lastStoredLetter()) {
    if (stored->level > 0) showLevel(stored->level);
    dunning.parts = stored->parts;
  }
  // Marks the stored parts as belonging to the level shown, so that the first window keeps them; a
  // stored letter without a level counts as level 1. With no stored letter the parts are empty and
  // get built.
  dunning.parts.level = shownLevel();
  while (shownLevel() > 0) {
    DunningWindow window(owner, dunning);
    window.run();
    // Must come before the window goes out of scope at the end of the pass, because its fields
    // still hold the last typing.
    window.writeBack();
    // By now a preview button may have changed the level, so this reads the letter of the level to
    // be shown next.
    if (const int level = shownLevel(); level > 0) MahnungLesen(dunning.parts, dunningLevel(level).name, level);
  }
  rt::db::area(tables::kDunningLetterArea).commit();
  return true;
}

}  // namespace letters
