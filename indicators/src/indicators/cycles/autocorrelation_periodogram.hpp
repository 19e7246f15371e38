#pragma once
// AutocorrelationPeriodogram: the dominant cycle period of the roofing-
// filtered close, from a smoothed power spectrum of its three-bar
// autocorrelations.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/roofing_filter.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class AutocorrelationPeriodogram final : public CloseIndicator<AutocorrelationPeriodogram> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"min_period", "max_period"};
  static constexpr std::string_view kSummary =
      "Dominant cycle period between the bounds, from the autocorrelation power spectrum";
  static constexpr std::string_view kWarmup = "max_period + 3";

  // #0 minimum period, #1 maximum period: positive integers,
  // 4 <= min_period < max_period, max_period > 10.
  static Result<AutocorrelationPeriodogram, IndicatorError> create(uint64_t min_period,
                                                                   uint64_t max_period);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

  // Above this many (period, lag) pairs the cosines and sines are computed
  // on every bar instead of once.
  static constexpr uint64_t kTableLimit = 65536;

 private:
  AutocorrelationPeriodogram(uint64_t min_period, uint64_t max_period);

  // The correlation, power and angle arrays, once the ring first fills.
  void allocate();
  // corr_[L] for every lag from the filtered values in the ring.
  void correlate();
  // C² + S² of the correlations at period p; the table row when kept.
  double spectral_power(uint64_t p, const double* table_row) const;

  RoofingStage roofing_;
  ValueWindow<double> filtered_;  // the last max_period + 3 filtered values
  uint64_t min_period_;
  uint64_t max_period_;
  // Allocated when the ring first fills, so an instance that never warms up
  // costs no more than its ring: lags 0..max_period, periods min_period..max_period.
  std::vector<double> corr_;
  std::vector<double> power_;
  // Per period, per lag from 3 up: the cosine then the sine (empty beyond kTableLimit).
  std::vector<double> table_;
  double max_power_ = 0.0;
};

}  // namespace ostrel
