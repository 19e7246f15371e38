#pragma once
// Nrtr: a trailing reverse stop, held a fixed percentage behind the
// extreme close of the current side; a close beyond it turns the side.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Nrtr final : public CandleIndicator<Nrtr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"percentage"};
  static constexpr std::string_view kSummary =
      "Stop a fixed percentage behind the extreme close of the side; a close beyond it turns";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 percentage: real in (0, 100).
  static Result<Nrtr, IndicatorError> create(double percentage);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit Nrtr(double r) : r_(r) {}

  double r_;                // the percentage / 100
  double direction_ = 0.0;  // 0 before the first candle
  double extreme_ = 0.0;
  double stop_ = 0.0;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
