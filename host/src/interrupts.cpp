#include "interrupts.hpp"

#include <Python.h>
#include <signal.h>

#include "interruption.hpp"

namespace ostrel::host {
namespace {

// Guarded by the interpreter lock.
int active_relays = 0;
bool installed = false;
struct sigaction previous {};

void relay(int signal, siginfo_t* info, void* context) {
  request_interrupt();
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  }
}

bool is_relay(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == relay;
}

// Only a handler that is a function is wrapped: where SIGINT is ignored or
// kills the process, it keeps doing so.
void install() {
  struct sigaction current {};
  if (sigaction(SIGINT, nullptr, &current) != 0 || is_relay(current)) return;
  const bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                       (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
  if (!handled) return;
  previous = current;
  struct sigaction action {};
  action.sa_sigaction = relay;
  action.sa_mask = current.sa_mask;
  action.sa_flags = SA_SIGINFO | (current.sa_flags & (SA_ONSTACK | SA_RESTART));
  installed = sigaction(SIGINT, &action, nullptr) == 0;
}

// Puts the wrapped handler back unless somebody replaced the relay meanwhile
// (signal.signal from Python), whose handler then stays.
void uninstall() {
  struct sigaction current {};
  if (sigaction(SIGINT, nullptr, &current) == 0 && is_relay(current)) {
    sigaction(SIGINT, &previous, nullptr);
  }
  installed = false;
}

}  // namespace

InterruptRelay::InterruptRelay() {
  if (active_relays++ == 0) install();
}

InterruptRelay::~InterruptRelay() {
  if (--active_relays == 0 && installed) uninstall();
}

void raise_interrupted() {
  if (PyErr_CheckSignals() != 0) return;
  PyErr_SetNone(PyExc_KeyboardInterrupt);
}

}  // namespace ostrel::host
