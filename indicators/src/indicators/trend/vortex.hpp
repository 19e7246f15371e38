#pragma once
// Vortex: the summed upward and downward vortex movements of the last n bars,
// each over the summed true range.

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

class Vortex final : public CandleIndicator<Vortex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Vortex: summed |high - previous low| and |low - previous high| over summed true range";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"plus", "minus"};

  // #0 n: positive integer.
  static Result<Vortex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  struct Movement {
    double plus;
    double minus;
    double tr;
  };

  explicit Vortex(uint64_t n) : window_(n) {}

  // The last n movements with running sums: the new one added, the leaving
  // one subtracted. The true-range sum is exactly 0 while every range in the
  // window is 0, so its zero test is not defeated by rounding residue.
  ValueWindow<Movement> window_;
  double plus_sum_ = 0.0;
  double minus_sum_ = 0.0;
  double tr_sum_ = 0.0;
  uint64_t nonzero_tr_ = 0;
  Candle previous_{};
  bool has_previous_ = false;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
