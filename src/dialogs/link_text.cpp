/*
 * Pastes the name into a code block that reads without an argument and assigns with one.
 */
#include "dialogs/link_text.h"

namespace dialogs {

std::string Bs(std::string_view name) {
  std::string field(name);
  return "{|x| IIf( PCOUNT()==0, Trim(" + field + ")," + field + ":= x ) }";
}

}  // namespace dialogs
