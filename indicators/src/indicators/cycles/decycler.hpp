#pragma once
// Decycler: the close less its two-pole high-pass, a trend line without the
// swings shorter than n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/cycle_stages.hpp"
#include "result.hpp"

namespace ostrel {

class Decycler final : public CloseIndicator<Decycler> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Close less its two-pole high-pass: the trend without swings shorter than n bars";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer, at least 2.
  static Result<Decycler, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Decycler(uint64_t n);

  DecyclerStage decycler_;
};

}  // namespace ostrel
