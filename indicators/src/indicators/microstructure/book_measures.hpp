/*
 * Declares six order-book indicators, each taking one ValidOrderBook per push and answering from
 * the first book, as the kWarmup strings and warmup_period of 1 agree. Every constructor is
 * private, so instances come only from the static create functions. Only OrderBookImbalanceTopN
 * takes a parameter, which create checks before building. kParamNames, kSummary and kWarmup are
 * compile-time metadata read through the BookIndicator base.
 */
#pragma once
// Stateless measures of one order-book snapshot: spread, fair price, size
// imbalance and the shape of the depth.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Spread in basis points of the mid; no parameters, so create has nothing to reject.
class QuotedSpread final : public BookIndicator<QuotedSpread> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Best ask minus best bid over the mid, in basis points";
  static constexpr std::string_view kWarmup = "1";

  static Result<QuotedSpread, IndicatorError> create();

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  QuotedSpread() = default;
};

// Fair price that leans toward the side with less size at the touch.
class Microprice final : public BookIndicator<Microprice> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Best bid and ask prices weighted by the opposite side's size; the mid without size";
  static constexpr std::string_view kWarmup = "1";

  static Result<Microprice, IndicatorError> create();

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  Microprice() = default;
};

// Imbalance in [−1, 1] from the best level of each side alone.
class OrderBookImbalanceTop1 final : public BookIndicator<OrderBookImbalanceTop1> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Bid size minus ask size over their sum at the best level";
  static constexpr std::string_view kWarmup = "1";

  static Result<OrderBookImbalanceTop1, IndicatorError> create();

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  OrderBookImbalanceTop1() = default;
};

// Same imbalance summed over the first levels_ of each side.
class OrderBookImbalanceTopN final : public BookIndicator<OrderBookImbalanceTopN> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"levels"};
  static constexpr std::string_view kSummary =
      "Bid size minus ask size over their sum across the first levels of each side";
  static constexpr std::string_view kWarmup = "1";

  // #0 levels: positive integer.
  static Result<OrderBookImbalanceTopN, IndicatorError> create(uint64_t levels);

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  // Reached only through create, after check_window_length has accepted levels.
  explicit OrderBookImbalanceTopN(uint64_t levels) : levels_(levels) {}

  // Kept as uint64_t and narrowed to size_t at each push.
  uint64_t levels_;
};

// Imbalance over every level either side holds.
class OrderBookImbalanceFull final : public BookIndicator<OrderBookImbalanceFull> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Bid size minus ask size over their sum across the whole book";
  static constexpr std::string_view kWarmup = "1";

  static Result<OrderBookImbalanceFull, IndicatorError> create();

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  OrderBookImbalanceFull() = default;
};

// Averages the fitted depth slope of the bid and the ask side.
class DepthSlope final : public BookIndicator<DepthSlope> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Mean of the bid and ask fitted slopes of cumulative size against distance from the mid";
  static constexpr std::string_view kWarmup = "1";

  static Result<DepthSlope, IndicatorError> create();

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  DepthSlope() = default;
};

}  // namespace ostrel
