/*
 * Ties an entry field to a caller's string by reference, so the string must outlive the binding,
 * and clears up after actions.
 */
#include "shell/text_mode.h"

#include "rt/console/console.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace shell {

rt::console::Binding bindText(std::string& text) {
  return {[&text] { return rt::Value(text); }, [&text](const rt::Value& value) { text = value.text(); }};
}

void endAction() {
  rt::console::console().clear();
  rt::db::closeAll();
  rt::memvars().releaseAll();
}

}  // namespace shell
