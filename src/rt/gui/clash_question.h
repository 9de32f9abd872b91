#pragma once

#include <functional>
#include <string>

#include "rt/db/edit_base.h"

class QWidget;

namespace rt::gui {

// The question put when a value typed here meets another that a second
// station stored meanwhile in the same field: `record` names the record
// ("Auftrag 4711"), `fieldName` a position's field as the user knows it. Yes
// (the default) keeps the value typed here.
db::ClashRule askOnClash(QWidget* owner, std::string record, std::function<std::string(int position)> fieldName);

}  // namespace rt::gui
