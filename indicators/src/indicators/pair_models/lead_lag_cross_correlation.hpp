#pragma once
// LeadLagCrossCorrelation: the strongest Pearson correlation between the
// middle w closes of x and the w reference closes shifted by up to max_lag
// bars either way, within the last w + 2·max_lag pairs.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class LeadLagCrossCorrelation final : public PairIndicator<LeadLagCrossCorrelation> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"w", "max_lag"};
  static constexpr std::string_view kSummary =
      "Strongest correlation of x with the reference shifted by up to max_lag bars either way";
  static constexpr std::string_view kWarmup = "w + 2*max_lag";
  static constexpr std::array<std::string_view, 1> kOutputs = {"correlation"};

  // #0 w: positive integer, at least 2; #1 max_lag: positive integer;
  // w + 2·max_lag within the window-length limit.
  static Result<LeadLagCrossCorrelation, IndicatorError> create(uint64_t w, uint64_t max_lag);

  std::optional<double> push(double close, double reference);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  LeadLagCrossCorrelation(uint64_t w, uint64_t max_lag);

  // Pearson correlation of the x segment (deviations in dx_) with the w
  // reference values from offset b.
  double correlation_with(size_t b) const;

  struct Pair {
    double x;
    double y;
  };

  ValueWindow<Pair> pairs_;
  size_t w_;
  size_t lag_;
  std::vector<double> y_;   // the reference values oldest first, refilled per bar
  std::vector<double> dx_;  // the x segment less its mean
  double sxx_ = 0.0;        // sum of dx_²
  Components<1> components_{kOutputs};
};

}  // namespace ostrel
