#pragma once

#include "rt/db/record_lock.h"

class QWidget;

namespace dialogs {

// Satzsp: locks the current record of the selected table before a form writes
// it back. While another workstation holds it, the locked-record message shows,
// and each time it is closed the lock is asked for again; there is no cancel.
// The lock stays with the caller, who releases it.
bool Satzsp(QWidget* owner = nullptr);

// The same wait for a write-back that gives the lock back when it is done:
// the guard releases only a lock it took itself.
rt::db::RecordLock lockForWriting(QWidget* owner = nullptr);

}  // namespace dialogs
