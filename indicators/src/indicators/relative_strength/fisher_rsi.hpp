/*
 * Declares a close-driven indicator that wraps one RsiCore of length n and reports the Fisher
 * transform of each Rsi value.
 */
#pragma once
// FisherRsi: the Fisher transform of the Rsi rescaled to (−1, 1).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Instances come only from create, which checks n before the private constructor runs.
class FisherRsi final : public CloseIndicator<FisherRsi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Fisher transform of the n-bar Rsi mapped to [-0.999, 0.999]";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<FisherRsi, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit FisherRsi(uint64_t n) : n_(n), rsi_(n) {}

  // Read only by warmup_period, which reports n + 1.
  uint64_t n_;
  RsiCore rsi_;
};

}  // namespace ostrel
