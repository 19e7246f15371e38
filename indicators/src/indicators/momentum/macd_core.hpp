#pragma once
// The MACD computation shared by the MACD family: Ema(fast) − Ema(slow) of
// the close, and its Ema(signal).

#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/ema_smoother.hpp"

namespace ostrel {

struct MacdLines {
  double macd;
  double signal;
};

class MacdCore {
 public:
  MacdCore(uint64_t fast, uint64_t slow, uint64_t signal) : fast_(fast), slow_(slow), signal_(signal) {}

  // Both averages are fed every close; a non-finite macd is not passed on.
  std::optional<MacdLines> push(double close) {
    const std::optional<double> fast = fast_.push(close);
    const std::optional<double> slow = slow_.push(close);
    if (!fast || !slow) return std::nullopt;
    const double macd = *fast - *slow;
    if (!std::isfinite(macd)) return std::nullopt;
    const std::optional<double> signal = signal_.push(macd);
    if (!signal) return std::nullopt;
    return MacdLines{macd, *signal};
  }

 private:
  EmaSmoother fast_;
  EmaSmoother slow_;
  EmaSmoother signal_;
};

}  // namespace ostrel
