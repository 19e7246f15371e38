#pragma once
// InitialBalance: the high and low of the first n valid candles of the run,
// a running range until then and frozen afterwards (no daily reset).

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class InitialBalance final : public CandleIndicator<InitialBalance> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "High and low of the first n candles of the run, frozen once they are seen";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"high", "low"};

  // #0 n: positive integer.
  static Result<InitialBalance, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit InitialBalance(uint64_t n) : n_(n) {}

  uint64_t n_;
  uint64_t count_ = 0;
  double high_ = -std::numeric_limits<double>::infinity();
  double low_ = std::numeric_limits<double>::infinity();
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
