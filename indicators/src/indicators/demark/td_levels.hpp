#pragma once
// The machine behind the setup levels: a ring of the previous a closes feeding
// the setup counter, and two levels that appear once set and persist until
// replaced. The level types track their own extremes on each setup step and
// set a level when its side's count reaches the setup length.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/demark/td_counts.hpp"
#include "kernels/value_window.hpp"

namespace ostrel {

class TdLevelMachine {
 public:
  using Step = TdSetupCounter::Step;

  // a has passed the window-length rule.
  TdLevelMachine(uint64_t a, uint64_t setup_length, const std::array<std::string_view, 2>& names)
      : closes_(static_cast<size_t>(a)), setup_(setup_length), components_(names) {}

  // The setup step of this close; none while fewer than a closes precede it.
  // Counts before the step are read through previous_buy()/previous_sell().
  std::optional<Step> push(double close) {
    if (!closes_.full()) {
      closes_.push(close);
      return std::nullopt;
    }
    previous_buy_ = setup_.buy();
    previous_sell_ = setup_.sell();
    const Step step = setup_.push(close, closes_.oldest());
    closes_.push(close);
    return step;
  }

  uint64_t previous_buy() const { return previous_buy_; }
  uint64_t previous_sell() const { return previous_sell_; }
  bool buy_complete() const { return setup_.buy_complete(); }
  bool sell_complete() const { return setup_.sell_complete(); }

  void set_first(double level) { first_ = level; }
  void set_second(double level) { second_ = level; }

  // None until a level exists; then both, NaN for a level never set, and the
  // first as the value.
  std::optional<double> publish() {
    if (!first_ && !second_) return std::nullopt;
    constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    return components_.set({first_.value_or(kUnset), second_.value_or(kUnset)});
  }
  std::span<const NamedOutput> outputs() const { return components_.view(); }

 private:
  ValueWindow<double> closes_;  // the previous a closes
  TdSetupCounter setup_;
  uint64_t previous_buy_ = 0;
  uint64_t previous_sell_ = 0;
  std::optional<double> first_;
  std::optional<double> second_;
  Components<2> components_;
};

}  // namespace ostrel
