// The cycle filters against plain recomputations of their definitions (bit
// for bit where the order of operations is followed), the first value on the
// warm-up bar, skipped closes, the validation messages and the edge cases
// that matter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

using Values = std::vector<double>;
constexpr double kPi = std::numbers::pi;

// Wraps every value as present, for the filters that publish from the first close on.
Series all(const Values& v) { return Series(v.begin(), v.end()); }

// Two-pole smoother. The first two outputs pass the close through. From index 2 on, it feeds the
// average of the last two closes into a recursion on the two previous outputs. c1 is derived as 1
// - c2 - c3, so the three weights sum to one and a constant input is held (see the EdgeCases
// test).
Values reference_super_smoother(const Values& x, double length) {
  const double r = 4.442882938158366 / length;
  const double a = std::exp(-r);
  const double c2 = 2 * a * std::cos(r);
  const double c3 = -(a * a);
  const double c1 = 1 - c2 - c3;
  Values f;
  for (size_t i = 0; i < x.size(); ++i) {
    // The parentheses fix the order of the additions. A different grouping could change the last
    // bit and break the comparisons that use tolerance 0.
    f.push_back(i < 2 ? x[i] : (c1 * ((x[i] + x[i - 1]) * 0.5) + c2 * f[i - 1]) + c3 * f[i - 2]);
  }
  return f;
}

// Second-order high-pass of the close's second difference. It starts from two zeros because that
// difference needs two earlier closes.
Values reference_highpass(const Values& x, double n) {
  const double theta = 4.442212012175967 / n;
  const double a = (std::cos(theta) + std::sin(theta) - 1) / std::cos(theta);
  Values hp;
  for (size_t i = 0; i < x.size(); ++i) {
    // Indices 0 and 1 have no x[i - 2], so they publish 0 rather than a partial difference.
    hp.push_back(i < 2 ? 0.0
                       : 2 * (1 - a) * hp[i - 1] +
                             (1 - a / 2) * (1 - a / 2) * ((x[i] - 2 * x[i - 1]) + x[i - 2]) -
                             (1 - a) * (1 - a) * hp[i - 2]);
  }
  return hp;
}

// The close minus its high-pass leaves the slow part. On the first two bars the high-pass is 0, so
// the decycler equals the close there.
Values reference_decycler(const Values& x, double n) {
  Values hp = reference_highpass(x, n);
  for (size_t i = 0; i < x.size(); ++i) hp[i] = x[i] - hp[i];
  return hp;
}

// Bandpass around period n. beta is set by the centre period and gamma by width / n, and a = gamma
// - sqrt(gamma² - 1) needs gamma ≥ 1. The first two outputs are 0 because x[i - 2] is needed.
// Callers pass 4π × bandwidth as width: {20, 0.3} gives width / n ≈ 0.188, while {3, 0.375} puts
// it at exactly π/2.
Values reference_bandpass(const Values& x, double n, double width) {
  const double beta = std::cos(2 * kPi / n);
  const double gamma = 1 / std::cos(width / n);
  const double a = gamma - std::sqrt(gamma * gamma - 1);
  Values bp;
  for (size_t i = 0; i < x.size(); ++i) {
    bp.push_back(i < 2 ? 0.0
                       : 0.5 * (1 - a) * (x[i] - x[i - 2]) + beta * (1 + a) * bp[i - 1] -
                             a * bp[i - 2]);
  }
  return bp;
}

// One-pole high-pass of the close-to-close change, starting from 0 on the first bar. With a = 1
// the feedback term vanishes and each value is half the change, which is the limit the EdgeCases
// test checks.
Values reference_one_pole(const Values& x, double a) {
  Values hp{0.0};
  for (size_t i = 1; i < x.size(); ++i) {
    hp.push_back((1 - a / 2) * (x[i] - x[i - 1]) + (1 - a) * hp[i - 1]);
  }
  return hp;
}

// Alpha for the one-pole high-pass at a given period. At period 4, theta is π/2, and numerator and
// denominator both round to tiny values instead of 0/0.
double one_pole_alpha(double period) {
  const double theta = 2 * kPi / period;
  return (std::cos(theta) + std::sin(theta) - 1) / std::cos(theta);
}

// Roofing is the one-pole high-pass at hp, then the two-pole smoother at lp.
Values reference_roofing(const Values& x, double lp, double hp) {
  return reference_super_smoother(reference_one_pole(x, one_pole_alpha(hp)), lp);
}

// a = 2 / (n + 1): for n = 20 that is 2/21. From index 3 on, the close is smoothed with weights 1,
// 2, 2, 1 over 6; before that the raw close is used. The first two cycle values come from the raw
// close, with a missing earlier close replaced by the current one. At i = 0 this gives (x0 - 2·x0
// + x0) / 4 = 0, and at i = 1 it gives (x1 - x0) / 2.
Values reference_cybernetic(const Values& x, double n) {
  const double a = 2 / (n + 1);
  Values smooth, cycle;
  for (size_t i = 0; i < x.size(); ++i) {
    smooth.push_back(i >= 3 ? (x[i] + 2 * x[i - 1] + 2 * x[i - 2] + x[i - 3]) / 6 : x[i]);
    if (i < 2) {
      const double x1 = i >= 1 ? x[i - 1] : x[i];
      cycle.push_back(((x[i] - 2 * x1) + x[i]) / 4);
    } else {
      cycle.push_back((1 - a / 2) * (1 - a / 2) *
                          ((smooth[i] - 2 * smooth[i - 1]) + smooth[i - 2]) +
                      2 * (1 - a) * cycle[i - 1] - (1 - a) * (1 - a) * cycle[i - 2]);
    }
  }
  return cycle;
}

// The first six values are a 1, 2, 1 weighted average, with missing earlier closes replaced by the
// current close. So i = 0 gives x0 and i = 1 gives (x1 + x0) / 2. From index 6 on, a second-order
// recursion with a = 2 / (n + 1) takes over, seeded by those six values.
Values reference_trendline(const Values& x, double n) {
  const double a = 2 / (n + 1);
  Values it;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i < 6) {
      const double x1 = i >= 1 ? x[i - 1] : x[i];
      const double x2 = i >= 2 ? x[i - 2] : x[i];
      it.push_back((x2 + (x[i] + 2 * x1)) / 4);
    } else {
      it.push_back((a - a * a / 4) * x[i] + (a * a / 2) * x[i - 1] -
                   (a - 0.75 * (a * a)) * x[i - 2] + 2 * (1 - a) * it[i - 1] -
                   (1 - a) * (1 - a) * it[i - 2]);
    }
  }
  return it;
}

// One-pole high-pass with its own alpha from d, then the two-pole smoother at l. Each bar divides
// the mean of the last three smoothed values by the root of their mean square. The result is
// clamped to [-1, 1], and zero power gives 0. The first two bars have no value because three
// smoothed values are needed.
Series reference_even_better_sinewave(const Values& x, double d, double l) {
  const double a = (1 - std::sin(2 * kPi / d)) / std::cos(2 * kPi / d);
  Values hp{0.0};
  for (size_t i = 1; i < x.size(); ++i) {
    hp.push_back((1 + a) / 2 * (x[i] - x[i - 1]) + a * hp[i - 1]);
  }
  const Values f = reference_super_smoother(hp, l);
  Series out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i < 2) {
      out.push_back(std::nullopt);
      continue;
    }
    const double wave = (f[i - 2] + f[i] + f[i - 1]) / 3;
    const double power = (f[i - 2] * f[i - 2] + f[i] * f[i] + f[i - 1] * f[i - 1]) / 3;
    out.push_back(power == 0 ? 0.0 : std::clamp(wave / std::sqrt(power), -1.0, 1.0));
  }
  return out;
}

// Smooths at n / 2, so n = 1 gives 0.5 rather than 0. From index n on, it averages the gap between
// the newest smoothed value and each of the n before it. Reflex first removes the straight line
// from f[t - n] to f[t]. The sum is divided by the root of an exponential mean square. The first
// value at index n is bar 21 for n = 20, which is the warm-up in FirstValueOnTheWarmUpBar.
Series reference_flex(const Values& x, size_t n, bool reflex) {
  const Values f = reference_super_smoother(x, static_cast<double>(n) / 2);
  Series out;
  double ms = 0;
  for (size_t t = 0; t < x.size(); ++t) {
    if (t < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const double slope = (f[t - n] - f[t]) / static_cast<double>(n);
    double sum = 0;
    for (size_t i = 1; i <= n; ++i) {
      sum += reflex ? (f[t] + static_cast<double>(i) * slope) - f[t - i] : f[t] - f[t - i];
    }
    sum = sum / static_cast<double>(n);
    // ms starts at 0, so the first bar's ms is 0.04 · sum². The first output is therefore sum /
    // (0.2 · |sum|) = ±5, or 0 when sum is 0.
    ms = 0.04 * (sum * sum) + 0.96 * ms;
    out.push_back(ms > 0 ? sum / std::sqrt(ms) : 0.0);
  }
  return out;
}

// Four Laguerre stages with a per-bar alpha. The alpha is the median of up to five ratios, each
// placing the latest distance from the filter within the range of the last n distances. When that
// range is zero no ratio is added and alpha keeps its value, starting at 1. With alpha = 1, b = 0
// and every stage copies the close. The output is published from bar n on: for n = 13 that is bar
// 13.
Series reference_laguerre(const Values& x, size_t n) {
  Values differences, ratios;
  double l0 = x[0], l1 = x[0], l2 = x[0], l3 = x[0], filter = 0, alpha = 1;
  Series out;
  for (size_t t = 0; t < x.size(); ++t) {
    // The first bar has no earlier filter value, so its distance is 0.
    const double d = t == 0 ? 0.0 : std::fabs(x[t] - filter);
    differences.push_back(d);
    const size_t from = differences.size() > n ? differences.size() - n : 0;
    const double hh = *std::max_element(differences.begin() + from, differences.end());
    const double ll = *std::min_element(differences.begin() + from, differences.end());
    if (hh - ll > 0) {
      ratios.push_back((d - ll) / (hh - ll));
      // Only the five newest ratios take part in the median.
      if (ratios.size() > 5) ratios.erase(ratios.begin());
      Values sorted = ratios;
      std::sort(sorted.begin(), sorted.end());
      const size_t m = sorted.size() / 2;
      // Median: the middle element for an odd count, otherwise the mean of the two middle ones.
      // For example, ratios {0.2, 0.6} give 0.4.
      alpha = sorted.size() % 2 ? sorted[m] : (sorted[m - 1] + sorted[m]) * 0.5;
    }
    const double b = 1 - alpha;
    const double n0 = alpha * x[t] + b * l0;
    const double n1 = b * l1 + (l0 - b * n0);
    const double n2 = b * l2 + (l1 - b * n1);
    const double n3 = b * l3 + (l2 - b * n2);
    l0 = n0, l1 = n1, l2 = n2, l3 = n3;
    filter = (l0 + 2 * l1 + 2 * l2 + l3) / 6;
    out.push_back(t + 1 >= n ? std::optional(filter) : std::nullopt);
  }
  return out;
}

Series reference_periodogram(const Values& x, size_t pmin, size_t pmax) {
  const Values y = reference_super_smoother(reference_one_pole(x, one_pole_alpha(pmax)), 10);
  Values power(pmax + 1, 0.0);
  double top = 0;
  Series out;
  for (size_t t = 0; t < x.size(); ++t) {
    // y[t - 2 - pmax] must exist, so values start at index pmax + 2, which is bar pmax + 3. For
    // pmax = 48 that is bar 51.
    if (t + 1 < pmax + 3) {
      out.push_back(std::nullopt);
      continue;
    }
    Values corr(pmax + 1);
    for (size_t lag = 0; lag <= pmax; ++lag) {
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (size_t k = 0; k < 3; ++k) {
        const double a = y[t - k], b = y[t - k - lag];
        sx += a, sy += b, sxx += a * a, syy += b * b, sxy += a * b;
      }
      const double den = (3 * sxx - sx * sx) * (3 * syy - sy * sy);
      // A flat window has a zero variance product; its correlation is taken as 0 instead of
      // dividing by zero.
      corr[lag] = den > 0 ? (3 * sxy - sx * sy) / std::sqrt(den) : 0;
    }
    // The peak decays by 0.995 per bar, so an old peak stops dominating the normalisation.
    top = 0.995 * top;
    for (size_t p = pmin; p <= pmax; ++p) {
      double c = 0, s = 0;
      for (size_t lag = 3; lag <= pmax; ++lag) {
        const double angle = 2 * kPi * static_cast<double>(lag) / static_cast<double>(p);
        c += corr[lag] * std::cos(angle);
        s += corr[lag] * std::sin(angle);
      }
      const double e = c * c + s * s;
      // e is squared before smoothing, so strong periods stand out further from weak ones.
      power[p] = e * (0.2 * e) + 0.8 * power[p];
      if (power[p] > top) top = power[p];
    }
    // With no power at all (a constant close), the answer stays at pmin. The EdgeCases test checks
    // 9 for {9, 20}.
    double value = static_cast<double>(pmin);
    if (top > 0) {
      double sw = 0, swp = 0;
      for (size_t p = pmin; p <= pmax; ++p) {
        const double w = power[p] / top;
        if (w >= 0.5) sw += w, swp += w * static_cast<double>(p);
      }
      if (sw > 0) {
        // Clamping keeps the weighted mean inside [pmin, pmax].
        value = std::clamp(swp / sw, static_cast<double>(pmin), static_cast<double>(pmax));
      }
    }
    out.push_back(value);
  }
  return out;
}

// Bandpass at period n with a fixed width, then the mean of its last 2n values. The second
// parameter does not enter this recomputation. The first value comes at bar max(2n, 50): 50 for n
// = 20 and n = 25, and 80 for n = 40.
Series reference_emd(const Values& x, size_t n) {
  const Values bp = reference_bandpass(x, static_cast<double>(n), 1.2566370614359172);
  Series out;
  for (size_t t = 0; t < x.size(); ++t) {
    if (t + 1 < std::max<size_t>(2 * n, 50)) {
      out.push_back(std::nullopt);
      continue;
    }
    double sum = 0;
    // The window runs from t + 1 - 2n to t, exactly 2n values, which exist once t + 1 ≥ 2n.
    for (size_t i = t + 1 - 2 * n; i <= t; ++i) sum += bp[i];
    out.push_back(sum / static_cast<double>(2 * n));
  }
  return out;
}

// The Hilbert cycle measurement, kept as plain histories (newest last).
struct HilbertReference {
  // True from index 21 (bar 22) on: smooth starts at index 3, det fills 7 at index 15, and q1
  // fills 7 at index 21.
  std::vector<bool> complete;    // per bar: the measurement ran to its end
  Values i1, q1, smooth_period;  // per bar, as of that bar
  // A snapshot per bar, so that the phase of bar t sees only the smooth values known at t.
  std::vector<Values> smooth;    // per bar: the smooth values so far
};

// h combines every second value back from the newest (k, k-2, k-4, k-6), so it needs seven
// entries. Each stage waits for seven values of the one before. i1 is det delayed by three
// entries, set alongside q1.
HilbertReference reference_hilbert(const Values& x) {
  const auto h = [](const Values& r) {
    const size_t k = r.size() - 1;
    return 0.0962 * r[k] + 0.5769 * r[k - 2] - 0.5769 * r[k - 4] - 0.0962 * r[k - 6];
  };
  Values smooth, det, q1, i1;
  double i2 = 0, q2 = 0, re = 0, im = 0, period = 0, sp = 0;
  HilbertReference out;
  for (size_t t = 0; t < x.size(); ++t) {
    bool complete = false;
    if (t >= 3) smooth.push_back((4 * x[t] + 3 * x[t - 1] + 2 * x[t - 2] + x[t - 3]) / 10);
    if (smooth.size() >= 7) {
      // Uses the period of the previous bar, clamped to 6..50. At the start period is 0, so the
      // first adjustment is 0.075 · 6 + 0.54 = 0.99.
      const double adj = 0.075 * std::clamp(period, 6.0, 50.0) + 0.54;
      det.push_back(h(smooth) * adj);
      if (det.size() >= 7) {
        q1.push_back(h(det) * adj);
        i1.push_back(det[det.size() - 4]);
      }
      if (q1.size() >= 7) {
        const double ji = h(i1) * adj, jq = h(q1) * adj;
        const double i2p = i2, q2p = q2;
        i2 = 0.2 * (i1.back() - jq) + 0.8 * i2p;
        q2 = 0.2 * (q1.back() + ji) + 0.8 * q2p;
        re = 0.2 * (i2 * i2p + q2 * q2p) + 0.8 * re;
        im = 0.2 * (i2 * q2p - q2 * i2p) + 0.8 * im;
        double q = period;
        // The angle is taken only when both parts are clearly non-zero; otherwise q keeps the
        // previous period.
        if (std::fabs(im) > 2.220446049250313e-16 && std::fabs(re) > 2.220446049250313e-16) {
          q = 2 * kPi / std::atan2(im, re);
        }
        // The change is limited to between 0.67 and 1.5 times the previous period, then clamped to
        // 6..50. On the first complete bar period is 0, so q becomes 0 and is clamped to 6, giving
        // period = 0.2 · 6 = 1.2 and sp ≈ 0.396.
        q = std::min(q, 1.5 * period);
        q = std::max(q, 0.67 * period);
        q = std::clamp(q, 6.0, 50.0);
        period = 0.2 * q + 0.8 * period;
        sp = 0.33 * period + 0.67 * sp;
        complete = true;
      }
    }
    out.complete.push_back(complete);
    out.i1.push_back(i1.empty() ? 0 : i1.back());
    out.q1.push_back(q1.empty() ? 0 : q1.back());
    out.smooth_period.push_back(sp);
    out.smooth.push_back(smooth);
  }
  return out;
}

// The phase of the last smooth values over one smoothed period, and the count
// of terms it was taken over.
std::pair<double, size_t> reference_phase(const Values& smooth, double sp) {
  // The sum runs over at most the 50 newest smooth values and over m terms, where m is sp rounded
  // half up. m is 1 when that rounds to 0 and is capped by what is held: sp = 20.4 gives 20 terms.
  const size_t held = std::min<size_t>(smooth.size(), 50);
  const size_t d = static_cast<size_t>(sp + 0.5);
  size_t m = d == 0 ? 1 : std::min(d, held);
  double real = 0, imag = 0;
  for (size_t i = 0; i < m; ++i) {
    const double s = smooth[smooth.size() - 1 - i];
    real += std::sin(2 * kPi * static_cast<double>(i) / static_cast<double>(m)) * s;
    imag += std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(m)) * s;
  }
  // When the imaginary sum is too small to divide by, the sign of the real sum picks 0 or 180
  // instead.
  double phase = std::fabs(imag) > 0.001 ? std::atan(real / imag) * 57.29577951308232 + 90
                 : real < 0              ? 0.0
                                         : 180.0;
  // A lag term of 360 / sp is added. Then a negative imaginary sum moves the phase by 180, and
  // anything past 315 wraps down by 360.
  phase += 360 / sp;
  if (imag < 0) phase += 180;
  if (phase > 315) phase -= 360;
  return {phase, m};
}

struct HilbertSeries {
  Series dominant, adaptive, inphase, quadrature, phase, sine, trend;
};

// Phase and trend keep their last values on bars where the measurement did not complete. The
// dominant, adaptive, phase, sine and trend series are hidden until bar 50. Inphase and quadrature
// appear from the first complete bar.
HilbertSeries reference_hilbert_members(const Values& x) {
  const HilbertReference hr = reference_hilbert(x);
  HilbertSeries out;
  double previous_phase = 0, previous_sine = 0, previous_lead = 0, days = 0;
  double a1 = 0, a2 = 0, a3 = 0, trend = 0, phase = 0;
  for (size_t t = 0; t < x.size(); ++t) {
    const double sp = hr.smooth_period[t];
    if (hr.complete[t]) {
      out.inphase.push_back(hr.i1[t]);
      out.quadrature.push_back(hr.q1[t]);
      const auto [p, m] = reference_phase(hr.smooth[t], sp);
      phase = p;
      const double sine = std::sin(phase * kPi / 180), lead = std::sin((phase + 45) * kPi / 180);
      double sum = 0;
      // m ≤ smooth.size() = t - 2, so every index t - i stays at 3 or more.
      for (size_t i = 0; i < m; ++i) sum += x[t - i];
      const double average = sum / static_cast<double>(m);
      // Weights 4, 3, 2, 1 over this average and the three before; entries not yet seen count as
      // 0.
      const double trendline = (4 * average + 3 * a1 + 2 * a2 + a3) / 10;
      a3 = a2, a2 = a1, a1 = average;
      trend = 1;
      // A crossing of the sine and its 45-degree lead in either direction restarts the trend count
      // at zero.
      if ((sine > lead && previous_sine <= previous_lead) ||
          (sine < lead && previous_sine >= previous_lead)) {
        trend = 0, days = 0;
      }
      days += 1;
      const double advance = phase - previous_phase;
      if ((sp != 0 && 241.2 / sp < advance && advance < 540 / sp) || days < 0.5 * sp) trend = 0;
      const double smooth = hr.smooth[t].back();
      if (trendline != 0 && std::fabs((smooth - trendline) / trendline) >= 0.015) trend = 1;
      previous_phase = phase, previous_sine = sine, previous_lead = lead;
    } else {
      out.inphase.push_back(std::nullopt);
      out.quadrature.push_back(std::nullopt);
    }
    const bool warm = t + 1 >= 50;
    const auto gate = [&](double v) { return warm ? std::optional(v) : std::nullopt; };
    out.dominant.push_back(gate(sp));
    // Half the smoothed period, rounded and clamped to 3..25: sp = 17.3 gives round(8.65) = 9.
    out.adaptive.push_back(gate(std::clamp(std::round(sp * 0.5), 3.0, 25.0)));
    out.phase.push_back(gate(phase));
    out.sine.push_back(gate(std::sin(phase * 0.017453292519943295)));
    out.trend.push_back(gate(trend));
  }
  return out;
}

struct Case {
  std::string type;
  std::vector<double> params;
  Series expected;
  double tolerance = 0.0;  // relative; 0 is bit for bit
};

// The oscillator case is the decycler at 10 minus the decycler at 30, taken index by index.
std::vector<Case> reference_cases(const Values& x) {
  const HilbertSeries hilbert = reference_hilbert_members(x);
  Values oscillator = reference_decycler(x, 10);
  const Values slow = reference_decycler(x, 30);
  for (size_t i = 0; i < x.size(); ++i) oscillator[i] -= slow[i];
  // The default tolerance 0 compares bit for bit. Only the EmpiricalModeDecomposition cases allow
  // a relative 1e-12.
  return {
      {"SuperSmoother", {10}, all(reference_super_smoother(x, 10))},
      {"SuperSmoother", {1}, all(reference_super_smoother(x, 1))},
      {"HighpassFilter", {48}, all(reference_highpass(x, 48))},
      {"HighpassFilter", {2}, all(reference_highpass(x, 2))},
      {"Decycler", {60}, all(reference_decycler(x, 60))},
      {"DecyclerOscillator", {10, 30}, all(oscillator)},
      {"BandpassFilter", {20, 0.3}, all(reference_bandpass(x, 20, 4 * kPi * 0.3))},
      {"BandpassFilter", {3, 0.375}, all(reference_bandpass(x, 3, 4 * kPi * 0.375))},
      {"RoofingFilter", {10, 48}, all(reference_roofing(x, 10, 48))},
      {"RoofingFilter", {3, 5}, all(reference_roofing(x, 3, 5))},
      {"CyberneticCycle", {20}, all(reference_cybernetic(x, 20))},
      {"InstantaneousTrendline", {20}, all(reference_trendline(x, 20))},
      {"EvenBetterSinewave", {40, 10}, reference_even_better_sinewave(x, 40, 10)},
      {"Trendflex", {20}, reference_flex(x, 20, false)},
      {"Reflex", {20}, reference_flex(x, 20, true)},
      {"Trendflex", {1}, reference_flex(x, 1, false)},
      {"Reflex", {3}, reference_flex(x, 3, true)},
      {"AdaptiveLaguerreFilter", {7}, reference_laguerre(x, 7)},
      {"AutocorrelationPeriodogram", {8, 48}, reference_periodogram(x, 8, 48)},
      // Beyond 65536 (period, lag) pairs the angles are computed per bar.
      {"AutocorrelationPeriodogram", {4, 260}, reference_periodogram(x, 4, 260)},
      {"EmpiricalModeDecomposition", {20, 0.5}, reference_emd(x, 20), 1e-12},
      {"EmpiricalModeDecomposition", {10, 1}, reference_emd(x, 10), 1e-12},
      {"HilbertDominantCycle", {}, hilbert.dominant},
      {"AdaptiveCycle", {}, hilbert.adaptive},
      {"HtPhasor", {}, hilbert.inphase},
      {"HtDcPhase", {}, hilbert.phase},
      {"SineWave", {}, hilbert.sine},
      {"HtTrendMode", {}, hilbert.trend},
  };
}

TEST(CycleFilters, MatchTheirDefinitions) {
  // A random walk with a 20-bar swing, so that the cycle measures see a cycle.
  Values x = random_closes(320, 3);
  // The sine adds a 20-bar swing of amplitude 4.
  for (size_t i = 0; i < x.size(); ++i) x[i] += 4 * std::sin(2 * kPi * static_cast<double>(i) / 20);
  for (const Case& c : reference_cases(x)) {
    // The trace shows the first parameter, or 0 for the parameterless Hilbert types.
    SCOPED_TRACE(c.type + " " + std::to_string(c.params.empty() ? 0 : c.params[0]));
    expect_series_near(run_closes(*make(c.type, c.params), x), c.expected, c.tolerance);
  }
}

// The published value is the inphase output, and no outputs are listed on bars without a value.
TEST(CycleFilters, HtPhasorPublishesInphaseAndQuadrature) {
  const Values x = random_closes(80, 9);
  const HilbertSeries hilbert = reference_hilbert_members(x);
  auto phasor = make("HtPhasor", {});
  for (size_t i = 0; i < x.size(); ++i) {
    const auto v = update(*phasor, close_only(x[i]));
    const auto outputs = phasor->outputs();
    if (!v) {
      EXPECT_TRUE(outputs.empty()) << i;
      continue;
    }
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].name, "inphase");
    EXPECT_EQ(outputs[1].name, "quadrature");
    EXPECT_EQ(outputs[0].value, *v);
    // The quadrature must equal the recomputation bit for bit on every published bar.
    EXPECT_EQ(outputs[1].value, *hilbert.quadrature[i]) << i;
  }
}

TEST(CycleFilters, FirstValueOnTheWarmUpBar) {
  struct WarmUp {
    const char* type;
    std::vector<double> params;
    uint64_t warmup;  // also the bar (counted from 1) of the first value
  };
  const std::vector<WarmUp> cases = {
      {"SuperSmoother", {10}, 1},
      {"HighpassFilter", {10}, 1},
      {"Decycler", {10}, 1},
      {"DecyclerOscillator", {10, 20}, 1},
      {"RoofingFilter", {10, 48}, 1},
      {"BandpassFilter", {20, 0.3}, 1},
      {"CyberneticCycle", {10}, 1},
      {"InstantaneousTrendline", {10}, 1},
      {"AdaptiveLaguerreFilter", {13}, 13},
      {"AutocorrelationPeriodogram", {8, 48}, 51},
      {"EvenBetterSinewave", {40, 10}, 3},
      {"Reflex", {20}, 21},
      {"Trendflex", {7}, 8},
      {"EmpiricalModeDecomposition", {20, 0.1}, 50},
      {"EmpiricalModeDecomposition", {25, 0.1}, 50},
      {"EmpiricalModeDecomposition", {40, 0.1}, 80},
      {"AdaptiveCycle", {}, 50},
      {"HilbertDominantCycle", {}, 50},
      {"HtDcPhase", {}, 50},
      {"HtTrendMode", {}, 50},
      {"SineWave", {}, 50},
      {"HtPhasor", {}, 22},
  };
  const Values x = random_closes(120, 4);
  for (const WarmUp& c : cases) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    // The declared warm-up and the bar of the first value are checked separately, so each must
    // match the table.
    EXPECT_EQ(ind->warmup_period(), c.warmup);
    EXPECT_EQ(first_value_bar(run_closes(*ind, x)), c.warmup);
  }
}

TEST(CycleFilters, SkippedClosesLeaveNoTrace) {
  const Values closes = random_closes(200, 6);
  const std::vector<Candle> clean = close_candles(closes);
  // Every 13th bar from index 5 on is replaced: odd indices (5, 31, …) get a NaN close and even
  // ones (18, 44, …) get minus infinity.
  const HoledCandles holed = with_holes(clean, [](size_t i) -> std::optional<Candle> {
    if (i % 13 != 5) return std::nullopt;
    return close_only(i % 2 ? NAN : -INFINITY);
  });
  for (const Case& c : reference_cases(closes)) {
    SCOPED_TRACE(c.type);
    expect_holes_leave_no_trace(c.type, c.params, clean, holed, false);
  }
}

TEST(CycleFilters, EdgeCases) {
  // SuperSmoother passes the first two closes and holds a constant series
  // (c1 + c2 + c3 = 1, up to rounding).
  const Series smooth = run_closes(*make("SuperSmoother", {10}), {5, 7, 6, 6, 6});
  EXPECT_EQ(smooth[0], 5.0);
  EXPECT_EQ(smooth[1], 7.0);
  for (const auto& v : run_closes(*make("SuperSmoother", {10}), Values(200, 42.0))) {
    EXPECT_NEAR(*v, 42.0, 1e-12);
  }
  // Over a constant close the periodogram sees no power and answers its
  // minimum period from bar max_period + 3 on.
  const Series flat = run_closes(*make("AutocorrelationPeriodogram", {9, 20}), Values(40, 10.0));
  // Index 21 is bar 22, one bar short of max_period + 3 = 23.
  EXPECT_FALSE(flat[21]);
  for (size_t i = 22; i < flat.size(); ++i) EXPECT_EQ(flat[i], 9.0) << i;
  // At high-pass length 4 the angle is π/2, where α's formula is 0/0: its
  // limit 1 makes the high-pass half the close-to-close change.
  const Values x = random_closes(60, 8);
  // The reference passes alpha 1.0 directly, the limit of the formula at period 4.
  expect_series_near(run_closes(*make("RoofingFilter", {2, 4}), x),
                     all(reference_super_smoother(reference_one_pole(x, 1.0), 2)), 0.0);
  // A length of 1 halves to 0.5, not to 0: values stay finite.
  for (const char* type : {"Trendflex", "Reflex"}) {
    for (const auto& v : run_closes(*make(type, {1}), x)) {
      if (v) EXPECT_TRUE(std::isfinite(*v)) << type;
    }
  }
  // The stability bounds keep the filters finite over a long run.
  const Values long_run = random_closes(5000, 2);
  for (const auto& [type, params] : std::vector<std::pair<const char*, std::vector<double>>>{
           {"HighpassFilter", {2}}, {"Decycler", {2}}, {"DecyclerOscillator", {2, 3}}}) {
    const Series s = run_closes(*make(type, params), long_run);
    // Period 2 is the smallest these filters accept, and the run is 5000 bars long.
    EXPECT_LT(std::fabs(*s.back()), 1e3) << type;
  }
  // A period of MAX_PERIOD costs nothing before it fills.
  auto wide = make("AutocorrelationPeriodogram", {4, 16777216});
  // The warm-up is max_period + 3, as for the recomputation: 16777216 + 3.
  EXPECT_EQ(wide->warmup_period(), 16777219u);
  // The 60 closes are far short of that warm-up, so no value appears.
  for (const auto& v : run_closes(*wide, x)) EXPECT_FALSE(v);
}

TEST(CycleFilters, Validation) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string periodogram =
      "invalid period: autocorrelation periodogram needs AvgLength < min_period < max_period";
  const std::string roofing = "invalid period: lp_period must be strictly less than hp_period";
  const std::string bandwidth = "invalid parameter: bandpass bandwidth must be in (0, 1)";
  // An empty message means the build succeeds. 16777216 is accepted where one more is refused. For
  // the periodogram, a min_period of 3 is refused and 4 accepted. A max_period of 10 gets the
  // roofing message, matching the smoother length 10 used by its recomputation.
  expect_build_answers({
      {"SuperSmoother", {16777217}, max_period},
      {"SuperSmoother", {16777216}, ""},
      {"HighpassFilter", {1}, "invalid period: high-pass period must be at least 2"},
      {"HighpassFilter", {16777217}, max_period},
      {"Decycler", {1}, "invalid period: decycler period must be at least 2"},
      {"DecyclerOscillator",
       {20, 20},
       "invalid period: fast period must be strictly less than slow period"},
      {"DecyclerOscillator", {1, 20}, "invalid period: fast period must be at least 2"},
      {"DecyclerOscillator", {2, 16777217}, max_period},
      {"RoofingFilter", {48, 10}, roofing},
      {"RoofingFilter", {10, 10}, roofing},
      {"RoofingFilter", {10, 16777217}, max_period},
      {"BandpassFilter", {20, 1}, bandwidth},
      {"BandpassFilter", {20, 0}, bandwidth},
      {"BandpassFilter", {16777217, 0.5}, max_period},
      {"BandpassFilter",
       {3, 0.5},
       "invalid period: bandpass period must be at least 8 times the bandwidth"},
      {"BandpassFilter", {4, 0.5}, ""},
      {"EmpiricalModeDecomposition", {20, 0}, "invalid period: fraction must be in (0, 1]"},
      {"EmpiricalModeDecomposition", {20, 1.5}, "invalid period: fraction must be in (0, 1]"},
      {"EmpiricalModeDecomposition", {20, 1}, ""},
      {"AutocorrelationPeriodogram", {0, 48}, "parameter #0 must be a positive integer, got 0"},
      {"AutocorrelationPeriodogram", {3, 48}, periodogram},
      {"AutocorrelationPeriodogram", {48, 48}, periodogram},
      {"AutocorrelationPeriodogram", {8, 10}, roofing},
      {"AutocorrelationPeriodogram", {3, 1e300}, periodogram},
      {"AutocorrelationPeriodogram", {8, 16777217}, max_period},
      {"AutocorrelationPeriodogram", {8, 1e300}, max_period},
      {"AutocorrelationPeriodogram", {4, 11}, ""},
      {"EvenBetterSinewave", {0, 10}, "parameter #0 must be a positive integer, got 0"},
      {"EvenBetterSinewave", {40, 16777217}, max_period},
      {"Trendflex", {16777217}, max_period},
      {"Reflex", {16777217}, max_period},
      {"AdaptiveLaguerreFilter", {16777217}, max_period},
      {"CyberneticCycle", {16777217}, max_period},
      {"InstantaneousTrendline", {16777217}, max_period},
  });
}

}  // namespace
}  // namespace ostrel::testing
