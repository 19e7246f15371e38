#pragma once
// Aroon: how recently, within the last n + 1 candles, the highest high (up)
// and the lowest low (down) occurred, in percent.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/trend/aroon_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Aroon final : public CandleIndicator<Aroon> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Aroon lines: recency of the highest high and lowest low over n + 1 bars, in percent";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"up", "down"};

  // #0 n: positive integer.
  static Result<Aroon, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit Aroon(uint64_t n) : window_(n), n_(n) {}

  AroonWindow window_;
  uint64_t n_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
