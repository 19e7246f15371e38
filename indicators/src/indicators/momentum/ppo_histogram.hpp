/*
 * Declares the Ppo histogram. Only the static create can build one, through the private
 * constructor. The object owns the Ppo and an Ema smoother that runs over the Ppo's outputs with
 * length signal.
 */
#pragma once
// PpoHistogram: the percentage price oscillator minus its Ema(signal).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/ppo.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class PpoHistogram final : public CloseIndicator<PpoHistogram> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "Percentage price oscillator minus its Ema(signal)";
  static constexpr std::string_view kWarmup = "slow + signal - 1";

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<PpoHistogram, IndicatorError> create(uint64_t fast, uint64_t slow, uint64_t signal);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // warmup_ is fixed at construction as slow + signal - 1, and fast plays no part in it. For
  // example, slow 26 and signal 9 give 34.
  PpoHistogram(Ppo ppo, uint64_t slow, uint64_t signal)
      : warmup_(slow + signal - 1), ppo_(std::move(ppo)), signal_(signal) {}

  uint64_t warmup_;
  Ppo ppo_;
  // Sees only bars on which ppo_ produced a value.
  EmaSmoother signal_;
};

}  // namespace ostrel
