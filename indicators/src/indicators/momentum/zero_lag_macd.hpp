/*
 * Declares the zero-lag MACD, whose instances come only from create. create checks the periods and
 * hands ready Zlema lines to the private constructor, together with the slow and signal lengths.
 * Those two lengths alone set the warmup, and the three components are kept for outputs().
 */
#pragma once
// ZeroLagMacd: MACD built from zero-lag averages: Zlema(fast) − Zlema(slow)
// and a Zlema(signal) of that.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/moving_averages/zlema.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class ZeroLagMacd final : public CloseIndicator<ZeroLagMacd> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "MACD of zero-lag averages: Zlema(fast) - Zlema(slow), its Zlema(signal) and histogram";
  // This string matches warmup_ in the constructor; for slow 26 and signal 9 it is 26 + 12 + 9 + 4
  // − 1 = 50, the halves using integer division.
  static constexpr std::string_view kWarmup =
      "slow + (slow - 1) / 2 + signal + (signal - 1) / 2 - 1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"macd", "signal", "histogram"};

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<ZeroLagMacd, IndicatorError> create(uint64_t fast, uint64_t slow, uint64_t signal);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // fast is not passed, since the warmup depends only on slow and signal; the lines are taken by
  // value and moved into the members.
  ZeroLagMacd(uint64_t slow, uint64_t signal, Zlema fast_line, Zlema slow_line, Zlema signal_line)
      : warmup_(slow + (slow - 1) / 2 + signal + (signal - 1) / 2 - 1),
        fast_(std::move(fast_line)),
        slow_(std::move(slow_line)),
        signal_(std::move(signal_line)) {}

  uint64_t warmup_;
  Zlema fast_;
  Zlema slow_;
  Zlema signal_;
  // Holds the latest macd, signal and histogram under the kOutputs names, set by push and viewed
  // by outputs().
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
