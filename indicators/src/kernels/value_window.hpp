#pragma once
// A first-in-first-out window of the last n items. Its storage follows the
// data: a modest reservation at construction, grown geometrically up to n as
// items arrive, so a window of 16,777,216 over 300 bars costs kilobytes. Once
// full it never allocates again.
//
// The storage is a plain array grown by a call that sees only the array, not
// the window: a loop that pushes into a window held in a local can then keep
// the window's counters, and the state of the kernel around it, in registers
// across the (rare, cold) growth call.

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace ostrel {

template <class T>
class ValueWindow {
  static_assert(std::is_trivially_copyable_v<T>, "items are copied as bytes");

 public:
  // Slots reserved up front; the rest is allocated as items arrive.
  static constexpr size_t kInitialSlots = 64;

  explicit ValueWindow(size_t capacity) : capacity_(capacity) {
    allocated_ = std::min(capacity, kInitialSlots);
    slots_ = allocate(allocated_);
    if (slots_ == nullptr) out_of_memory();
  }
  ValueWindow(const ValueWindow& other)
      : capacity_(other.capacity_), next_(other.next_), count_(other.count_) {
    allocated_ = other.allocated_;
    slots_ = regrown(other.slots_, other.count_, other.allocated_);
    if (slots_ == nullptr) out_of_memory();
  }
  // The window moved from is left empty, with its capacity.
  ValueWindow(ValueWindow&& other) noexcept
      : capacity_(other.capacity_), next_(other.next_), count_(other.count_) {
    slots_ = std::exchange(other.slots_, nullptr);
    allocated_ = std::exchange(other.allocated_, 0);
    other.next_ = 0;
    other.count_ = 0;
  }
  ValueWindow& operator=(const ValueWindow& other) {
    if (this != &other) *this = ValueWindow(other);
    return *this;
  }
  ValueWindow& operator=(ValueWindow&& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(allocated_, other.allocated_);
    std::swap(capacity_, other.capacity_);
    std::swap(next_, other.next_);
    std::swap(count_, other.count_);
    return *this;
  }
  ~ValueWindow() { release(slots_); }

  size_t capacity() const { return capacity_; }
  size_t size() const { return count_; }
  bool full() const { return count_ == capacity_; }

  // Appends x, overwriting the oldest item when full. Returns true when the
  // write position completes a pass around the storage.
  bool push(const T& x) {
    if (count_ < capacity_) {
      // Filling (once): items sit in arrival order at 0..count_, next_ == count_.
      if (count_ == allocated_) [[unlikely]] {
        const Storage more = grown({slots_, allocated_}, count_, capacity_);
        if (more.slots == nullptr) out_of_memory();
        slots_ = more.slots;
        allocated_ = more.allocated;
      }
      slots_[count_] = x;
      ++count_;
    } else {
      slots_[next_] = x;
    }
    if (++next_ < capacity_) return false;
    next_ = 0;
    return true;
  }

  // The i-th item counted from the oldest (0) to the newest (size() - 1).
  const T& operator[](size_t i) const {
    size_t at = oldest_index() + i;
    if (at >= capacity_) at -= capacity_;
    return slots_[at];
  }
  const T& oldest() const { return slots_[oldest_index()]; }
  const T& newest() const { return slots_[next_ == 0 ? capacity_ - 1 : next_ - 1]; }
  // The item k pushes before the newest (0 is the newest); k < size().
  const T& ago(size_t k) const { return (*this)[count_ - 1 - k]; }

  // Calls f on every item, oldest first.
  template <class F>
  void for_each(F&& f) const {
    const size_t start = oldest_index();
    for (size_t i = start; i < count_; ++i) f(slots_[i]);
    for (size_t i = 0; i < start; ++i) f(slots_[i]);
  }

 private:
  size_t oldest_index() const { return count_ < capacity_ ? 0 : next_; }

  static T* allocate(size_t slots) noexcept {
    return static_cast<T*>(::operator new(slots * sizeof(T), std::nothrow));
  }
  static void release(T* slots) noexcept { ::operator delete(slots); }
  struct Storage {
    T* slots;
    size_t allocated;
  };
  // The storage moved into an array of twice the slots, at most the
  // capacity (the initial reservation after the window was moved from), with
  // the first `count` items copied over; a null array when memory runs out,
  // the old storage then kept. Out of line, and given the array rather than
  // the window: it runs a handful of times per window.
  [[gnu::cold, gnu::noinline]] static Storage grown(Storage old, size_t count,
                                                    size_t capacity) noexcept {
    const size_t slots = old.allocated == 0                ? std::min(capacity, kInitialSlots)
                         : old.allocated > capacity / 2 ? capacity
                                                          : 2 * old.allocated;
    T* const moved = regrown(old.slots, count, slots);
    if (moved == nullptr) return {nullptr, 0};
    release(old.slots);
    return {moved, slots};
  }
  // A new array of `slots` holding the first `count` items of `items`; null
  // when memory runs out.
  static T* regrown(const T* items, size_t count, size_t slots) noexcept {
    T* const copy = allocate(slots);
    if (copy != nullptr && count > 0) std::copy_n(items, count, copy);
    return copy;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void out_of_memory() { throw std::bad_alloc(); }

  T* slots_ = nullptr;
  size_t allocated_ = 0;
  size_t capacity_;
  size_t next_ = 0;
  size_t count_ = 0;
};

}  // namespace ostrel
