#pragma once
// Measures over the path of trade prices, per print and carried across bars:
// the implied spread from the serial covariance of price changes, and the
// price impact per unit of traded value.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class RollMeasure final : public TradesIndicator<RollMeasure> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Implied spread 2 sqrt(-c) from the serial covariance c of the last n price changes";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: integer, at least 3.
  static Result<RollMeasure, IndicatorError> create(uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  explicit RollMeasure(uint64_t n) : changes_(n) {}

  void resum();

  ValueWindow<double> changes_;  // the last n trade-to-trade price changes
  double sum_ = 0.0;             // Σ d_i over the window
  double products_ = 0.0;        // Σ d_i d_(i+1) over consecutive changes
  uint64_t nonzero_ = 0;         // changes in the window that are not 0
  uint64_t pushes_ = 0;          // since the last re-summation
  double previous_price_ = 0.0;
  bool has_previous_ = false;
};

class AmihudIlliquidity final : public TradesIndicator<AmihudIlliquidity> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean absolute log return per unit of traded value over the last n trades";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<AmihudIlliquidity, IndicatorError> create(uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  explicit AmihudIlliquidity(uint64_t n) : impacts_(n, 1) {}

  WindowSum impacts_;
  double previous_price_ = 0.0;
  bool has_previous_ = false;
};

class Vpin final : public TradesIndicator<Vpin> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"bucket_volume", "n"};
  static constexpr std::string_view kSummary =
      "Mean buy-sell imbalance of the last n volume buckets as a share of the bucket volume";
  static constexpr std::string_view kWarmup = "1";

  // #0 bucket_volume: finite real above 0; #1 n: positive integer.
  static Result<Vpin, IndicatorError> create(double bucket_volume, uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  Vpin(double bucket_volume, uint64_t n);

  void complete_bucket();

  double bucket_volume_;
  double n_;
  double denominator_;  // n · V
  WindowSum imbalances_;
  double buy_ = 0.0;
  double sell_ = 0.0;
  double fill_ = 0.0;
};

}  // namespace ostrel
