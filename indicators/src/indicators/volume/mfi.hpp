#pragma once
// Mfi: money flow index, the share of rising typical-price flow in the flow
// of the last n bar-to-bar moves, on a 0 to 100 scale.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Mfi final : public VolumeCandleIndicator<Mfi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Money flow index: rising over total typical-price flow of the last n moves, 0 to 100";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 n: positive integer.
  static Result<Mfi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Mfi(uint64_t n) : positive_(n), negative_(n) {}

  // Both windows take a value every bar, 0 on the side the move is not;
  // each sums to exactly 0 while it holds only zeros.
  WindowSum positive_;
  WindowSum negative_;
  double previous_typical_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
