/*
 * Declares Atr as a candle indicator that owns one AtrStage built with the window length. Every
 * candle and the warmup query pass through to that stage, and only create can construct an Atr.
 */
#pragma once
// Atr: Wilder's average of the true range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class Atr final : public CandleIndicator<Atr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Average true range: Wilder's average of the true range";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Atr, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Atr(uint64_t n) : atr_(n) {}

  // Holds all of the state. Atr keeps no length of its own and asks the stage for it.
  AtrStage atr_;
};

}  // namespace ostrel
