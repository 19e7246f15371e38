#pragma once
// McGinleyDynamic: a moving average that speeds up in falling markets and
// slows down in rising ones, seeded by the mean of the first n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class McGinleyDynamic final : public CloseIndicator<McGinleyDynamic> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "McGinley dynamic: an average whose speed follows the ratio of price to its own value";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<McGinleyDynamic, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit McGinleyDynamic(uint64_t n) : n_(n), n_real_(static_cast<double>(n)) {}

  uint64_t n_;
  double n_real_;
  double seed_sum_ = -0.0;
  uint64_t seed_count_ = 0;
  double value_ = 0.0;
};

}  // namespace ostrel
