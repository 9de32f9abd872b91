#pragma once

#include <string_view>
#include <vector>

#include "rt/core/value.h"

class QWidget;

namespace shell {

// The routine behind what the user chose (a menu item, a button or key of a
// form) by its system name. One not built in yet gives nil and tells the user
// so in a message box over `owner`; the steps around the call go on.
rt::Value callChosen(std::string_view name, std::vector<rt::Value>& arguments, QWidget* owner = nullptr);
rt::Value callChosen(std::string_view name, std::vector<rt::Value>&& arguments = {}, QWidget* owner = nullptr);

// For a chosen routine that another one runs (a text-mode routine in its
// console window): true when it is built in; otherwise the user is told, as
// by callChosen.
[[nodiscard]] bool chosenIsBuiltIn(std::string_view name, QWidget* owner = nullptr);

}  // namespace shell
