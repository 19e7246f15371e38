/*
 * Computes each swing tool's levels from a SwingTracker, where from_newest(0) is the latest swing
 * and from_newest(1) the one before. Each function reads only swing prices, swing bar indices and
 * current_index(), and returns its array in the order of its class's kOutputs.
 */
#include "indicators/levels/fib_swing_tools.hpp"

#include <algorithm>
#include <cmath>

#include "numeric.hpp"

namespace ostrel {

// Level r is b + (a − b)·r, so 0 sits on the newer swing and 1 on the older; a = 100, b = 200
// gives 200, 176.4, 161.8, 150, 138.2, 121.4, 100.
std::array<double, 7> FibRetracement::retracement(double a, double b) {
  const double d = a - b;
  return {b + d * 0.0,   b + d * 0.236, b + d * 0.382, b + d * 0.5,
          b + d * 0.618, b + d * 0.786, b + d * 1.0};
}

std::array<double, 7> FibRetracement::levels(const SwingTracker& t) {
  return retracement(t.from_newest(1).price, t.from_newest(0).price);
}

std::array<double, 7> AutoFib::levels(const SwingTracker& t) {
  // The widest consecutive pair; a later pair wins a tie.
  size_t best = 0;
  // Starting below zero means the first pair is chosen even when every width is zero.
  double widest = -1.0;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const double width = std::fabs(t[i].price - t[i + 1].price);
    if (width >= widest) {
      widest = width;
      best = i;
    }
  }
  return FibRetracement::retracement(t[best].price, t[best + 1].price);
}

std::array<double, 3> GoldenPocket::levels(const SwingTracker& t) {
  const double a = t.from_newest(1).price, b = t.from_newest(0).price;
  const double g1 = b + (a - b) * 0.618;
  const double g2 = b + (a - b) * 0.65;
  // The sort keeps low ≤ high for moves either way; a = 100, b = 200 gives 135, 136.6, 138.2.
  const double low = std::min(g1, g2), high = std::max(g1, g2);
  return {low, midpoint(low, high), high};
}

std::array<double, 5> FibExtension::levels(const SwingTracker& t) {
  const double a = t.from_newest(1).price;
  const double d = t.from_newest(0).price - a;
  // Measured from the older swing a, so 1.272 lies 27.2 % of the move beyond the latest swing.
  return {a + d * 1.272, a + d * 1.414, a + d * 1.618, a + d * 2.0, a + d * 2.618};
}

std::array<double, 3> FibFan::levels(const SwingTracker& t) {
  const SwingTracker::Swing& a = t.from_newest(1);
  const SwingTracker::Swing& b = t.from_newest(0);
  // k is the time since the older swing in units of the move's duration, so k = 1 at the latest
  // swing; there a + 0.618·d equals b − 0.382·d, the 38.2 % retracement named by fan_382.
  const double k = (static_cast<double>(t.current_index()) - static_cast<double>(a.index)) /
                   (static_cast<double>(b.index) - static_cast<double>(a.index));
  const double d = b.price - a.price;
  return {a.price + 0.618 * d * k, a.price + 0.5 * d * k, a.price + 0.382 * d * k};
}

std::array<double, 3> FibArcs::levels(const SwingTracker& t) {
  const SwingTracker::Swing& a = t.from_newest(1);
  const SwingTracker::Swing& b = t.from_newest(0);
  const double k = (static_cast<double>(t.current_index()) - static_cast<double>(b.index)) /
                   (static_cast<double>(b.index) - static_cast<double>(a.index));
  // k counts time since the latest swing in move durations, and s = √(1 − k²) shrinks each radius
  // (k = 0.6 gives 0.8); the clamp pins all three arcs to the latest price once k ≥ 1.
  const double s = std::sqrt(std::max(1.0 - k * k, 0.0));
  const double d = a.price - b.price;
  return {b.price + d * 0.382 * s, b.price + d * 0.5 * s, b.price + d * 0.618 * s};
}

std::array<double, 2> FibTimeZones::levels(const SwingTracker& t) {
  const uint64_t g = t.current_index() - t.from_newest(0).index;
  // Fibonacci numbers 1, 2, 3, 5, ...: stop at the first above g.
  uint64_t fib = 1, next = 2;
  bool on_zone = false;
  // Example g = 5: fib runs 1, 2, 3, 5 (on zone), then 8, so bars_to_next is 3; g = 0 skips the
  // loop and gives 0 and 1.
  while (fib <= g) {
    if (fib == g) on_zone = true;
    const uint64_t sum = fib + next;
    fib = next;
    next = sum;
  }
  return {on_zone ? 1.0 : 0.0, static_cast<double>(fib - g)};
}

std::array<double, 4> FibProjection::levels(const SwingTracker& t) {
  const double a = t.from_newest(2).price, b = t.from_newest(1).price;
  const double n = t.from_newest(0).price;
  // a = 100, b = 150, n = 120 projects 150.9, 170, 200.9, 250.9.
  const double d = b - a;
  return {n + d * 0.618, n + d * 1.0, n + d * 1.618, n + d * 2.618};
}

std::array<double, 4> FibChannel::levels(const SwingTracker& t) {
  const SwingTracker::Swing& a = t.from_newest(2);
  const SwingTracker::Swing& b = t.from_newest(1);
  const SwingTracker::Swing& n = t.from_newest(0);
  const double ia = static_cast<double>(a.index);
  // The base line joins a and n, and w is b's vertical offset from it; a (0, 100), b (5, 130), n
  // (10, 110) at bar 12 give base 112, w 25, then 127.45, 137, 152.45.
  const double m = (n.price - a.price) / (static_cast<double>(n.index) - ia);
  const double base = a.price + m * (static_cast<double>(t.current_index()) - ia);
  const double w = b.price - (a.price + m * (static_cast<double>(b.index) - ia));
  return {base, base + 0.618 * w, base + w, base + 1.618 * w};
}

std::array<double, 2> FibConfluence::levels(const SwingTracker& t) {
  std::array<double, 3 * (kCapacity - 1)> lv{};
  size_t count = 0;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const double p = t[i].price, q = t[i + 1].price;
    lv[count++] = q + (p - q) * 0.382;
    lv[count++] = q + (p - q) * 0.5;
    lv[count++] = q + (p - q) * 0.618;
  }
  auto near = [](double x, double y) {
    // Near means within 3 % of the larger magnitude; the tiny floor keeps two zeros near each
    // other.
    return std::fabs(y - x) <= 0.03 * std::max({std::fabs(y), std::fabs(x), 2.2250738585072014e-308});
  };
  size_t best = 0, best_members = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t members = 0;
    for (size_t j = 0; j < count; ++j) members += near(lv[i], lv[j]) ? 1 : 0;
    // Every level is near itself, so each has at least one member; >= gives ties to the later
    // level.
    if (members >= best_members) {
      best_members = members;
      best = i;
    }
  }
  double sum = 0.0;
  for (size_t j = 0; j < count; ++j) {
    if (near(lv[best], lv[j])) sum += lv[j];
  }
  const double n = static_cast<double>(best_members);
  // sum uses the same near test as the count, so price is the mean of exactly the levels counted
  // in strength.
  return {sum / n, n};
}

}  // namespace ostrel
