#pragma once
// Murrey math lines: the range of the last n bars split into eighths, from
// the highest high (8/8) down to the lowest low (0/8).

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

class MurreyMathLines final : public CandleIndicator<MurreyMathLines> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "The last n bars' high-low range divided into eight equal steps";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 9> kOutputs = {
      "mm8_8", "mm7_8", "mm6_8", "mm5_8", "mm4_8", "mm3_8", "mm2_8", "mm1_8", "mm0_8"};

  // #0 n: window length, a positive integer.
  static Result<MurreyMathLines, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit MurreyMathLines(uint64_t n)
      : n_(n), highs_(static_cast<size_t>(n)), lows_(static_cast<size_t>(n)) {}

  uint64_t n_;
  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
  Components<9> components_{kOutputs};
};

}  // namespace ostrel
