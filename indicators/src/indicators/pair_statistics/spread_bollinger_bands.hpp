#pragma once
// SpreadBollingerBands: Bollinger bands of the spread x − y over the last n
// bars and where the spread sits in them (percent_b).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class SpreadBollingerBands final : public PairIndicator<SpreadBollingerBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "num_std"};
  static constexpr std::string_view kSummary =
      "Bands num_std population deviations around the mean of the spread close - reference";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 4> kOutputs = {"middle", "upper", "lower",
                                                               "percent_b"};

  // #0 n: positive integer, at least 2; #1 num_std: real, above 0.
  static Result<SpreadBollingerBands, IndicatorError> create(uint64_t n, double num_std);

  std::optional<double> push(double x, double y);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  SpreadBollingerBands(uint64_t n, double num_std) : spreads_(n), num_std_(num_std) {}

  MomentWindow spreads_;
  double num_std_;
  Components<4> components_{kOutputs};
};

}  // namespace ostrel
