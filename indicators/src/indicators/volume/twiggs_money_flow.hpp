#pragma once
// TwiggsMoneyFlow: money flow measured against the true range, both it and
// the volume smoothed the Wilder way, as their ratio.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/seed_mean.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class TwiggsMoneyFlow final : public VolumeCandleIndicator<TwiggsMoneyFlow> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Twiggs money flow: smoothed true-range money flow over smoothed volume";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<TwiggsMoneyFlow, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // After the seed mean: s + (x − s)/n.
  struct Fold {
    double n;
    double operator()(double s, double x) const { return s + (x - s) / n; }
  };

  explicit TwiggsMoneyFlow(uint64_t n)
      : n_(n), flow_(n, Fold{static_cast<double>(n)}), volume_(n, Fold{static_cast<double>(n)}) {}

  uint64_t n_;
  SeededSmoother<Fold> flow_;
  SeededSmoother<Fold> volume_;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
