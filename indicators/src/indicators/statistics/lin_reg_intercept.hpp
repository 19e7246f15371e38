#pragma once
// LinRegIntercept: value of the least-squares line through the last n
// closes at the oldest of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class LinRegIntercept final : public CloseIndicator<LinRegIntercept> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Least-squares line through the last n closes, valued at the oldest bar";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<LinRegIntercept, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit LinRegIntercept(uint64_t n);

  RegressionWindow fit_;
};

}  // namespace ostrel
