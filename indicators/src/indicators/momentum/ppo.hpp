/*
 * Declares the percentage price oscillator: create checks fast < slow, and push reports once both
 * Emas are ready.
 */
#pragma once
// Ppo: percentage price oscillator, (Ema(fast) − Ema(slow))·100/Ema(slow).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Ppo final : public CloseIndicator<Ppo> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Percentage price oscillator: (Ema(fast) - Ema(slow)) as a percent of Ema(slow)";
  static constexpr std::string_view kWarmup = "slow";

  // #0 fast, #1 slow: positive integers, fast < slow.
  static Result<Ppo, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // warmup_period reports slow_length_, so the warmup equals the slow length.
  Ppo(uint64_t fast, uint64_t slow) : slow_length_(slow), fast_(fast), slow_(slow) {}

  uint64_t slow_length_;
  // Both smoothers see every close, even while the slower one is still warming up.
  EmaSmoother fast_;
  EmaSmoother slow_;
};

}  // namespace ostrel
