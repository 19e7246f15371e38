#pragma once
// Psar: the parabolic stop and reverse. The stop accelerates towards the
// trend's extreme point by a factor that grows with every new extreme, and the
// side flips when price crosses the stop.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Psar final : public CandleIndicator<Psar> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"af_start", "af_step", "af_max"};
  static constexpr std::string_view kSummary =
      "Parabolic stop and reverse: a stop accelerating to the extreme point, flipping on a cross";
  static constexpr std::string_view kWarmup = "2";

  // #0 initial factor, #1 factor step, #2 maximum factor: reals > 0, with
  // the initial factor at most the maximum.
  static Result<Psar, IndicatorError> create(double af_start, double af_step, double af_max);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Psar(double af_start, double af_step, double af_max)
      : start_(af_start), step_(af_step), max_(af_max) {}

  // Shifts the candle's high and low into the two previous candles'.
  void remember(double high, double low);

  double start_;
  double step_;
  double max_;
  double high1_ = 0.0;  // the previous candle's high and low
  double low1_ = 0.0;
  double high2_ = 0.0;  // the candle before that
  double low2_ = 0.0;
  double stop_ = 0.0;
  double extreme_ = 0.0;
  double factor_ = 0.0;
  uint64_t candles_ = 0;  // counted up to 2
  bool short_ = false;
};

}  // namespace ostrel
