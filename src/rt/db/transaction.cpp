/*
 * Ties a store's scope to the running journal: the outermost Transaction begins and ends it, inner
 * ones can only spoil it.
 */
#include "rt/db/transaction.h"

#include "rt/db/internal/journal.h"

namespace rt::db {

Transaction::Transaction(std::string description) : inner_(Journal::running() != nullptr) {
  if (!inner_) Journal::begin(std::move(description));
}

Transaction::~Transaction() {
  try {
    rollBack();
  } catch (...) {
  }
}

void Transaction::commit() {
  if (ended_) return;
  Journal* journal = Journal::running();
  if (!journal || inner_) {
    ended_ = true;
    return;
  }
  try {
    journal->commit();
    ended_ = true;
  } catch (...) {
    // ended_ is still false here, so this does roll back; if it throws, its error replaces the
    // commit's.
    rollBack();
    throw;
  }
}

void Transaction::takeBack(bool programEnds) {
  if (ended_) return;
  // Set before the work, so that the destructor does not retry a rollback that threw.
  ended_ = true;
  Journal* journal = Journal::running();
  if (!journal) return;
  if (inner_) {
    journal->spoil();
    return;
  }
  try {
    appendsLeft_ = journal->rollBack(programEnds);
  } catch (...) {
    leftBehind_ = true;
    throw;
  }
}

bool storeRunning() { return Journal::running() != nullptr; }

}  // namespace rt::db
