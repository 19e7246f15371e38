#pragma once
// OrderFlowImbalance: the size added or removed at the best quotes from one
// book to the next, summed over the last n book changes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class OrderFlowImbalance final : public BookIndicator<OrderFlowImbalance> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Sum of the best-quote size changes between consecutive books over the last n books";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<OrderFlowImbalance, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidOrderBook& book);
  uint64_t warmup_period() const override;

 private:
  explicit OrderFlowImbalance(uint64_t n);

  WindowSum events_;  // the last n contributions, re-summed every n pushes
  ValidLevel bid_;    // best quotes of the last book seen
  ValidLevel ask_;
  bool has_previous_ = false;
};

}  // namespace ostrel
