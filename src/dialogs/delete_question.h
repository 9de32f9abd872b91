#pragma once

#include "rt/core/value.h"

namespace dialogs {

// The standard delete handler's question: true at once for a record whose
// values are all empty, else the answer to "Soll der Datensatz gelöscht
// werden?" over oCB. The handler returns 0 when it is true (after its own
// clean-up) and 1 to keep the record.
bool confirmDelete(const rt::Array& values);

}  // namespace dialogs
