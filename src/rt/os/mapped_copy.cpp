#include "rt/os/internal/mapped_copy.h"

#include <csetjmp>
#include <csignal>
#include <cstring>

#include <atomic>

namespace rt::os {

namespace {

// Where a copy under way on this thread goes on when a page fails it.
thread_local sigjmp_buf* landing = nullptr;

struct sigaction before {};

void onBusError(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* to = landing) siglongjmp(*to, 1);
  // Not a copy of ours: as it was before.
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler == SIG_DFL || before.sa_handler == SIG_IGN) {
    // The faulting access runs again and ends the process as it would have.
    ::signal(SIGBUS, SIG_DFL);
  } else {
    before.sa_handler(signal);
  }
}

bool installHandler() {
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  // Not blocked while it runs, so that the jump out leaves the thread's mask
  // as it was without saving it on every copy.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &before) == 0;
}

}  // namespace

bool copyMapped(void* to, const char* from, std::size_t size) {
  static const bool installed = installHandler();
  if (!installed) return false;
  sigjmp_buf jump;
  if (sigsetjmp(jump, 0) != 0) {
    landing = nullptr;
    return false;
  }
  landing = &jump;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  landing = nullptr;
  return true;
}

}  // namespace rt::os
