#pragma once

namespace app {

// Every subsystem registers the routines that menus, later subsystems and
// stored texts call by name.
void registerSubsystems();

}  // namespace app
