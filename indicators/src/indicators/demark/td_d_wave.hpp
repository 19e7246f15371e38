#pragma once
// TdDWave: the wave count 1 to 8, advanced by each strict swing high after a
// swing low (or first swing) and each swing low after a swing high.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/pivot_window.hpp"
#include "result.hpp"

namespace ostrel {

class TdDWave final : public CandleIndicator<TdDWave> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Wave count 1 to 8 over alternating strict swing highs and lows of strength n";
  static constexpr std::string_view kWarmup = "2 * n + 1";

  // #0 n swing strength (bars on each side): positive integer.
  static Result<TdDWave, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TdDWave(uint64_t n) : warmup_(PivotWindow::span(n)), pivots_(n) {}

  enum class State { Neither, Up, Down };

  uint64_t warmup_;
  PivotWindow pivots_;
  State state_ = State::Neither;
  unsigned count_ = 0;  // 0 until the first wave
};

}  // namespace ostrel
