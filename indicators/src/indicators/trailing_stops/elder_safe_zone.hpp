#pragma once
// ElderSafeZone: a stop placed a multiple of the average penetration beyond
// the previous bar's low (long) or high (short); the average counts only the
// bars that did penetrate.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class ElderSafeZone final : public CandleIndicator<ElderSafeZone> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Stop a multiple of the average penetration beyond the low (long) or high (short)";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 n: positive integer; #1 multiplier: real > 0.
  static Result<ElderSafeZone, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // A window of penetrations with its sum and its count of positive ones.
  class Penetrations {
   public:
    explicit Penetrations(size_t n) : sum_(n) {}
    void push(double x) {
      if (sum_.full()) positive_ -= sum_.window().oldest() > 0.0;
      positive_ += x > 0.0;
      sum_.push(x);
    }
    bool full() const { return sum_.full(); }
    // The mean of the positive penetrations; 0 when there are none.
    double average() const {
      return positive_ == 0 ? 0.0 : sum_.sum() / static_cast<double>(positive_);
    }

   private:
    WindowSum sum_;
    size_t positive_ = 0;
  };

  ElderSafeZone(uint64_t n, double multiplier)
      : n_(n), down_(static_cast<size_t>(n)), up_(static_cast<size_t>(n)), k_(multiplier) {}

  uint64_t n_;
  Penetrations down_;
  Penetrations up_;
  double k_;
  double high_ = 0.0;  // the previous candle's high and low
  double low_ = 0.0;
  bool has_previous_ = false;
  double stop_ = 0.0;
  double direction_ = 0.0;  // 0 until the first value
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
