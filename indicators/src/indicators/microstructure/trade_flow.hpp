#pragma once
// Order-flow measures over trade prints, run once per print in feed order:
// signed size, its running total, and windows of the last n prints' volume,
// sides and sign pattern. A bar without prints answers nothing.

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

// +1 for a buy, −1 for a sell.
inline double trade_sign(const TradePrint& t) { return t.side == Side::Buy ? 1.0 : -1.0; }

class SignedVolume final : public TradesIndicator<SignedVolume> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Size of the bar's last trade, positive for a buy, negative for a sell";
  static constexpr std::string_view kWarmup = "1";

  static Result<SignedVolume, IndicatorError> create();

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  SignedVolume() = default;
};

class CumulativeVolumeDelta final : public TradesIndicator<CumulativeVolumeDelta> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Running total of buy size minus sell size since the start";
  static constexpr std::string_view kWarmup = "1";

  static Result<CumulativeVolumeDelta, IndicatorError> create();

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  CumulativeVolumeDelta() = default;

  double total_ = 0.0;
};

class TradeImbalance final : public TradesIndicator<TradeImbalance> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Buy volume minus sell volume over their sum across the last n trades";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<TradeImbalance, IndicatorError> create(uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  explicit TradeImbalance(uint64_t n) : buys_(n, 1), sells_(n, 1) {}

  // Each side's window sums to exactly 0 once it holds no positive size.
  WindowSum buys_;
  WindowSum sells_;
};

class Pin final : public TradesIndicator<Pin> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Imbalance of buy and sell counts over the last n trades, |2 buys - n|/n";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Pin, IndicatorError> create(uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  explicit Pin(uint64_t n) : sides_(n) {}

  ValueWindow<uint8_t> sides_;  // 1 for a buy
  uint64_t buys_ = 0;
};

class TradeSignAutocorrelation final : public TradesIndicator<TradeSignAutocorrelation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean product of consecutive trade signs over the last n trades";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: integer, at least 2.
  static Result<TradeSignAutocorrelation, IndicatorError> create(uint64_t n);

  std::optional<double> push(std::span<const ValidTradePrint> trades);
  uint64_t warmup_period() const override;

 private:
  explicit TradeSignAutocorrelation(uint64_t n) : signs_(n) {}

  ValueWindow<int8_t> signs_;
  int64_t products_ = 0;  // Σ s_i s_(i+1) over the window, exact
};

}  // namespace ostrel
