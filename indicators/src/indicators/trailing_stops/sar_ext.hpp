#pragma once
// SarExt: the parabolic stop and reverse with a chosen start, an offset added
// on each reversal and separate factors for the long and the short side. The
// value is the stop, negated while short.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class SarExt final : public CandleIndicator<SarExt> {
 public:
  static constexpr std::array<std::string_view, 8> kParamNames = {
      "start",       "offset_on_reverse", "af_init_long",  "af_step_long",
      "af_max_long", "af_init_short",     "af_step_short", "af_max_short"};
  static constexpr std::string_view kSummary =
      "Parabolic stop with a chosen start, reversal offset and factors per side; negative if short";
  static constexpr std::string_view kWarmup = "2";

  // #0 start value: real (0: the side of the larger move, > 0 long at it,
  // < 0 short at its magnitude); #1 offset on reverse: real >= 0; #2 to #4
  // long initial factor, step, maximum and #5 to #7 the short ones: reals > 0,
  // each initial factor at most its maximum.
  static Result<SarExt, IndicatorError> create(double start, double offset, double long_init,
                                               double long_step, double long_max, double short_init,
                                               double short_step, double short_max);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  struct Side {
    double init;
    double step;
    double max;
  };

  SarExt(double start, double offset, Side long_side, Side short_side)
      : start_(start), offset_(offset), long_(long_side), short_(short_side) {}

  double start_;
  double offset_;
  Side long_;
  Side short_;
  double high1_ = 0.0;  // the previous candle's high and low
  double low1_ = 0.0;
  double high2_ = 0.0;  // the one before those
  double low2_ = 0.0;
  double stop_ = 0.0;
  double extreme_ = 0.0;
  double factor_ = 0.0;
  uint64_t candles_ = 0;  // counted up to 2
  bool is_short_ = false;
};

}  // namespace ostrel
