/*
 * Asks the user before a record is deleted and turns the answer into the panel's return code.
 */
#include "dialogs/delete_question.h"
#include "registers/internal/handlers.h"

namespace registers {

int deleteHandler(const rt::Array& values) { return dialogs::confirmDelete(values) ? 0 : 1; }

}  // namespace registers
