#include "dialogs/record_lock.h"

#include "dialogs/message_window.h"
#include "rt/db/workareas.h"

namespace dialogs {

bool Satzsp(QWidget* owner) {
  rt::db::WorkArea& area = rt::db::current();
  while (!area.lock(area.recNo())) ModalFen(std::nullopt, std::nullopt, owner);
  return true;
}

rt::db::RecordLock lockForWriting(QWidget* owner) {
  rt::db::RecordLock lock(rt::db::current());
  while (!lock.retry()) ModalFen(std::nullopt, std::nullopt, owner);
  return lock;
}

}  // namespace dialogs
