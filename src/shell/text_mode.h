#pragma once

#include <string>

#include "rt/console/entry_field.h"

namespace shell {

// An entry field on a working text of the routine.
rt::console::Binding bindText(std::string& text);

// How every text-mode action ends: screen cleared, all tables closed, the
// working values discarded; the menu reopens and reloads what it needs.
void endAction();

}  // namespace shell
