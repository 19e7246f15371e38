/*
 * Declares the directional index as a candle indicator with one parameter n, whose values are
 * bounded to 0..100. The private constructor gives each Dx its own DirectionalSums sized by n, so
 * instances never share running sums. It can only be built through create, which reports an
 * IndicatorError for a bad n.
 */
#pragma once
// Dx: the directional index, 100·|+DI − −DI|/(+DI + −DI).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/trend/directional_movement.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Dx final : public CandleIndicator<Dx> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Directional index: the spread of plus and minus DI over their sum, in percent";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 n: positive integer.
  static Result<Dx, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Dx(uint64_t n) : sums_(n), n_(n) {}

  DirectionalSums sums_;
  uint64_t n_;
};

}  // namespace ostrel
