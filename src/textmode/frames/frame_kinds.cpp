/*
 * Describes each kind of maintenance frame as a constant and gives every frame an entry point that
 * hands its constant to runFrame, where the loop runs. A FrameKind names the menu and the three
 * labels, then a flag and optional hooks, such as a check whether a record still belongs to the
 * key, an action after a create pass, or a form or listing. Entry points sharing a kind do exactly
 * the same here, so what sets them apart has to be in place before the call.
 */
#include "caseform/caseform.h"
#include "rt/console/keyboard.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/box_menu.h"
#include "shell/firm.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/internal/frame_loop.h"
#include "textmode/frames/internal/listings.h"
#include "textmode/frames/internal/slots.h"

namespace frames {

using namespace rt::literals;

namespace {

constexpr std::string_view kCreate = "Anlegen        ";
constexpr std::string_view kChange = "Anzeigen/Ändern"_cp850;
// With its blanks this is 14 characters, one fewer than kCreate and kChange. kLongDelete has 15,
// and the two short labels have 14.
constexpr std::string_view kDelete = "Löschen       "_cp850;
// The frames of several records under a key label their functions a little
// differently.
constexpr std::string_view kShortCreate = "Anlegen       ";
constexpr std::string_view kShortChange = "Anzeige/Ändern"_cp850;
constexpr std::string_view kLongDelete = "Löschen        "_cp850;

void caseForm() { caseform::best4p("Bestattungs-Aufnahme/Pflege-Maske -- " + shell::firmSignedTown()); }
void contractForm() { caseform::best4p("Vorvertrags-Aufnahme/Pflege-Maske -- " + shell::firmSignedTown()); }

// F9 types the number of the case the create pass ended on, as the case form
// binds it when it closes.
void bindCaseNumber() {
  // Reads the record the area stands on, so it has to run before the table is moved or closed.
  const double number = rt::db::area(tables::kCaseArea).get("auftrnr").num();
  rt::console::setFunctionKey(9, rt::formatNumber(number, 6, 0));
}

bool sameArticle(const rt::Value& nr, rt::db::WorkArea& area) {
  // The key may be longer than the article number but not shorter: for "1120" in the record, "1120
  // " matches and "112" does not. An empty article number would match any key.
  return keyText(nr).starts_with(area.get("art_lei").text());
}

bool sameDate(const rt::Value& nr, rt::db::WorkArea& area) { return keyText(nr) == keyText(area.get("datum")); }

bool sameCase(const rt::Value& nr, rt::db::WorkArea& area) {
  // Compared as numbers, so padding does not matter: "  4711" and "004711" both match case 4711.
  return rt::expr::val(keyText(nr)).value == area.get("auftrnr").num();
}

constexpr FrameKind kOneRecord{shell::AalMenu, kCreate, kChange, kDelete};
// The members are filled by position, so a hook that is not used needs its nullptr to keep the
// later ones in their places.
constexpr FrameKind kCase{shell::AalnMenu, kCreate, kChange,        kDelete, false,
                          nullptr,         nullptr, bindCaseNumber, caseForm};
// Like kCase, but without the F9 binding and with the contract form.
constexpr FrameKind kContract{shell::AalnMenu, kCreate, kChange, kDelete,     false,
                              nullptr,         nullptr, nullptr, contractForm};
constexpr FrameKind kSeries{shell::AaluMenu, kCreate, kChange, kDelete, false, nullptr, nullptr, nullptr, listSeries};
constexpr FrameKind kTexts{shell::AaluMenu, kCreate, kChange, kDelete, false, nullptr, nullptr, nullptr, listTexts};
constexpr FrameKind kBalance{shell::AalMenu, kCreate, kChange, kDelete, true};
constexpr FrameKind kReceipts{shell::AalMenu, kCreate, kChange, kLongDelete, false, sameArticle};
constexpr FrameKind kDated{shell::AalMenu, kShortCreate, kShortChange, kDelete, true, sameDate};
// The one kind that brings its own step to the next record, nextSlot, beside its matching check.
constexpr FrameKind kSlots{shell::AaludMenu, kShortCreate, kShortChange, kDelete,     false,
                           sameCase,         nextSlot,     nullptr,      slotOverview};

}  // namespace

// START, STFOLG, STTX and STVERS share one kind, so a change to kOneRecord reaches all four.
void START() { runFrame(kOneRecord); }
void STFOLG() { runFrame(kOneRecord); }
void STTX() { runFrame(kOneRecord); }
void STVERS() { runFrame(kOneRecord); }
void STBEST() { runFrame(kCase); }
void VSTAMM() { runFrame(kContract); }
void SSTAMM() { runFrame(kSeries); }
void KBSTAMM() { runFrame(kTexts); }
void BBSTAMM() { runFrame(kBalance); }
void BEWART() { runFrame(kReceipts); }
void BEWEGBU() { runFrame(kDated); }
void BEWEGBUB() { runFrame(kDated); }
void BEWEGV() { runFrame(kSlots); }

}  // namespace frames
