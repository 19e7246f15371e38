/*
 * Defines the Fibonacci swing tools on one CRTP base, FibSwingTool. The base owns a SwingTracker,
 * built with a 5 % reversal and Type::kCapacity swings, plus Components of N outputs. Each push
 * passes the candle's high and low to the tracker and returns nothing until the tracker holds
 * Type::kNeeded swings. After that it publishes Type::levels(tracker). A derived class states only
 * constants and a static levels; kNeeded must cover the oldest swing its levels reads, and
 * kCapacity bounds how far back it can look.
 */
#pragma once
// The Fibonacci tools driven by a 5 % swing tracker: each keeps its own
// tracker of the last K confirmed swings and, once enough swings exist,
// publishes levels drawn from the latest of them on every valid candle.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/swing_tracker.hpp"
#include "result.hpp"

namespace ostrel {

// Type states its summary, kOutputs, kCapacity (swings kept), kNeeded
// (swings before the first value), kWarmup / kWarmupBars and a static
// levels(tracker).
template <class Type, size_t N>
class FibSwingTool : public CandleIndicator<Type> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  // Passed as the reversal fraction of every tool's tracker.
  static constexpr double kReversal = 0.05;

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  // The tracker is fed on every candle, including those before enough swings exist, so swings
  // forming during warm-up still count.
  std::optional<double> push(const Candle& candle) {
    tracker_.push(candle.high, candle.low);
    if (tracker_.size() < Type::kNeeded) return std::nullopt;
    return components_.set(Type::levels(tracker_));
  }
  std::span<const NamedOutput> outputs() const override { return components_.view(); }
  // Returns Type::kWarmupBars unchanged; it is not derived from kNeeded.
  uint64_t warmup_period() const override { return Type::kWarmupBars; }

 private:
  // Each tool holds its own tracker, so two tools fed the same candles track swings separately.
  SwingTracker tracker_{kReversal, Type::kCapacity};
  Components<N> components_{Type::kOutputs};
};

// Shared by FibRetracement and AutoFib, whose levels both come from retracement and so have one
// output order.
inline constexpr std::array<std::string_view, 7> kFibRetracementOutputs = {
    "level_0", "level_236", "level_382", "level_500", "level_618", "level_786", "level_1000"};

class FibRetracement final : public FibSwingTool<FibRetracement, 7> {
 public:
  static constexpr std::string_view kSummary =
      "Retracement levels from the latest swing back to the one before it";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 7> kOutputs = kFibRetracementOutputs;
  static constexpr size_t kCapacity = 2;
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  // Uses the two newest swings, the older as a.
  static std::array<double, 7> levels(const SwingTracker& t);
  // Levels from swing price a (older) to b (newer).
  static std::array<double, 7> retracement(double a, double b);
};

class AutoFib final : public FibSwingTool<AutoFib, 7> {
 public:
  static constexpr std::string_view kSummary =
      "Retracement levels of the largest move between consecutive recent swings";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 7> kOutputs = kFibRetracementOutputs;
  // Six kept swings give up to five consecutive pairs for the widest-move search.
  static constexpr size_t kCapacity = 6;
  // Two swings make one pair, the least the search needs.
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 7> levels(const SwingTracker& t);
};

class GoldenPocket final : public FibSwingTool<GoldenPocket, 3> {
 public:
  static constexpr std::string_view kSummary =
      "The zone between the 0.618 and 0.65 retracements of the latest swing move";
  static constexpr std::string_view kWarmup = "2";
  // low and high are sorted, so low ≤ mid ≤ high whichever way the move ran.
  static constexpr std::array<std::string_view, 3> kOutputs = {"low", "mid", "high"};
  static constexpr size_t kCapacity = 2;
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 3> levels(const SwingTracker& t);
};

class FibExtension final : public FibSwingTool<FibExtension, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Extensions of the latest swing move at 1.272 to 2.618 times its length";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 5> kOutputs = {
      "level_1272", "level_1414", "level_1618", "level_2000", "level_2618"};
  static constexpr size_t kCapacity = 2;
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 5> levels(const SwingTracker& t);
};

class FibFan final : public FibSwingTool<FibFan, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Fan lines from the older swing through the retracements of the latest move";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 3> kOutputs = {"fan_382", "fan_500", "fan_618"};
  static constexpr size_t kCapacity = 2;
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 3> levels(const SwingTracker& t);
};

class FibArcs final : public FibSwingTool<FibArcs, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Arcs around the latest swing at retracement radii, closing over the move's duration";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 3> kOutputs = {"arc_382", "arc_500", "arc_618"};
  static constexpr size_t kCapacity = 2;
  static constexpr size_t kNeeded = 2;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 3> levels(const SwingTracker& t);
};

class FibTimeZones final : public FibSwingTool<FibTimeZones, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Whether the bars since the latest swing are a Fibonacci number, and bars to the next";
  static constexpr std::string_view kWarmup = "2";
  // on_zone is 1.0 or 0.0, and bars_to_next is at least 1 because the loop ends with fib above the
  // gap.
  static constexpr std::array<std::string_view, 2> kOutputs = {"on_zone", "bars_to_next"};
  static constexpr size_t kCapacity = 2;
  // One swing is enough because levels reads only the latest swing's index; the tracker still
  // keeps two.
  static constexpr size_t kNeeded = 1;
  static constexpr uint64_t kWarmupBars = 2;
  static std::array<double, 2> levels(const SwingTracker& t);
};

class FibProjection final : public FibSwingTool<FibProjection, 4> {
 public:
  static constexpr std::string_view kSummary =
      "The move between the two swings before the latest, projected from the latest swing";
  static constexpr std::string_view kWarmup = "3";
  static constexpr std::array<std::string_view, 4> kOutputs = {"level_618", "level_1000",
                                                               "level_1618", "level_2618"};
  static constexpr size_t kCapacity = 3;
  // levels reads from_newest(2), so values wait for three swings.
  static constexpr size_t kNeeded = 3;
  static constexpr uint64_t kWarmupBars = 3;
  static std::array<double, 4> levels(const SwingTracker& t);
};

class FibChannel final : public FibSwingTool<FibChannel, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Channel along the line of two like swings, offset by multiples of the middle swing";
  static constexpr std::string_view kWarmup = "3";
  static constexpr std::array<std::string_view, 4> kOutputs = {"base", "level_618", "level_1000",
                                                               "level_1618"};
  static constexpr size_t kCapacity = 3;
  // The base line needs from_newest(2), so three swings are required.
  static constexpr size_t kNeeded = 3;
  static constexpr uint64_t kWarmupBars = 3;
  static std::array<double, 4> levels(const SwingTracker& t);
};

class FibConfluence final : public FibSwingTool<FibConfluence, 2> {
 public:
  static constexpr std::string_view kSummary =
      "The densest cluster of retracement levels over recent swing pairs: its mean and size";
  static constexpr std::string_view kWarmup = "3";
  static constexpr std::array<std::string_view, 2> kOutputs = {"price", "strength"};
  // Also sizes the level buffer in levels at 3·(kCapacity − 1) entries, so raising it grows that
  // array.
  static constexpr size_t kCapacity = 6;
  // Three swings give at least two pairs, so there are six levels to cluster.
  static constexpr size_t kNeeded = 3;
  static constexpr uint64_t kWarmupBars = 3;
  static std::array<double, 2> levels(const SwingTracker& t);
};

}  // namespace ostrel
