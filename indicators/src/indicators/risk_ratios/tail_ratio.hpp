#pragma once
// TailRatio: the 0.95 quantile of the last n returns over the magnitude of
// their 0.05 quantile.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class TailRatio final : public CloseIndicator<TailRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "The 0.95 quantile of the last n returns over the magnitude of their 0.05 quantile";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<TailRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit TailRatio(uint64_t n) : window_(n) {}

  SortedWindow window_;
};

}  // namespace ostrel
