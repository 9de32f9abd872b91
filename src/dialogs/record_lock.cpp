#include "dialogs/record_lock.h"

#include <functional>
#include <string>

#include "dialogs/message_window.h"
#include "rt/core/clock.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "tables/opener.h"

namespace dialogs {

namespace {

// After the locked-record message: a lock held only for another station's
// save comes free within these, without asking the clerk.
constexpr int kQuietAttempts = 5;
constexpr int kPauseHundredths = 20;

bool quietAttempts(const std::function<bool()>& attempt) {
  for (int n = 1; n <= kQuietAttempts; ++n) {
    if (attempt()) return true;
    if (n < kQuietAttempts) rt::wait(kPauseHundredths);
  }
  return false;
}

bool waitOn(QWidget* owner) {
  const std::string text = "Datensatz " + std::to_string(rt::db::current().recNo()) +
                           " ist weiterhin gesperrt.\nWeiter warten?\n"
                           "(Nein: nicht speichern, die Eingaben bleiben stehen)";
  return rt::gui::messageBox(owner, text, "A C H T U N G !", rt::gui::Buttons::YesNo, rt::gui::Icon::Warning,
                             rt::gui::Answer::Yes) == rt::gui::Answer::Yes;
}

// False when the clerk gave the wait up.
bool waitFor(const std::function<bool()>& attempt, QWidget* owner) {
  if (attempt()) return true;
  ModalFen(std::nullopt, std::nullopt, owner);
  while (!quietAttempts(attempt))
    if (!waitOn(owner)) return false;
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
