/*
 * Shows one case with its statement, note and read-only fields, and lets the clerk page on to
 * other cases, print, or draw up the statement of costs. The case area's current record decides
 * what is seen: the edit panel moves it, and the panes read it again when told to. Paging is
 * therefore followed by KontrRech2, which passes the new statement to its pane through the
 * variable cString, and by a reload of the note. AuftrKontrolle runs the dialog to its end and
 * then commits.
 */
#include "registers/internal/order_control.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
#include "exchange/transfers.h"
#include "invoiceprint/invoiceprint.h"
#include "letters/account.h"
#include "letters/letters.h"
#include "registers/internal/columns.h"
#include "registers/registers.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::gui;
using namespace rt::literals;
using rt::Value;

namespace {

constexpr int kColour = 4;

rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

// Trimmed, so that a field of blanks counts as empty when names are joined: with a blank first
// name the panel shows "Brenner", not "Brenner, ".
std::string caseText(const char* field) { return rt::trim(cases().get(field).text()); }

// A column worked out by a function instead of taken from one field. It has nowhere to store a
// typed value, so it must stay read-only.
PanelColumn shown(std::string heading, int width, std::function<Value()> read) {
  PanelColumn column;
  column.heading = std::move(heading);
  column.width = width;
  column.read = std::move(read);
  column.readOnly = true;
  return column;
}

PanelColumn shownField(const char* field, std::string heading, int width) {
  // The function needs its namespace here: the variable of the same name is already in scope in
  // its own initializer and would hide it.
  PanelColumn column = registers::column(field, width, std::move(heading));
  column.readOnly = true;
  return column;
}

// The order is the order of the entry fields, which are also reached by position: 0 is the case
// number, 2 the deceased, 4 the contact. A column put in between shifts those after it.
std::vector<PanelColumn> caseFields() {
  const auto joined = [](const char* first, const char* second) {
    return [first, second] { return Value(rt::joinedParts(", ", {caseText(first), caseText(second)})); };
  };
  return {shownField("auftrnr", "Auftrag", 5),
          shownField("berater", "Ber.", 3),
          shown("Verstorbener", 15, joined("name", "vorname")),
          shownField("gestorben", "Sterbe-Datum", 8),
          shown("Ansprechpartner", 15, joined("ansp_name", "ansp_vname")),
          shownField("ansp_telp", "Telefon", 8),
          shownField("statustext", "Status", 20),
          shownField("rech_dat", "Rechnungs-Datum", 8),
          shownField("abr_datum", "Abrechnungs-Datum", 8),
          shownField("erinn_dat", "Erinnerungs-Datum", 8),
          shownField("mahn1_dat", "Mahnung1-Datum", 8),
          shownField("mahn2_dat", "Mahnung2-Datum", 8),
          shownField("mahn3_dat", "Mahnung3-Datum", 8),
          shownField("notiz", "Notiz", -1)};
}

}  // namespace

OrderControl::OrderControl(QWidget* owner, std::string_view opened)
    : dialogs::AKDialog(owner, {5, Scale::widthAndHeight().y(30)},
                        {Scale::widthAndHeight().x(790), Scale::widthAndHeight().y(515)},
                        {{PresParam::Background, Colour::index(kColour)}}),
      shared_(rt::memvars()),
      opened_(opened) {
  const Scale scale = Scale::widthAndHeight();
  setObjectName(QStringLiteral("orderControl"));
  setTitle("Kontroll-Übersicht für einzelnen Auftrag"_cp850);
  setMaximizeButton(false);
  setFixedBorder(true);
  shared_.declare(dialogs::var::oCB, dialogs::windowValue(this));
  shared_.declare("cString", Value(""));
  shared_.declare(shell::var::CRLF, Value("\r\n"));
  for (const char* sum : {"nVSum", "nASum", "nGSum", "nSumme", "nSummeI", "nSummeII"}) shared_.declare(sum, Value(0));

  statement_ = new MultiLineField(this, {scale.x(5), scale.y(5)}, {scale.x(550), scale.y(300)});
  statement_->setObjectName(QStringLiteral("statement"));
  setBackground(*statement_, Colour::index(Colour::kEntryFieldBackground));
  setFontName(*statement_, "8.Courier");
  statement_->setWordWrap(false);
  // The pane holds no source of its own: setData fetches cString, so the variable has to be filled
  // before the pane is refreshed.
  statement_->setDataLink({[] { return Value(rt::trimRight(rt::memvars().text("cString"))); },
                           [](const Value& text) { rt::memvars().set("cString", text); }});
  shared_.declare("oMle", dialogs::windowValue(statement_));
  note_ = new MultiLineField(this, {scale.x(570), scale.y(5)}, {scale.x(210), scale.y(300)});
  note_->setObjectName(QStringLiteral("note"));
  setBackground(*note_, Colour::index(Colour::kEntryFieldBackground));
  note_->setWordWrap(true);
  note_->setEditable(false);
  // Reads the note of whichever record the case area stands on at that moment, so it needs setData
  // after each move. There is nothing to write back, as the pane is read-only.
  note_->setDataLink({[] { return cases().get("notiz"); }, {}});
  shared_.declare("oMle1", dialogs::windowValue(note_));

  edit_ = new EditPanel(this, tables::kCaseArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 35), fontName());
  edit_->setObjectName(QStringLiteral("edit"));
  for (PanelColumn& field : caseFields()) edit_->fieldDef(std::move(field));
  edit_->display();
  // Nothing here is stored.
  edit_->saveButton().hide();
  shared_.declare(dialogs::var::oEdit, dialogs::windowValue(edit_));
  const auto button = [&](std::string_view caption, const char* name, int x, int width) {
    auto* part = new PushButton(edit_, {scale.x(x), scale.y(2)}, {scale.x(width), scale.y(25)}, caption);
    part->setObjectName(QString::fromLatin1(name));
    return part;
  };
  button("~Mahnung", "dunning", 450, 50)->setAction([this] {
    letters::Mahnung(this);
    statement_->setFocus();
  });
  print_ = button("~Druck", "print", 600, 40);
  // Prints the pane's present text instead of building the statement anew, so what the clerk
  // changed by hand reaches the paper.
  print_->setAction([this] {
    KontrDruck(statement_->editBuffer(), this);
    statement_->setFocus();
  });
  button("~Abr.", "statementOfCosts", 670, 40)->setAction([this] {
    statementOfCosts();
    statement_->setFocus();
  });
  button("~Ende", "end", 740, 40)->setAction([this] { end(); });

  bindKey(kPgUp, [this](const Event&) { page(-1); });
  bindKey(kPgDn, [this](const Event&) { page(1); });
  bindKey(alt('D'), [this](const Event&) { postActivation(print_); });
  bindKey(kEsc, [this](const Event&) { end(); });
  bindKey(fKey(10), [this](const Event&) { end(); });
  bindKey(shift(fKey(11)), [](const Event&) { exchange::TTausBEST(true); });
  // The scale is copied into the action, because the constructor's local is gone by the time the
  // key is pressed.
  bindKey(fKey(1), [this, scale](const Event&) {
    dialogs::F1(rt::memvars().text(tables::var::cDatver) + "f1_AK.dbf", "Bedienungshinweise", this, scale.x(680),
                scale.y(460));
  });

  // The first fill comes last: KontrRech2 finds the pane only by the name oMle, declared above.
  KontrRech2();
  note_->setData();
}

// A negative direction goes back, any other forward. The panel has to move the record first, since
// the statement and the note are both read from the record it reaches.
void OrderControl::page(int direction) {
  if (direction < 0) {
    edit_->goPrevious();
  } else {
    edit_->goNext();
  }
  KontrRech2();
  note_->setData();
  // The key pages the cases; the statement pane would page its new text on as well.
  dropKey();
}

void OrderControl::end() {
  edit_->cancel();
  postClose();
}

void OrderControl::statementOfCosts() {
  if (shell::dmLeads()) {
    alert(this, "Die Kostenaufstellung wird nur in Euro gedruckt. Bitte auf Euro umschalten."_cp850,
          "Kostenaufstellung");
    return;
  }
  // The print asks for the account and stores it in the case it prints: the
  // one the dialog was opened with, whichever case is shown.
  rt::db::WorkArea& area = cases();
  // Opened with 4711 and paged on to 4712, the dialog remembers the record of 4712, seeks 4711 for
  // the print and then returns to 4712. The way back is also taken when the seek fails, or the
  // panes would no longer match the area's record.
  const rt::db::RecNo shown = area.recNo();
  if (!area.seek(Value(tables::caseNumberKey(rt::expr::val(opened_).value)), false)) {
    area.goTo(shown);
    alert(this, "Der Auftrag " + rt::trim(opened_) + " ist nicht mehr vorhanden.", "Kostenaufstellung");
    return;
  }
  invoiceprint::Rechdr2uni(opened_, "K", rt::today().text(), 1, this);
  area.goTo(shown);
  edit_->cancel();
}

// The variable is set before the pane is told to reload, as the pane reads it through its data
// link. Where no multi-line field goes by the name oMle, the cast gives null and only cString
// changes. The cursor goes to the start so that a long statement opens at its heading.
void KontrRech2() {
  const std::string text = letters::MahnTab2();
  rt::memvars().set("cString", Value(text));
  if (auto* pane = qobject_cast<MultiLineField*>(dialogs::namedWindow("oMle"))) {
    pane->setData();
    pane->moveCursor(QTextCursor::Start);
  }
}

// The inner block destroys the dialog before the commit. The scope around both gives the caller's
// selected area back on return, but the case area keeps the record shown last.
bool AuftrKontrolle(std::string_view caseNumber, QWidget* owner) {
  const rt::db::SelectScope selected(rt::db::selected());
  {
    OrderControl dialog(owner, caseNumber);
    dialog.run();
  }
  rt::db::current().commit();
  return true;
}

}  // namespace registers
