#pragma once
// MidPoint: the midpoint of the highest and the lowest of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class MidPoint final : public CloseIndicator<MidPoint> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Midpoint of the highest and the lowest of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<MidPoint, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit MidPoint(uint64_t n) : n_(n), highest_(n), lowest_(n) {}

  uint64_t n_;
  MonotonicMax highest_;
  MonotonicMin lowest_;
};

}  // namespace ostrel
