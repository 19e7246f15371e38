/*
 * Scores how far today's log spread ln x − beta·ln y sits from its recent mean. beta is refitted
 * each bar from the last beta_n log prices. The first spread comes on the bar that fills logs_,
 * and a score needs z_n spreads. With beta_n 3 and z_n 2, the first answer is therefore on bar 4.
 */
#include "indicators/pair_statistics/pair_spread_z_score.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PairSpreadZScore, IndicatorError> PairSpreadZScore::create(uint64_t beta_n, uint64_t z_n) {
  if (auto error = check_window_length(beta_n)) return *error;
  if (auto error = require(beta_n >= 2, "pair spread z-score needs beta_period >= 2")) {
    return *error;
  }
  if (auto error = check_window_length(z_n)) return *error;
  if (auto error = require(z_n >= 2, "pair spread z-score needs z_period >= 2")) return *error;
  return PairSpreadZScore(beta_n, z_n);
}

std::optional<double> PairSpreadZScore::push(double x, double y) {
  // The negated comparisons also reject NaN. A rejected bar enters neither window and so does not
  // advance the warmup.
  if (!(x > 0.0) || !(y > 0.0)) return std::nullopt;  // log prices need positive prices
  const double lx = std::log(x);
  const double ly = std::log(y);
  logs_.push(lx, ly);
  if (!logs_.full()) return std::nullopt;
  const double var_y = logs_.var_y();
  // A flat reference gives beta 0, and the spread is then just ln x.
  const double beta = var_y == 0.0 ? 0.0 : logs_.cov() / var_y;
  const double spread = lx - beta * ly;
  // Each stored spread keeps the beta of its own bar; older spreads are not refitted.
  spreads_.push(spread);
  const std::optional<double> sd = spreads_.stddev();
  if (!sd) return std::nullopt;
  // A spread that has not moved over z_n bars scores 0 instead of dividing by zero.
  if (*sd == 0.0) return 0.0;
  return (spread - *spreads_.mean()) / *sd;
}

uint64_t PairSpreadZScore::warmup_period() const { return warmup_; }

}  // namespace ostrel
