#pragma once
// HasbrouckInformationShare: the traded instrument's share of price discovery,
// from an error-correction fit of both instruments' changes on a constant,
// the last spread z = x − y and the previous changes over the last n bars:
// the midpoint of the upper and lower bounds of the share, 0.5 when the fit
// is singular or degenerate.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class HasbrouckInformationShare final : public PairIndicator<HasbrouckInformationShare> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Information share of x in price discovery from a rolling error-correction fit";
  static constexpr std::string_view kWarmup = "n + 2";

  // #0 n: positive integer, at least 6.
  static Result<HasbrouckInformationShare, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  explicit HasbrouckInformationShare(uint64_t n) : records_(n) {}

  // Δx_t, Δy_t, z_(t−1), Δx_(t−1), Δy_(t−1).
  struct Record {
    double dx;
    double dy;
    double z;
    double dx1;
    double dy1;
  };

  ValueWindow<Record> records_;
  double x1_ = 0.0;  // the previous pair
  double y1_ = 0.0;
  double x2_ = 0.0;  // the pair before it
  double y2_ = 0.0;
  int pairs_seen_ = 0;  // up to 2
};

}  // namespace ostrel
