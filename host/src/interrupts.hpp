#pragma once
// Ctrl-C during a long call. The interpreter's own SIGINT handler only marks
// the signal for the main thread's next bytecode, which a run inside the
// engine never reaches. While an InterruptRelay is alive, SIGINT also asks
// every engine run in progress to stop (with or without the interpreter
// lock), then calls the interpreter's handler as before.

namespace ostrel::host {

// Construct and destroy with the interpreter lock held. Relays of nested or
// concurrent calls share one installed handler.
class InterruptRelay {
 public:
  InterruptRelay();
  ~InterruptRelay();
  InterruptRelay(const InterruptRelay&) = delete;
  InterruptRelay& operator=(const InterruptRelay&) = delete;
};

// Raises KeyboardInterrupt for a run that stopped at a request: the
// interpreter's handler runs first where the thread can run it.
void raise_interrupted();

}  // namespace ostrel::host
