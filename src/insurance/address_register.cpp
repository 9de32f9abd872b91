/*
 * Runs the register of insurance addresses and records each change to it as a triple of before,
 * after and difference in the tracking table "tvers". AdressEingabe describes the dialog and names
 * the search, delete, insert and change routines, which the dialog calls with the values of a row.
 * These values are taken by position, with the code first. Inserting and deleting touch only the
 * tracking table here, while changing writes the address and its tracking together.
 */
#include <optional>
#include <string>

#include "caseops/caseops.h"
#include "dialogs/delete_question.h"
#include "dialogs/record_lock.h"
#include "dialogs/register_dialog.h"
#include "dialogs/window_value.h"
#include "exchange/exchange.h"
#include "insurance/insurance.h"
#include "insurance/internal/panels.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "tables/key_claim.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using caseops::column;
using exchange::RecordImage;
using rt::Value;
using rt::db::RecNo;
using rt::db::WorkArea;

constexpr int kRed = 2;

WorkArea& addresses() { return rt::db::area(tables::kAddressArea); }

// A missing or non-text first value gives an empty code, which refusal then turns down.
std::string codeOf(const rt::Array& values) {
  return !values.empty() && values.front().isText() ? rt::trim(values.front().text()) : std::string();
}

// Why a code cannot be stored; nothing when it can.
std::optional<std::string> refusal(const std::string& code, bool insert) {
  if (code.empty()) return std::string("Ohne Kennzeichen kann die Adresse nicht gespeichert werden.");
  // A change passes its own record number, so that the address does not count as a holder of its
  // own code; a new address has no record yet and passes 0.
  if (tables::keyHeld(addresses(), code, insert ? 0 : addresses().recNo()))
    return "Das Kennzeichen " + code + std::string(" ist schon vergeben. Bitte ein anderes wählen."_cp850);
  return std::nullopt;
}

// The values with the code in upper case, as the searches expect it.
void upperCaseCode(rt::Array& values) {
  if (!values.empty() && values.front().isText()) values.front() = Value(rt::upper(values.front().text()));
}

// The first triple of the code still pending here.
std::optional<RecNo> pendingTriple(const exchange::TrackingTable& tvers, const std::string& code) {
  // The predicate looks at the first record of a triple, which carries the code and the flag for
  // all three.
  return tvers.find([&code](const WorkArea& first) {
    return rt::trim(first.get("verskz").text()) == code && exchange::notCarriedOn(first.get("TTFLAG").text());
  });
}

// A new address replaces what its code's pending triple held; a change is
// merged into it, so that an earlier change not yet sent stays in it.
void record(exchange::TrackingTable& tvers, const std::string& code, const exchange::Triple& triple, bool insert) {
  const std::optional<RecNo> pending = pendingTriple(tvers, code);
  if (!pending)
    tvers.append(triple);
  else if (insert)
    tvers.rewrite(*pending, triple);
  else
    tvers.merge(*pending, triple, "5");
}

}  // namespace

// Returns 1 when the code is refused and 0 when the triple is recorded. The address record itself
// is not written here. The caller's array is changed: its code is in upper case afterwards.
int AdressEinfg(rt::Array& aRechPos) {
  upperCaseCode(aRechPos);
  const std::string code = codeOf(aRechPos);
  if (std::optional<std::string> why = refusal(code, true)) {
    rt::gui::messageBox(dialogs::namedWindow("oCB"), *why, "Adresse nicht gespeichert", rt::gui::Buttons::Ok,
                        rt::gui::Icon::Warning);
    return 1;
  }
  rt::db::SelectScope selected(tables::kTrackingArea);
  exchange::TrackingTable tvers("tvers");
  exchange::Triple triple;
  // An empty image as wide as the row, with only the code filled in, so that the whole new address
  // counts as the difference. Taking front() is sound because refusal has already turned away a
  // row without a code.
  triple.before = RecordImage(aRechPos.size());
  triple.before.front() = aRechPos.front();
  triple.after = aRechPos;
  triple.difference = aRechPos;
  record(tvers, code, triple, true);
  tvers.close();
  return 0;
}

// Changes the address the register stands on. A refused code or a failed store throws with the
// text for the user; without the record lock it returns and nothing is written.
void AdressAend(rt::Array& aRechPos) {
  upperCaseCode(aRechPos);
  const std::string code = codeOf(aRechPos);
  WorkArea& table = addresses();
  // The check runs only when the code differs from the stored one, so an address can be changed in
  // its other fields without it.
  if (code != rt::trim(table.get("verskz").text())) {
    if (std::optional<std::string> why = refusal(code, false))
      throw rt::Error(rt::Error::Kind::Data, "AdressAend", *why);
  }
  exchange::Triple triple;
  // Has to be read before the fields are overwritten below, or before and after would be equal and
  // the difference empty.
  triple.before = exchange::SatzGet(tables::kAddressArea, table.recNo());
  // The address area is selected only while the lock is being taken, but the lock itself is held
  // until the function returns.
  const std::optional<rt::db::RecordLock> lock = [] {
    rt::db::SelectScope selected(tables::kAddressArea);
    return dialogs::lockForWriting(dialogs::namedWindow("oCB"));
  }();
  if (!lock) return;
  // The address and the record of its change whole or not at all; taken
  // back, the register keeps what was typed and says why.
  std::string told;
  const bool stored = tables::storeWhole(
      "Adresse " + code,
      [&] {
        // Table fields count from 1 and the array from 0. The shorter of the two ends the loop, so
        // fields without a value keep theirs.
        for (int n = 1; n <= table.fieldCount() && n <= static_cast<int>(aRechPos.size()); ++n)
          table.put(n, aRechPos[static_cast<std::size_t>(n - 1)]);
        // Comes before the image is read back, so that triple.after shows the record as stored.
        table.commit();
        rt::db::SelectScope selected(tables::kTrackingArea);
        exchange::TrackingTable tvers("tvers");
        // As stored: the texts padded to their fields, so that only what changed differs.
        triple.after = exchange::SatzGet(tables::kAddressArea, table.recNo());
        triple.difference = exchange::SatzDiff(tables::kAddressArea, triple.before, triple.after, "5", 4).image;
        // Each change is logged as its own triple; record then merges it into a pending one or
        // appends it.
        tvers.log(triple);
        record(tvers, code, triple, false);
        tvers.close();
        return true;
      },
      [&told](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) told += (told.empty() ? "" : "\n") + line;
      });
  if (!stored) throw rt::Error(rt::Error::Kind::Data, "AdressAend", told);
}

// Returns 1 when the user declines and 0 otherwise. The address record is not deleted here.
int AdressEntf(const rt::Array& aRechPos) {
  if (!dialogs::confirmDelete(aRechPos)) return 1;
  const std::string code = codeOf(aRechPos);
  // A row without a code whose texts are blank and numbers zero has nothing to clear in the
  // tracking table. Values of other kinds count as blank.
  if (code.empty() && std::all_of(aRechPos.begin(), aRechPos.end(), [](const Value& v) {
        return v.isText() ? rt::trim(v.text()).empty() : !v.isNumber() || v.num() == 0;
      }))
    return 0;
  rt::db::SelectScope selected(tables::kTrackingArea);
  exchange::TrackingTable tvers("tvers");
  // Sent or pending, every triple of the code goes; nothing is recorded.
  WorkArea& tracking = tvers.area();
  // The search starts afresh after each triple and relies on find passing over deleted records;
  // otherwise the loop would not end.
  while (std::optional<RecNo> first =
             tvers.find([&code](const WorkArea& t) { return rt::trim(t.get("verskz").text()) == code; })) {
    // A triple is three consecutive records: one found at 7 takes 7, 8 and 9 with it.
    for (RecNo record = *first; record < *first + 3; ++record) {
      tracking.goTo(record);
      tracking.deleteRecord();
    }
  }
  tvers.close();
  return 0;
}

// Seeks in whichever area is selected, so the address area must be current when the dialog calls
// it. The result is dropped; only the record position counts.
void AdressSuch(std::string_view cVerskz) {
  static_cast<void>(rt::db::current().seek(Value(std::string(cVerskz)), true));
}

bool AdressEingabe(QWidget* owner) {
  // cVerskz exists only for the time of the dialog and is gone when this function returns.
  rt::Memvars::PrivateScope shared(rt::memvars());
  const std::string code = rt::trimRight(addresses().get("verskz").text());
  shared.declare("cVerskz", Value(code));
  dialogs::Register spec;
  spec.area = tables::kAddressArea;
  spec.title = "Eingabe/Änderung von Versicherungs-Adressen"_cp850;
  spec.colour = kRed;
  spec.keyCaption = {"~Kennzeichen:", 50, 90};
  spec.keyX = 150;
  spec.keyLength = 6;
  spec.keyVariable = "cVerskz";
  spec.keyPrefill = code;
  spec.focusKey = rt::gui::alt('K');
  spec.upperCaseKey = true;
  spec.searchX = 250;
  // Reads the field when a button is pressed, not when the dialog is built, so the letter and
  // envelope go to the address selected then.
  const auto address = [](const char* field) { return addresses().get(field).text(); };
  spec.buttons = {{"Ku~vert", 500,
                   [address](dialogs::RegisterDialog&) {
                     AdressKuvert(address("name1"), address("name2"), address("strasse"), address("plz_ort"));
                   }},
                  {"~Brief", 600, [address](dialogs::RegisterDialog&) {
                     AdressBrief(address("name1"), address("name2"), address("strasse"), address("plz_ort"));
                   }}};
  // The order of the rows is binding: codeOf takes the first value as the code, and AdressAend
  // puts value n into table field n. The two widths are for the list and for the entry field.
  const struct {
    const char* field;
    std::string heading;
    int shown;
    int typed;
  } columns[] = {{"verskz", "Kennz", 5, 7},
                 {"name1", "Name1", 15, 20},
                 {"name2", "Name2", 15, 20},
                 {"strasse", std::string("Straße"_cp850), 15, 20},
                 {"plz_ort", "PLZ  Ort", 15, 20},
                 {"tel", "Telefon", 10, 14},
                 {"abrname", "Name in der Aufstellung", 20, 28},
                 {"gruppe", "Gruppe", 2, 2}};
  for (const auto& c : columns) {
    spec.columns.push_back(column(c.field, c.heading, c.shown));
    spec.fields.push_back(column(c.field, c.heading, c.typed));
  }
  // Routines are given by name, so renaming one of them means changing the text here too.
  spec.searchRoutine = "AdressSuch";
  spec.handlers = {"AdressEntf", "AdressEinfg", "AdressAend"};
  spec.addOnStore = true;
  spec.notTaken = std::string("Adresse nicht gespeichert.");
  spec.helpFile = "f1_AE.dbf";
  return dialogs::runRegister(owner, spec);
}

}  // namespace insurance
