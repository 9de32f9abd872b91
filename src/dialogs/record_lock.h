#pragma once

#include <optional>

#include "rt/db/record_lock.h"
#include "tables/whole_store.h"

class QWidget;

namespace dialogs {

// Satzsp: locks the current record of the selected table before a form writes
// it back. While another workstation holds it, the locked-record message
// shows; once it is closed the lock is tried again for a while, and while it
// is still refused the clerk is asked whether to wait on or to give the save
// up. A record another station deleted meanwhile is not to be written: the
// clerk is told. False in both cases, and no lock is taken; otherwise the lock
// stays with the caller, who releases it.
[[nodiscard]] bool Satzsp(QWidget* owner = nullptr);

// The same wait for a write-back that gives the lock back when it is done:
// the guard releases only a lock it took itself. None when the record is not
// to be written.
[[nodiscard]] std::optional<rt::db::RecordLock> lockForWriting(QWidget* owner = nullptr);

// A store taken back told in a message box over the form it was made from.
tables::Tell tellStoreOver(QWidget* owner);

}  // namespace dialogs
