/*
 * Declares the Aroon oscillator as a candle indicator with one length parameter. The factory
 * checks the length and builds the private constructor. That constructor sizes AroonWindow to n +
 * 1 candles and keeps n for the warmup report.
 */
#pragma once
// AroonOscillator: Aroon up minus Aroon down.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/trend/aroon_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class AroonOscillator final : public CandleIndicator<AroonOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Aroon oscillator: Aroon up minus Aroon down over the last n + 1 bars";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<AroonOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // The constructor is private, so a validated length comes only through create.
  explicit AroonOscillator(uint64_t n) : window_(n), n_(n) {}

  AroonWindow window_;
  // It is kept because AroonWindow offers only push, so warmup_period cannot ask the window for
  // its length.
  uint64_t n_;
};

}  // namespace ostrel
