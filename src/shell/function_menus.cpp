#include "rt/console/options.h"
#include "rt/core/codepage.h"
#include "shell/box_menu.h"

namespace shell {

namespace {

using namespace rt::literals;

const std::string kExit = "!, F10 oder ESC = Ende  ";

// The view-or-print choice of the list reports and the create / show / delete
// choices of the maintenance frames share one box and one look.
std::string functionMenu(const std::vector<std::string>& lines) {
  rt::console::options().menuWrap = true;
  MenuBox box{6, 20, 15, 60, " Bitte Funktion eingeben : ", std::nullopt, " ", "N/W"};
  return menuCode(BoxMenu(lines, box).value_or(kEscChoice), static_cast<int>(lines.size()));
}

// Create, show and change, delete, then the frame's own fourth line.
std::string maintenanceMenu(std::string fourth) {
  return functionMenu({"1  Anlegen              ", std::string("2  Ansehen / Ändern     "_cp850),
                       std::string("L  Löschen              "_cp850), std::move(fourth), kExit});
}

}  // namespace

std::string AdMenu() {
  return functionMenu({"1  Ansehen              ", "2  Drucken              ", "-                       ", kExit});
}

std::string AalMenu() { return maintenanceMenu("-                       "); }

std::string AalnMenu() {
  return functionMenu({"1  Anlegen (alt)        ", std::string("2  Ansehen / Ändern (alt)"_cp850),
                       std::string("L  Löschen (alt)        "_cp850), "N  Neue Maske           ", kExit});
}

std::string AaluMenu() { return maintenanceMenu(std::string("4  Übersicht            "_cp850)); }

std::string AaludMenu() { return maintenanceMenu(std::string("4  Übersicht und Drucken"_cp850)); }

}  // namespace shell
