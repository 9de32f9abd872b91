/*
 * Merges two case tables in number order: the side with the lower number is reported and moves on
 * alone, while equal numbers are compared by name. FallAbgleich finds the stick, has missing()
 * check it and calls compare(), which opens and indexes the work areas and lets Walk step until a
 * side ends or reaches the limit. Each side is open twice, once for the walk and once in name
 * order, so a name search leaves the walk's position alone. Area 1 must already be open in number
 * order, because nothing here sets that up.
 */
#include "exchange/case_comparison.h"

#include <cstdint>
#include <optional>
#include <string>

#include "exchange/drive_search.h"
#include "exchange/messages.h"
#include "exchange/working_window.h"
#include "rt/console/progress.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/notices.h"
#include "rt/gui/message_box.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/settings.h"
#include "tables/build_progress.h"
#include "tables/catalogue.h"

namespace exchange {

namespace {

using namespace rt::literals;

constexpr int kBranch = 1;
constexpr int kHead = 11;
constexpr int kHeadByName = 12;
constexpr int kBranchByName = 13;
constexpr int kRows = 21;
constexpr int kCopies = 22;

constexpr double kLimit = 140000;
// Six characters, the width of the keys kNumberKey makes. It serves as the seek key for the start
// and as the first value of the last numbers seen.
constexpr std::string_view kStart = "129999";
constexpr std::string_view kNumberKey = "Str(AUFTRNR,6,0)";
constexpr std::string_view kNameKey = "NAME+VORNAME+DtoS(GESTORBEN)+PLZ_ORT";
constexpr std::string_view kHalted = "-angehalten-";
constexpr std::string_view kTitle = "Fallabgleich";

void tell(const std::string& text) {
  rt::gui::messageBox(boxOwner(), text, kTitle, rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
}

// Uses a free area and an alias of its own, because the branch's table is already open in area 1.
// A table that cannot be opened throws, so it is not mistaken for one of another layout.
rt::db::Structure structureOf(const std::string& table) {
  rt::db::WorkArea& probe = rt::db::area(rt::db::freeArea());
  if (!probe.use(table, {.alias = "ABGLTEST"})) throw rt::Error(rt::Error::Kind::File, "USE", "belegt", table);
  rt::db::Structure fields = probe.structure();
  probe.close();
  return fields;
}

// The folders and the head office's table, checked before anything is
// written; the message, or nothing when all is there.
std::optional<std::string> missing(const std::string& folder, const std::string& branch) {
  // Folders and file are checked before the layouts, since structureOf throws for a table it
  // cannot open instead of giving a message.
  for (const char* sub : {"\\abgl", "\\Z"})
    if (!rt::os::directoryExists(folder + sub)) return "Auf dem Stick fehlt der Ordner " + folder + sub + ".";
  const std::string head = folder + "\\Z\\best";
  if (!rt::os::fileExists(head + ".dbf")) return "Auf dem Stick fehlt die Tabelle " + head + ".dbf.";
  // The records are copied field by field into a table of the branch's layout.
  if (structureOf(head) != structureOf(branch))
    return head + std::string(" hat nicht den Aufbau der Sterbefälle dieses PCs."_cp850);
  return std::nullopt;
}

// The number in the form of the index key, padded on the left to six characters: 500 becomes three
// blanks and 500.
std::string six(const rt::db::WorkArea& area) {
  return rt::padLeft(std::to_string(static_cast<long>(area.get("AUFTRNR").num())), 6);
}

// Has to join the same fields in the same order as kNameKey, and untrimmed, or a seek in the name
// index misses records that are there.
std::string nameKey(const rt::db::WorkArea& area) {
  return area.get("NAME").text() + area.get("VORNAME").text() + area.get("GESTORBEN").date().dtos() +
         area.get("PLZ_ORT").text();
}

// The walk over both sides with what it has seen.
class Walk {
 public:
  Walk()
      : branch_(rt::db::area(kBranch)),
        head_(rt::db::area(kHead)),
        headByName_(rt::db::area(kHeadByName)),
        branchByName_(rt::db::area(kBranchByName)),
        rows_(rt::db::area(kRows)),
        copies_(rt::db::area(kCopies)) {}

  // The records both sides have moved past.
  std::uint64_t passed() const { return passed_; }

  // A table that runs out ends the walk as the limit does.
  bool going() const { return !branch_.eof() && !head_.eof() && number(branch_) < kLimit && number(head_) < kLimit; }

  // The row is appended before the numbers are compared and the branches only fill it in, so a
  // step gives exactly one row however many records it passes.
  void step() {
    if (!rows_.appendBlank()) throw rt::Error(rt::Error::Kind::File, "APPEND", "belegt", rows_.path().string());
    const double f = number(branch_);
    const double z = number(head_);
    if (f < z)
      onlyInBranch();
    else if (f > z)
      onlyInHead();
    else
      sameNumber();
  }

 private:
  static double number(const rt::db::WorkArea& area) { return area.get("AUFTRNR").num(); }

  void forward(rt::db::WorkArea& side) {
    side.skip();
    ++passed_;
  }
  // A look ahead taken back.
  void back(rt::db::WorkArea& side, rt::db::RecNo record) {
    // The count goes down with the position, because the forward() that follows will count this
    // record again.
    side.goTo(record);
    --passed_;
  }

  // Numbers and dates of both sides are written even when one side is waiting. Only the waiting
  // side's name gives way to kHalted.
  void row(bool branchName, bool headName, std::string_view remark) {
    rows_.put("AUFTRNR1", branch_.get("AUFTRNR"));
    rows_.put("NAME1", branchName ? branch_.get("NAME") : rt::Value(std::string(kHalted)));
    rows_.put("GESTORBEN1", branch_.get("GESTORBEN"));
    rows_.put("AUFTRNR2", head_.get("AUFTRNR"));
    rows_.put("NAME2", headName ? head_.get("NAME") : rt::Value(std::string(kHalted)));
    rows_.put("GESTORBEN2", head_.get("GESTORBEN"));
    rows_.put("BEMERK", std::string(remark));
  }

  void copy(const rt::db::WorkArea& from, std::string_view marker) {
    blank();
    // Fields are copied by position, starting at 1 and stopping at the shorter table. The marker
    // has to follow the loop, which would otherwise overwrite it with the record's own BERATER.
    const int fields = std::min(from.fieldCount(), copies_.fieldCount());
    for (int n = 1; n <= fields; ++n) copies_.put(n, from.get(n));
    copies_.put("BERATER", std::string(marker));
  }
  // A finding is a record of its own with the text in NAME and no marker, so a text longer than
  // that field is cut off.
  void finding(std::string_view remark) {
    blank();
    copies_.put("NAME", std::string(remark));
  }
  void blank() {
    if (!copies_.appendBlank()) throw rt::Error(rt::Error::Kind::File, "APPEND", "belegt", copies_.path().string());
  }
  static bool found(rt::db::WorkArea& byName, const std::string& key) { return byName.seek(rt::Value(key)); }

  void onlyInBranch() {
    row(true, false, "Filial-Sterbefall");
    copy(branch_, "<F");
    // The number just passed is tested first, so a repeated number is reported as double without a
    // search by name.
    if (six(branch_) == branchLast_) {
      finding("= doppelt in Filiale");
    } else if (found(headByName_, nameKey(branch_))) {
      // The successful seek has left headByName_ on the matching record, which is the one copied.
      copy(headByName_, "<Z");
      finding("= Name in Zentrale");
    } else {
      finding("nur in Filiale!");
    }
    // Taken before the move, while the area still stands on the record just reported.
    branchLast_ = six(branch_);
    forward(branch_);
  }

  // Mirrors onlyInBranch with the sides exchanged; the arrow in the marker then stands behind the
  // letter.
  void onlyInHead() {
    row(false, true, "Zentral-Sterbefall");
    copy(head_, "Z>");
    if (six(head_) == headLast_) {
      finding("= doppelt in Zentrale");
    } else if (found(branchByName_, nameKey(head_))) {
      copy(branchByName_, "F>");
      finding("= Name in Filiale");
    } else {
      finding("nur in Zentrale!");
    }
    headLast_ = six(head_);
    forward(head_);
  }

  // When the names differ, each side's next name is held against the other side's current one to
  // see whether one side has a record too many. With 130005 Carl and 130006 Dora in the branch and
  // 130005 Dora at the head office, the branch's next name fits. The head office is put back to
  // 130005, and the closing moves leave the branch two records on and the head office one.
  void sameNumber() {
    row(true, true, "");
    if (branch_.get("NAME").text() == head_.get("NAME").text()) {
      branchLast_ = six(branch_);
      headLast_ = six(head_);
      forward(branch_);
      forward(head_);
      return;
    }
    rows_.put("BEMERK", std::string("Namen verschieden"));
    copy(branch_, "<F>");
    // Kept as text, because both areas have moved on by the time the names are compared.
    const std::string branchName = branch_.get(5).text();
    copy(head_, "<Z>");
    const std::string headName = head_.get(5).text();
    finding("= gleiche Nummer/verschiedene Namen");
    const rt::db::RecNo compared = branch_.recNo();
    const rt::db::RecNo comparedHead = head_.recNo();
    forward(branch_);
    forward(head_);
    if (!branch_.eof() && branch_.get("NAME").text() == headName) {
      copy(branch_, "<F>");
      finding("= nächster Filialen-Satz"_cp850);
      const rt::db::RecNo next = branch_.recNo();
      // Returns to the compared record only to build its search key. The position is restored to
      // the successor a few lines below, so the count of passed records stays as it is.
      branch_.goTo(compared);
      if (found(headByName_, nameKey(branch_))) {
        copy(headByName_, "<Z>");
        finding("=echter Filialsatz?");
      } else {
        finding("nicht in Zentrale!");
      }
      blank();
      branch_.goTo(next);
      // The head office's successor has not been dealt with, so that side goes back and reaches it
      // again through the closing forward().
      back(head_, comparedHead);
      branchLast_ = six(branch_);
    } else if (!head_.eof() && head_.get("NAME").text() == branchName) {
      copy(head_, "<Z>");
      const rt::db::RecNo next = head_.recNo();
      head_.goTo(comparedHead);
      if (found(branchByName_, nameKey(head_))) {
        copy(branchByName_, "<F>");
        finding("=echter Zentralsatz?");
      } else {
        finding("nicht in Filiale!");
      }
      blank();
      // Here the branch is the side put back, so its next record is compared in the following
      // step.
      back(branch_, compared);
      head_.goTo(next);
      headLast_ = six(head_);
    } else {
      // No successor fits, so neither side is put back and the moves below go past both
      // successors. A side at its end has no number to remember.
      if (!branch_.eof()) branchLast_ = six(branch_);
      if (!head_.eof()) headLast_ = six(head_);
      finding("kein doppelter Fall");
      blank();
    }
    forward(branch_);
    forward(head_);
  }

  rt::db::WorkArea& branch_;
  rt::db::WorkArea& head_;
  rt::db::WorkArea& headByName_;
  rt::db::WorkArea& branchByName_;
  rt::db::WorkArea& rows_;
  rt::db::WorkArea& copies_;
  std::string branchLast_{kStart};
  std::string headLast_{kStart};
  std::uint64_t passed_ = 0;
};

// Each under an alias of its own: both sides' case tables are open twice.
void open(int number, const std::string& table, bool exclusive) {
  rt::db::WorkArea& area = rt::db::area(number);
  if (!area.use(table, {.exclusive = exclusive, .alias = "ABGL" + std::to_string(number)}))
    throw rt::Error(rt::Error::Kind::File, "USE", "belegt", table);
}

// The form hides the console: the progress shows in a window over it, the
// three index builds and the walk over both sides on one count.
void compare(const std::string& folder) {
  const std::string abgl = folder + "\\abgl\\";
  const std::string head = folder + "\\Z\\best";
  const std::string data = shell::settingText(shell::var::cDatver);
  // The empty pattern table is made once and then stays on the stick; abgleich starts each run as
  // a copy of it.
  if (!rt::os::fileExists(abgl + "abgl0.dbf")) rt::db::createTable(abgl + "abgl0", tables::table("abgl0").fields);
  if (!rt::os::copyFile(abgl + "abgl0.dbf", abgl + "abgleich.dbf"))
    throw rt::Error(rt::Error::Kind::File, "COPY", "nicht kopiert", abgl + "abgleich.dbf");
  open(kHead, head, false);
  const std::uint64_t headRecords = rt::db::area(kHead).lastRec();
  const std::uint64_t branchRecords = rt::db::area(kBranch).lastRec();
  // Declared before the progress, whose callback holds a reference to it, so the window outlives
  // the callback.
  WorkingWindow window(kTitle, boxOwner());
  // Two index builds over the head office's records and one over the branch's, then the walk over
  // both. With 6 and 7 records that is 6 + 6 + 7 + 13 = 32.
  rt::console::Progress progress(3 * headRecords + 2 * branchRecords, "Bitte warten ... ",
                                 [&window](const std::string& line) { window.show(line); });
  // The last argument is the number of records earlier builds have counted, so each build
  // continues the count. The BuildProgress object lives just as long as its build.
  const auto index = [&progress](int number, const std::string& file, std::string_view key, std::uint64_t before) {
    const tables::BuildProgress building(rt::db::area(number), progress, before);
    rt::db::area(number).createIndex(file, key);
  };
  index(kHead, folder + "\\Z\\BEST11", kNumberKey, 0);
  // Because of the second argument the seek stops at the next higher number if 129999 is missing:
  // a table that goes on with 130001 starts there. The number index must exist by now.
  static_cast<void>(rt::db::area(kHead).seek(rt::Value(std::string(kStart)), true));
  static_cast<void>(rt::db::area(kBranch).seek(rt::Value(std::string(kStart)), true));
  open(kHeadByName, head, false);
  index(kHeadByName, folder + "\\Z\\BEST12", kNameKey, headRecords);
  open(kBranchByName, data + "best", false);
  index(kBranchByName, data + "BEST13", kNameKey, 2 * headRecords);
  // Needs the area opened just above for its layout. missing() has found both sides alike, so the
  // field numbers in copy() agree for records of either.
  rt::db::createTable(abgl + "bestabgl", rt::db::area(kBranchByName).structure());
  open(kCopies, abgl + "bestabgl", true);
  open(kRows, abgl + "abgleich", true);
  const std::uint64_t walking = 2 * headRecords + branchRecords;
  Walk walk;
  while (walk.going()) {
    progress.advance(walking + walk.passed());
    walk.step();
  }
  // The cases outside the numbers compared are passed over at once.
  progress.show(walking + headRecords + branchRecords);
  // Area 1 is not in the list: it was open before the run and stays open for the caller.
  for (int area : {kRows, kCopies, kHead, kHeadByName, kBranchByName}) rt::db::area(area).close();
}

}  // namespace

void FallAbgleich() {
  const int selected = rt::db::selected();
  const rt::db::RecNo record = rt::db::area(selected).recNo();
  {
    // The walk moves area 1 about, and both ways out of this block put it back before the pause
    // ends.
    const rt::db::NoticePause paused(kBranch);
    const rt::db::RecNo branchRecord = rt::db::area(kBranch).recNo();
    try {
      if (const std::optional<std::string> folder = StickDrive("\\VEK\\Abgleich"); !folder) {
        tell("Keine StickDatei gefunden");
      } else if (const std::optional<std::string> problem =
                     missing(*folder, shell::settingText(shell::var::cDatver) + "best")) {
        tell(*problem + "\nEs wurde nichts abgeglichen.");
      } else {
        compare(*folder);
      }
    } catch (...) {
      // An error can come at any stage, so the whole list is closed without regard to how far the
      // opening got.
      for (int area : {kRows, kCopies, kHead, kHeadByName, kBranchByName}) rt::db::area(area).close();
      rt::db::area(kBranch).goTo(branchRecord);
      throw;
    }
    rt::db::area(kBranch).goTo(branchRecord);
  }
  rt::db::select(selected);
  rt::db::area(selected).goTo(record);
}

}  // namespace exchange
