#pragma once
// Stopping long runs from outside: a signal handler raises a request, and the
// run loops look at it every so many bars. The request is one lock-free
// counter, so raising it is safe in a signal handler and looking at it costs
// one relaxed load, with or without the interpreter lock.

#include <atomic>
#include <cstdint>

namespace ostrel {

// Bars between two looks at the request: a few milliseconds of the slowest
// strategies, nothing measurable on the fastest.
inline constexpr uint64_t kInterruptCheckBars = 1024;

// Asks every run in progress to stop. Async-signal-safe.
void request_interrupt() noexcept;

// The number of requests so far.
uint64_t interrupt_requests() noexcept;

// Remembers the requests seen when a run starts; a later one stops it.
class InterruptWatch {
 public:
  InterruptWatch() noexcept : seen_(interrupt_requests()) {}
  bool requested() const noexcept { return interrupt_requests() != seen_; }

 private:
  uint64_t seen_;
};

}  // namespace ostrel
