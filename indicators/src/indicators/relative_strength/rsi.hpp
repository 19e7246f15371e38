/*
 * Declares Rsi, a thin close indicator that forwards each close to an RsiCore of length n and
 * keeps n only to report its warmup.
 */
#pragma once
// Rsi: Wilder's relative strength index of the close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Rsi final : public CloseIndicator<Rsi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative strength index: Wilder-smoothed gains over gains plus losses, 0 to 100";
  static constexpr std::string_view kWarmup = "n + 1";
  // RsiCore returns 100·G/(G + L) with G and L never negative, or 50, so the value stays within
  // these bounds.
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 n: positive integer.
  static Result<Rsi, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // n is not checked here; create validates it first.
  explicit Rsi(uint64_t n) : n_(n), core_(n) {}

  uint64_t n_;
  RsiCore core_;
};

}  // namespace ostrel
