/*
 * Runs a sub-menu as a loop: the choice becomes a code, the code is stored in prog and looked up
 * among the actions, and runMenuAction runs what is found. Whatever the action changed in settings
 * or on screen, the next pass loads and draws afresh.
 */
#include "shell/sub_menu.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "rt/console/options.h"
#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/areas_guard.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "shell/box_menu.h"
#include "shell/internal/backdrop.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace shell {

void runSubMenu(const SubMenu& menu) {
  // Its title begins with its number in the main menu.
  std::string number;
  // Reading a word skips the blanks, so "   5  Termine   " gives "5".
  std::istringstream{menu.title} >> number;
  for (;;) {
    tables::hpar();
    EUROV();
    rt::memvars().set(var::datum, rt::today().text());
    drawSubMenuBackdrop(menu.dataMenu, menu.euroLine, menu.marker);
    rt::console::options().menuWrap = true;
    const MenuBox box{6, 42, 22, 76, menu.title, std::nullopt, " ", "W/R,GR+/B"};
    const int chosen = BoxMenu(menu.lines, box).value_or(kEscChoice);
    const std::string code = menuCode(chosen, static_cast<int>(menu.lines.size()));
    rt::memvars().set(var::prog, code);
    if (code == "!") return;
    tables::hpar();
    if (auto action = menu.actions.find(code); action != menu.actions.end())
      runMenuAction(action->second, menuLineDoing(number, menu.lines[static_cast<std::size_t>(chosen - 1)]));
  }
}

void runMenuAction(const std::function<void()>& action, std::string doing) {
  // An empty text names the current activity again, so it stays as it was.
  const rt::db::StationActivity step(doing.empty() ? rt::db::stationActivity() : std::move(doing));
  try {
    rt::retrying([&action] {
      // Made inside the retried call, so each attempt has its own guard.
      const rt::db::AreasGuard areas;
      action();
    });
  } catch (const rt::Error&) {
    // The handler has shown it.
  }
}

std::string menuLineDoing(std::string_view menu, std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string doing;
  for (std::string word; words >> word;) doing += (doing.empty() ? "" : " ") + word;
  // "-" fails this test, while "4  Mindest" of menu 2 becomes "2.4 Mindest".
  if (doing.empty() || std::isalnum(static_cast<unsigned char>(doing.front())) == 0) return {};
  return menu.empty() ? doing : std::string(menu) + "." + doing;
}

std::function<void()> byName(std::string_view name) {
  // The view is kept, not a copy: the name's text must outlive the action.
  return [name] { callChosen(name); };
}

void openExclusively(std::string_view table, std::string_view index) {
  rt::db::select(tables::kCaseArea);
  tables::DBaufmachen(table, "", "E");
  rt::db::WorkArea& area = rt::db::current();
  area.clearIndexes();
  area.openIndex(tables::indexName(index));
  area.goTop();
}

}  // namespace shell
