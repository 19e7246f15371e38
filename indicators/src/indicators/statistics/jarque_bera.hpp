#pragma once
// JarqueBera: Jarque-Bera normality statistic of the last n closes,
// n/6 (S² + K²/4) from population skewness S and excess kurtosis K; 0 when flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class JarqueBera final : public CloseIndicator<JarqueBera> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Jarque-Bera normality statistic of the last n closes; 0 for a flat window";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<JarqueBera, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit JarqueBera(uint64_t n);

  ValueWindow<double> window_;
};

}  // namespace ostrel
