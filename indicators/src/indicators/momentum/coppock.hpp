/*
 * Declares the Coppock curve as a close indicator made of two rate-of-change stages feeding one
 * Wma. create builds the Wma and passes it to the private constructor, which moves it into place.
 */
#pragma once
// Coppock: a weighted average of the sum of two rates of change.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/roc_stage.hpp"
#include "indicators/moving_averages/wma.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Coppock final : public CloseIndicator<Coppock> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"roc1", "roc2", "wma"};
  static constexpr std::string_view kSummary =
      "Coppock curve: Wma of the sum of two rates of change of the close";
  static constexpr std::string_view kWarmup = "wma + max(roc1, roc2)";

  // #0, #1 rate-of-change lengths, #2 Wma length: positive integers.
  static Result<Coppock, IndicatorError> create(uint64_t r1, uint64_t r2, uint64_t w);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Coppock(uint64_t r1, uint64_t r2, uint64_t w, Wma wma)
      : warmup_(w + std::max(r1, r2)), roc1_(r1), roc2_(r2), wma_(std::move(wma)) {}

  // Set to w + max(r1, r2); e.g. r1 14, r2 11 and w 10 give 10 + 14 = 24.
  uint64_t warmup_;
  RocStage roc1_;
  RocStage roc2_;
  Wma wma_;
};

}  // namespace ostrel
