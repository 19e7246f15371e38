#pragma once
// A rate-of-change stage: (x − o)/o·100 with o the close n bars ago, 0 when
// o = 0, once n + 1 closes are held.

#include <cstdint>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class RocStage {
 public:
  explicit RocStage(uint64_t n) : window_(n + 1) {}

  std::optional<double> push(double close) {
    window_.push(close);
    if (!window_.full()) return std::nullopt;
    const double oldest = window_.oldest();
    if (oldest == 0.0) return 0.0;
    return (close - oldest) / oldest * 100.0;
  }

 private:
  ValueWindow<double> window_;
};

}  // namespace ostrel
