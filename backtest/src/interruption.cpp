/*
 * Keeps the request count in one process-wide atomic counter, touched only with relaxed ordering
 * since only its change matters.
 */
#include "interruption.hpp"

namespace ostrel {
namespace {

std::atomic<uint64_t> requests{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free,
              "raising a request must be safe in a signal handler");

}  // namespace

void request_interrupt() noexcept { requests.fetch_add(1, std::memory_order_relaxed); }

uint64_t interrupt_requests() noexcept { return requests.load(std::memory_order_relaxed); }

}  // namespace ostrel
