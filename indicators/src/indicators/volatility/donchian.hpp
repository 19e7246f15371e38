/*
 * Declares a candle-fed indicator with a validating factory. It keeps two value windows whose
 * extremes fill a three-slot output holder in kOutputs order.
 */
#pragma once
// Donchian: the highest high and lowest low of the last n candles and their
// midpoint.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Donchian final : public CandleIndicator<Donchian> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Highest high and lowest low of the last n bars with their midpoint";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer.
  static Result<Donchian, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so every instance passes the window check in create; both windows get the same
  // capacity n.
  explicit Donchian(uint64_t n) : highs_(n), lows_(n) {}

  // Its capacity also supplies the warm-up length.
  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
