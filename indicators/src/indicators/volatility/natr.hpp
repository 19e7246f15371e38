/*
 * Declares the normalised Atr indicator. Its only state is an Atr stage of length n, which both
 * produces the values and sets the warm-up.
 */
#pragma once
// Natr: the Atr as a percentage of the close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class Natr final : public CandleIndicator<Natr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Average true range as a percentage of the close; 0 at a zero close";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Natr, IndicatorError> create(uint64_t n);

  // Returns the Atr stage's none until that stage has a value.
  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // Private, so instances come only from create, which checks n first.
  explicit Natr(uint64_t n) : atr_(n) {}

  AtrStage atr_;
};

}  // namespace ostrel
