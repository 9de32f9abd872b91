#pragma once

// The funeral case form: the case record of work area 1 (a funeral case or a
// pre-need contract), the form best4p with its entry fields, data links and
// field rules, and the small routines No and Noti.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caseform/data_links.h"
#include "rt/core/value.h"
#include "rt/db/edit_base.h"

class QWidget;

namespace rt::gui {
class TextPart;
}

namespace caseform {

// best4p: the case form over the current record of work area 1, which holds
// best or vbest in case-number order; it returns when the user leaves it,
// having saved the shown case, preset F9 with its number and stored that
// number as the last case shown.
//
// The routines it calls by name receive its values thus: the form window and
// any entry field as window values (dialogs::windowValue), aEditControls as an
// array of its entry fields in their order, aData1 as the record image that
// SatzGet gives, a case number as caseNumberText gives it (the deletion
// Loeschen: the number itself). Suchen and NeuVB hand a new image back in their second
// argument, Krankenhaus the chosen address in its last four and true for a
// choice. AppQuit answers with a number of rt::gui::Answer; Cancel keeps the
// form open.
void best4p(std::string_view cTitel);

// GATHER: every entry field of aEditControls writes its text back into the
// case of work area 1, which the caller holds locked. The fields of the open
// form write as its save does, over the case as it stands on disk, keeping
// what another station stored since the form showed it.
void GATHER(const rt::Value& aEditControls);

// The save of the case of work area 1, which the caller holds locked: GATHER
// and the record of its change against aData1 (Trckng) as one store,
// "Speichern zu Auftrag 4711". False when it was taken back, told in a box
// over `owner`; the open form then keeps what was typed for its next save.
[[nodiscard]] bool storeCase(const rt::Value& aEditControls, const rt::Value& aData1, std::string_view cV,
                             QWidget* owner);

// No: stores the text of the entry field `field` into the memo NOTIZ of the
// case in work area 1; false when there is no case to store it in.
bool No(rt::gui::TextPart& field);

// Noti: a blank, then for each number a line break and the number as Str gives it.
std::string Noti(const rt::Array& aDRLL);

// The case number of work area 1 as the routines of other subsystems are
// given it: right-aligned in six characters with leading blanks.
std::string caseNumberText();

// The question when a field typed in the case of work area 1 meets the value
// another station stored there meanwhile ("Auftrag 4711 wurde inzwischen an
// anderer Station geändert: ..."), naming a field by `caption` (by its name
// in the table where that gives none).
rt::db::ClashRule askOnCaseClash(QWidget* owner, std::function<std::string(std::string_view field)> caption = {});

// The case number of work area 1 becomes the last case shown: cPubAuf and the
// field PUBAUF of the local settings table.
void storeLastCase();

// An envelope in landscape: the address lines from the place f14 of the local
// settings table gives (eight rows higher for a small one, cUm "k"), then the
// deceased's surname 40 columns left of them and the town on the rows below.
// A line printer of the kind "HP" (cDrucker, unless the caller's print names
// the kind in `hp`) is turned to landscape by `turnPrefix` and ESC "&l1O",
// and back afterwards. A place above or left of the page prints at its edge.
// Work area 1 is selected afterwards. A printer that fails is offered again;
// false when the user gave it up.
struct EnvelopeAddress {
  std::vector<rt::Value> lines;
  rt::Value reference;
  rt::Value town;
};
bool printEnvelope(std::string_view cUm, const EnvelopeAddress& address, std::string_view turnPrefix,
                   std::optional<bool> hp = std::nullopt);

// KuvertDruck: the client's address from the case of work area 1 on a large
// envelope ("j") or a small one ("k", eight rows higher), in landscape, with
// the deceased's surname as a reference line left of it; the position comes
// from f14 of the local settings table, the printer's geometry values from
// the printer-command table, and they stay in force after the print.
void KuvertDruck(std::string_view cUm = "j");

// Entry field `number` (1 to 68) of an aEditControls value; nullptr when it has none.
rt::gui::TextPart* editControl(const rt::Value& aEditControls, int number);

// Makes best4p, No and Noti callable by their system names.
void registerRoutines();

}  // namespace caseform
