/*
 * Declares StdDev, a close-driven indicator. create validates n, and push hands each close to one
 * MomentWindow and returns that window's standard deviation.
 */
#pragma once
// StdDev: population standard deviation of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class StdDev final : public CloseIndicator<StdDev> {
 public:
  // kWarmup names the same n that warmup_period() returns as the window capacity.
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Population standard deviation of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<StdDev, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit StdDev(uint64_t n);

  // Holds the last n closes and their moments; its capacity is also the warmup period.
  MomentWindow moments_;
};

}  // namespace ostrel
