#include "dialogs/record_lock.h"

#include <functional>
#include <string>
#include <vector>

#include "dialogs/message_window.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "tables/opener.h"
#include "tables/waits.h"

namespace dialogs {

namespace {

// After the locked-record message: a lock held only for another station's
// save comes free within this, without asking the clerk.
constexpr double kQuietSeconds = 1;

// "Auftrag 4711 in BEST.DBF / ist z.Zt. an der Station PC2 / (1.1 ...) /
// gesperrt!" in lines of the message window.
std::string lockedRecordText(const rt::db::WorkArea& area) {
  const tables::HeldRecord held = tables::heldRecord(area);
  std::vector<std::string> pieces{held.record, "ist z.Zt. " + held.at()};
  if (!held.doing.empty()) pieces.push_back("(" + held.doing + ")");
  pieces.emplace_back("gesperrt!");
  return namingText(pieces);
}

bool waitOn(const rt::db::WorkArea& area, QWidget* owner) {
  const std::string text = tables::heldRecord(area).sentence("weiterhin ") +
                           "\nWeiter warten?\n"
                           "(Nein: nicht speichern, die Eingaben bleiben stehen)";
  return rt::gui::messageBox(owner, text, "A C H T U N G !", rt::gui::Buttons::YesNo, rt::gui::Icon::Warning,
                             rt::gui::Answer::Yes, rt::gui::Coming::OnItsOwn) == rt::gui::Answer::Yes;
}

// False when the clerk gave the wait up.
bool waitFor(const std::function<bool()>& attempt, QWidget* owner) {
  if (attempt()) return true;
  const rt::db::WorkArea& area = rt::db::current();
  ModalFen(lockedRecordText(area), std::nullopt, owner, kNamingWidth);
  const auto held = [&area] { return tables::heldRecord(area).sentence(); };
  while (!tables::waitTold(attempt, held, kQuietSeconds))
    if (!waitOn(area, owner)) return false;
  return true;
}

// The lock has read the record anew: one deleted meanwhile is told, not written.
bool stillThere(const tables::DeletionCheck& check, QWidget* owner) {
  const std::optional<std::string> told = check.deletedElsewhere();
  if (told) rt::gui::alert(owner, *told);
  return !told;
}

}  // namespace

bool Satzsp(QWidget* owner) {
  rt::db::WorkArea& area = rt::db::current();
  const rt::db::RecNo record = area.recNo();
  const tables::DeletionCheck check(area);
  if (!waitFor([&] { return area.lock(record); }, owner)) return false;
  if (stillThere(check, owner)) return true;
  if (!check.heldBefore()) area.unlock(record);
  return false;
}

std::optional<rt::db::RecordLock> lockForWriting(QWidget* owner) {
  rt::db::WorkArea& area = rt::db::current();
  const tables::DeletionCheck check(area);
  rt::db::RecordLock lock(area);
  if (!waitFor([&] { return lock.retry(); }, owner) || !stillThere(check, owner)) return std::nullopt;
  return lock;
}

tables::Tell tellStoreOver(QWidget* owner) {
  return [owner](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    rt::gui::messageBox(owner, text, "A C H T U N G !", rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
  };
}

}  // namespace dialogs
