/*
 * Runs the window in which the insurer lines of one case are listed, edited, totalled and sent to
 * print. The list and the edit panel both work on the scratch line area, and what is typed has to
 * be stored there before others can use it; F10 and the form on Alt+G see to that first. The
 * constructor picks one of two layouts from a shared option string and builds the control row, the
 * panels and the key bindings in that order. Closing is posted rather than done at once, with
 * leaving_ set beforehand to carry the decision.
 */
#include "insurance/internal/claims_dialog.h"

#include "caseops/caseops.h"
#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/option_string.h"
#include "dialogs/window_value.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/lines.h"
#include "insurance/internal/panels.h"
#include "insurance/internal/value_names.h"
#include "print/form_printers.h"
#include "print/list_line.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/core/typed_number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace insurance {

using caseops::column;
using namespace rt::gui;
using namespace rt::literals;

namespace {

constexpr int kRowHeight = 25;
constexpr int kBackground = 3;

// Sets the name of a variable where column() is given a field name. The labels passed in end with
// a slash because the text of the setting is joined straight on to them.
PanelColumn money(std::string_view variable, const char* label, int width) {
  PanelColumn made;
  made.fieldVariable = std::string(variable);
  made.heading = std::string(label) + shell::settingText(var::w_g);
  made.width = width;
  return made;
}

// Reads the record the case area stands on, so the right case must be current before the dialog is
// built.
std::string caseName(const char* first, const char* last) {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  return rt::joinedParts(" ", {cases.get(first).text(), cases.get(last).text()});
}

// The layout type: the first character of cF09 as a digit, 1 for none.
int layoutType() {
  const std::string options = shell::settingText(var::cF09);
  // An option string that starts with 2 gives 2, and one that starts with 0 falls back to 1 like
  // one without a digit. On an empty string substr(0, 1) is still valid and yields an empty text.
  const double type = rt::expr::val(options.substr(0, 1)).value;
  return type == 0 ? 1 : static_cast<int>(type);
}

}  // namespace

ClaimsDialog::ClaimsDialog(ClaimsRun& run)
    : AKDialog(run.owner, {10, Scale::widthAndHeight().y(30)},
               {Scale::widthAndHeight().x(770), Scale::widthAndHeight().y(500)},
               {{PresParam::Background, Colour::index(kBackground)}}),
      run_(run),
      shared_(rt::memvars()) {
  setObjectName(QStringLiteral("claimsDialog"));
  setTitle("Versicherungsanschreiben zu Auftrag " + run.cAuf + "  -  V: " + caseName("vorname", "name") +
           "   -  A: " + caseName("ansp_vname", "ansp_name"));
  setTaskListEntry(true);
  setMaximizeButton(false);
  setFixedBorder(true);
  shared_.declare(var::oCB, dialogs::windowValue(this));
  // There are only two arrangements, so a type such as 3 gets the second one as well.
  const int layout = layoutType() == 1 ? 1 : 2;
  // The order matters at the end: bindKeys hands *edit_ to bindPanelKeys, so the panels must exist
  // by then.
  buildControlRow(layout);
  buildPanels(layout);
  bindKeys();
  // A user event is the signal to show both panels afresh from the scratch lines.
  setEventHandler([this](const Event& event) {
    if (event.code == Event::kUser) refresh();
    if (event.code == Event::kClick && event.target == code_) code_->setFocus();
  });
  code_->setFocus();
}

void ClaimsDialog::buildControlRow(int layout) {
  const Scale scale = Scale::widthAndHeight();
  // In layout 2 the row lies at 500 - 54 = 446 at scale 1, just clear of the panels, which reach
  // from 0 to 440. The cut is made once, on the scaled difference.
  const int y = layout == 1 ? scale.y(300) : cut(500 * scale.v - 54 * scale.v);
  const int height = scale.y(kRowHeight);
  const auto entry = [&](int x, int width, int buffer, const char* name) {
    // The dialog is the Qt parent of the parts made here and deletes them with itself, so the
    // member pointers kept to them must not be deleted separately.
    auto* field = new EntryField(this, {scale.x(x), y}, {scale.x(width), height}, buffer);
    field->setObjectName(QString::fromLatin1(name));
    field->setTabStop(true);
    setBackground(*field, Colour::index(Colour::kEntryFieldBackground));
    dialogs::highlightOnFocus(*field);
    return field;
  };
  const auto label = [&](int x, int width, std::string_view caption) {
    new Label(this, {scale.x(x), y}, {scale.x(width), height}, caption, Qt::AlignRight | Qt::AlignVCenter);
  };
  const auto button = [&](int x, std::string_view caption, const char* name) {
    auto* part = new PushButton(this, {scale.x(x), y}, {scale.x(50), height}, caption);
    part->setObjectName(QString::fromLatin1(name));
    return part;
  };

  search_ = entry(10, 80, 6, "oSle0");
  label(100, 90, "~Vers.-Kennz.:");
  code_ = entry(200, 80, 6, "oSle");
  code_->setDataLink({[this] { return rt::Value(rt::trimRight(cVerskz_)); },
                      [this](const rt::Value& value) { cVerskz_ = value.text(); }});
  code_->setData();
  find_ = button(300, "~Such", "search");
  find_->setAction([this] {
    rt::db::WorkArea& addresses = rt::db::area(tables::kAddressArea);
    const std::string name = search_->editBuffer();
    // A code that was typed takes precedence: the name filter is set only while the code field is
    // blank. The match is case-sensitive and may lie anywhere in name1; an empty search text
    // matches every address. The filter keeps its own copy of the name because it is evaluated
    // later, during the search.
    if (rt::trim(code_->editBuffer()).empty())
      addresses.setFilter([&addresses, name] { return addresses.get("name1").text().find(name) != std::string::npos; });
    // The filter sits on the address area, which outlives this search, so it is taken off on both
    // ways out. Left in place it would hide addresses from later lookups.
    try {
      VersSuch(rt::upper(rt::trim(code_->getData())), this);
    } catch (...) {
      addresses.clearFilter();
      throw;
    }
    addresses.clearFilter();
    code_->setFocus();
  });
  label(380, 80, "Bez-Summe:");
  // Room for the whole total, "999999.99".
  total_ = entry(460, 60, 9, "oSle1");
  // Text that cannot be read as a number of this size leaves nVSum as it was, so a slip in typing
  // does not wipe the total. A readable number replaces the sum.
  total_->setDataLink({[this] { return rt::Value(print::figureText(run_.nVSum, 9)); },
                       [this](const rt::Value& value) {
                         if (const rt::TypedNumber typed = rt::readTypedNumber(value.text(), {9, 2}))
                           run_.nVSum = typed.value;
                       }});
  // Works only once total_ and its data link are in place, as it fills the field through that
  // link.
  showTotal();
  printOne_ = button(550, "~Dru1", "printOne");
  printOne_->setAction([this] {
    // Case number and line come from the scratch record that is current when the button is
    // pressed. The number is formatted six places wide, so 4711 gets two blanks in front. The
    // line's bb selects one letter, where the other button passes "A" for all of them.
    const rt::db::WorkArea& lines = scratchLines();
    VersDruck(rt::formatNumber(lines.get("auftrnr").num(), 6, 0), this, lines.get("bb").text());
    printOne_->setFocus();
  });
  printAll_ = button(630, "~DruAll", "printAll");
  // The dialog's own case: a blank line at the end has none.
  printAll_->setAction([this] {
    VersDruck(run_.cAuf, this, "A");
    printAll_->setFocus();
  });
  label(700, 30, "Typ:");
  type_ = entry(740, 20, 1, "oSleT");
  type_->setData(shell::settingText(var::cF09).substr(0, 1));
  // The layout was read once in the constructor, and this handler does not call the build methods
  // again. The highlight is removed first, so that it goes even when the field was left empty.
  setFocusLossHandler(*type_, [](QWidget& field) {
    dialogs::DeHiliteSle(field);
    // An empty field leaves the option string as it is.
    const std::string typed = rt::trim(static_cast<EntryField&>(field).editBuffer());
    if (!typed.empty()) static_cast<void>(dialogs::TypSetzen(typed, 1));
  });
}

void ClaimsDialog::buildPanels(int layout) {
  const Scale scale = Scale::widthAndHeight();
  const int area = tables::kScratchLineArea;
  // The scratch line area stays selected while the panels and their columns are set up.
  rt::db::SelectScope selected(area);
  const bool first = layout == 1;
  const PanelPlace browsePlace =
      first ? PanelPlace::docked(PanelPlace::Edge::Top, 100, 30) : PanelPlace::at({0, 0}, {scale.y(250), scale.y(440)});
  // In layout 2 the edit panel starts where the list ends. Both places use scale.y(250) for that
  // edge, so they have to be changed together or a gap or overlap appears. At scale 1 the widths
  // 250 + 520 add up to the dialog's 770.
  const PanelPlace editPlace = first ? PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 60)
                                     : PanelPlace::at({scale.y(250), 0}, {scale.x(520), scale.y(440)});
  browse_ = new BrowsePanel(this, area, browsePlace, fontName());
  browse_->setObjectName(QStringLiteral("browse"));
  if (first) {
    browse_->fieldDef(column("auftrnr", rt::padRight("Auftrag", static_cast<std::size_t>(scale.x(20))), scale.x(7)));
    browse_->fieldDef(column("bb", "Zeile", 2));
    browse_->fieldDef(column("verskz", "V-Kz", 6));
    browse_->fieldDef(column("name1", "Name (Zeile1)", 20));
    browse_->fieldDef(column("name2", "Name (Zeile2)", 20));
    browse_->fieldDef(column("abrname", "Name in der Aufstellung", 20));
  } else {
    browse_->fieldDef(column("verskz", "V-Kz", 3));
    browse_->fieldDef(column("name1", "Name (Zeile1)", 10));
    browse_->fieldDef(column("plz_ort", "Ort", 10));
  }
  // The search callback takes the code from the scratch record, not from the entry field, so it
  // finds what was last stored. The layout decides whether the code is put in upper case first.
  edit_ = new EditPanel(this, area, editPlace, fontName(), {"VersEntf", "VersEinfg", "VersAend"}, [this, first] {
    const std::string code = rt::trimRight(scratchLines().get("verskz").text());
    VersSuch(first ? rt::upper(code) : code, this);
  });
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->storeByChangeHandler(std::string("Zeile nicht übernommen: kein Versicherer angegeben."_cp850));
  edit_->offerInsertAndDelete();
  // Layout 1 gets the width named in each call, layout 2 gets -1 instead: width(23) is 23 or -1.
  // The two date columns bypass this and keep 10 in both layouts, the length of a date such as
  // 01.03.2024.
  const auto width = [first](int wide) { return first ? wide : -1; };
  // Case number and line number are locked because together they tell the print button which
  // letter is meant.
  edit_->fieldDef(locked(column("auftrnr", "Auftrag", width(6))));
  edit_->fieldDef(column("verskz", "Vers-Kennz", width(6)));
  edit_->fieldDef(column("erf_datum", first ? rt::padRight("Datum", 30) : std::string("Datum"), 10));
  edit_->fieldDef(money(var::p_b_g, "Pol.-Betrag/", width(10)));
  edit_->fieldDef(column("bez_am", "bezahlt am", 10));
  edit_->fieldDef(money(var::b_b_g, "bez. Betrag/", width(10)));
  edit_->fieldDef(column("name1", "Name (Zeile1)", width(23)));
  edit_->fieldDef(column("name2", "Name (Zeile2)", width(23)));
  edit_->fieldDef(column("abrname", "Name in der Aufstellung", width(23)));
  edit_->fieldDef(column("strasse", "Straße"_cp850.data(), width(35)));
  edit_->fieldDef(column("plz_ort", "PLZ   Ort", width(35)));
  edit_->fieldDef(column("ueb1", "Indiv. Text (Zeile1)", width(35)));
  edit_->fieldDef(column("ueb2", "Indiv. Text (Zeile2)", width(35)));
  // Wide enough for the longest default enclosure.
  for (int n = 1; n <= 5; ++n)
    edit_->fieldDef(column(("anl" + std::to_string(n)).c_str(), "Anlagen (Zeile" + std::to_string(n) + ")", width(30)));
  edit_->fieldDef(locked(column("bb", "Zeile", width(2))));
  edit_->fieldDef(column("kennzab", first ? "Üb.an"_cp850.data() : "Überw.an"_cp850.data(), width(1)));
  // Both panels are displayed only after their last column has been defined.
  browse_->display();
  edit_->display();
}

void ClaimsDialog::bindKeys() {
  // These are the keys with which a user may leave the code field, so a changed code is noticed
  // whichever of them is pressed.
  for (int key : {kEnter, kTab, kUp, kDown, kPgUp, kPgDn})
    bindKey(key, [this](const Event& event) { checkCode(event); });
  bindKey(alt('V'), [this](const Event&) { code_->setFocus(); });
  // The button keys post an activation instead of running the action here, so the search or the
  // printing starts after the key handler has returned.
  bindKey(alt('S'), [this](const Event&) { postActivation(find_); });
  bindKey(alt('D'), [this](const Event&) { postActivation(printOne_); });
  bindKey(alt('A'), [this](const Event&) { postActivation(printAll_); });
  // The form prints the line as stored: what was typed goes in first.
  bindKey(alt('G'), [this](const Event&) {
    if (edit_->takeEdit()) print::BlattDR_("Bl_v");
  });
  bindKey(kEsc, [this](const Event&) { askToLeave(); });
  bindKey(fKey(1), [this](const Event&) {
    const Scale scale = Scale::widthAndHeight();
    dialogs::F1(tables::dataDirectory() + "f1_VE.dbf", "Bedienungshinweise", this, scale.x(680), scale.y(460));
  });
  // One key does two things: outside an edit field it starts editing, inside one it stores the
  // line. The focus returns to the panel only if the saving succeeded; after a refusal it is not
  // moved, and the user can correct the entry.
  bindKey(fKey(7), [this](const Event& event) {
    if (!inEditField(event.target)) return edit_->edit();
    if (edit_->save()) edit_->setFocus();
  });
  bindPanelKeys(*this, *edit_);
  bindKey(fKey(10), [this](const Event&) {
    // A refused entry keeps the dialog open with the message.
    if (!edit_->takeEdit()) return;
    setFocus();
    // Set before the close is posted, so that the decision is already there when the closing is
    // carried out.
    leaving_ = Leaving::Keep;
    postClose();
  });
}

bool ClaimsDialog::inEditField(const QWidget* part) const {
  // The code and search fields are entry fields as well but belong to the lookup, so they are
  // excluded by name. A null part gives false, because qobject_cast returns null for it.
  return qobject_cast<const EntryField*>(part) != nullptr && part != code_ && part != search_;
}

void ClaimsDialog::checkCode(const Event& event) {
  if (event.target == nullptr || qobject_cast<EntryField*>(event.target) == nullptr) return;
  // The name is compared in upper case because the column was defined as "verskz" in lower case.
  if (rt::upper(edit_->fieldName(*event.target)) != "VERSKZ") return;
  // The typed code is padded to five places to compare with the stored one: "alli" becomes "ALLI "
  // and equals a stored ALLI with its trailing blank. An unchanged code ends here, so merely
  // moving through the field saves nothing.
  const std::string typed = rt::upper(rt::padRight(static_cast<EntryField*>(event.target)->editBuffer(), 5));
  if (typed == rt::upper(scratchLines().get("verskz").text())) return;
  // This save brings its own handler, which calls VersAend with true, in place of the change
  // handling set up for the panel.
  edit_->save([](rt::Array& values) { VersAend(values, true); });
}

void ClaimsDialog::askToLeave() {
  // No answer means the user wants to stay: the dialog remains open and leaving_ keeps its value.
  const std::optional<Leaving> answer =
      askOnLeaving(*edit_, "Änderungen speichern?"_cp850, "Programm VERSICHERUNG beenden.");
  if (!answer) return;
  leaving_ = *answer;
  postClose();
}

// Reads nVSum again through the data link, so it has to be called after the sum was changed
// elsewhere.
void ClaimsDialog::showTotal() { total_->setData(); }

void ClaimsDialog::refresh() { showAfresh(tables::kScratchLineArea, *browse_, *edit_); }

}  // namespace insurance
