/*
 * Asks before a record with content is deleted and lets an empty one go.
 */
#include "dialogs/delete_question.h"

#include <algorithm>

#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
#include "rt/core/codepage.h"
#include "rt/gui/message_box.h"

namespace dialogs {

using namespace rt::literals;

bool confirmDelete(const rt::Array& values) {
  // all_of also holds for an array without values, which therefore passes unasked.
  if (std::all_of(values.begin(), values.end(), [](const rt::Value& value) { return rt::isEmpty(value); })) return true;
  return rt::gui::messageBox(namedWindow(var::oCB), "Soll der Datensatz gelöscht werden?"_cp850,
                             "Datensatz löschen"_cp850, rt::gui::Buttons::YesNo,
                             rt::gui::Icon::Question) == rt::gui::Answer::Yes;
}

}  // namespace dialogs
