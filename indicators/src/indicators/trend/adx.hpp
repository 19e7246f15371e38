#pragma once
// Adx: the average directional index with the plus and minus directional
// indicators it is built from.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/trend/directional_movement.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Adx final : public CandleIndicator<Adx> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Average directional index: Wilder's average of DX, with the plus and minus DI";
  static constexpr std::string_view kWarmup = "2 * n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"plus_di", "minus_di", "adx"};

  // #0 n: positive integer.
  static Result<Adx, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit Adx(uint64_t n) : core_(n), n_(n) {}

  AdxCore core_;
  uint64_t n_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
