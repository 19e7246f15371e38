#pragma once
// Measures of trades against the bar's reference mid: the book mid when the
// bar has a book, else the close. A bar whose mid is not finite and above 0,
// or that has no trades, answers nothing and changes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

// The bar's reference mid, none when it is not finite and above 0.
std::optional<double> trade_reference_mid(const ValidOrderBook* book, const Candle& candle);

class EffectiveSpread final : public TradesAndBookIndicator<EffectiveSpread> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Twice the signed distance of the bar's last trade from the mid, in basis points";
  static constexpr std::string_view kWarmup = "1";

  static Result<EffectiveSpread, IndicatorError> create();

  std::optional<double> push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                             const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  EffectiveSpread() = default;
};

class RealizedSpread final : public TradesAndBookIndicator<RealizedSpread> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"horizon"};
  static constexpr std::string_view kSummary =
      "Signed distance of the trade k trades back from the current mid, in basis points";
  static constexpr std::string_view kWarmup = "horizon + 1";

  // #0 horizon k: positive integer.
  static Result<RealizedSpread, IndicatorError> create(uint64_t horizon);

  std::optional<double> push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                             const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  struct Stored {
    double sign;
    double price;
    double mid;
  };

  explicit RealizedSpread(uint64_t horizon) : store_(horizon + 1) {}

  ValueWindow<Stored> store_;  // the current trade and the k before it
};

class KylesLambda final : public TradesAndBookIndicator<KylesLambda> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"window"};
  static constexpr std::string_view kSummary =
      "Price impact: covariance of mid changes with signed size over the signed-size variance";
  static constexpr std::string_view kWarmup = "window + 1";

  // #0 window w: integer, at least 2.
  static Result<KylesLambda, IndicatorError> create(uint64_t window);

  std::optional<double> push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                             const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit KylesLambda(uint64_t window) : pairs_(window) {}

  PairedMomentWindow pairs_;  // x: signed size, y: change of the mid
  double previous_mid_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
