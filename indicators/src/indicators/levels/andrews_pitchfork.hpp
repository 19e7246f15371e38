#pragma once
// Andrews pitchfork over the last three alternating swing pivots (strict
// centre of 2n + 1 bars): a median line from the oldest pivot through the
// midpoint of the other two, and parallels through those two.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/pivot_window.hpp"
#include "result.hpp"

namespace ostrel {

class AndrewsPitchfork final : public CandleIndicator<AndrewsPitchfork> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Median line and parallels through the last three alternating swing pivots";
  static constexpr std::string_view kWarmup = "2 * n + 1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"median", "upper", "lower"};

  // #0 n: bars on each side of a pivot, a positive integer.
  static Result<AndrewsPitchfork, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  struct Pivot {
    double index;
    double price;
    int kind;  // +1 high, -1 low
  };

  explicit AndrewsPitchfork(uint64_t n) : n_(n), window_(n) {}
  void add_pivot(double index, double price, int kind);

  uint64_t n_;
  PivotWindow window_;  // keeps only the highs and lows of the window
  uint64_t counter_ = 0;
  std::array<Pivot, 3> pivots_{};
  size_t count_ = 0;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
