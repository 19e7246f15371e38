// The regression models (Cointegration, GrangerCausality,
// HasbrouckInformationShare) against least squares recomputed in long double
// from their stated designs, the Kalman filter against its matrix form,
// the lead-lag search against plain correlations, and their fixed answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "indicators/pair_models/granger_causality.hpp"
#include "pair_models/pair_models_testing.hpp"

namespace ostrel::testing::pair_models {
namespace {

using Real = long double;
using Matrix = std::vector<std::vector<Real>>;

// Solves a·x = b by Gauss-Jordan with partial pivoting, in long double.
std::vector<Real> solve(Matrix a, std::vector<Real> b) {
  // Each column c takes as pivot the row at or below c with the largest magnitude, then clears
  // column c from every other row, both above and below. The matrix ends diagonal, and no back
  // substitution is needed. a must be k×k with k = b.size().
  const size_t k = b.size();
  for (size_t c = 0; c < k; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < k; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    }
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (size_t r = 0; r < k; ++r) {
      if (r == c) continue;
      const Real f = a[r][c] / a[c][c];
      for (size_t j = 0; j < k; ++j) a[r][j] -= f * a[c][j];
      b[r] -= f * b[c];
    }
  }
  std::vector<Real> x(k);
  // For example, with a = {{0,1},{1,0}} and b = {2,3}, column 0 swaps in row 1, giving the
  // identity and b = {3,2}, so x = {3,2}.
  for (size_t i = 0; i < k; ++i) x[i] = b[i] / a[i][i];
  return x;
}

// Holds the coefficients, the sum of squared residuals, and one entry of the inverse, which later
// scales the first coefficient's standard error.
struct Fit {
  std::vector<Real> beta;
  Real ssr;
  Real inverse00;  // (X'X)⁻¹ at (0, 0)
};

// Forms X'X and X'y from rows, which must be non-empty and all of length rows[0].size(). It solves
// for beta and sums the squared residuals. Solving X'X·v = e0 gives the first column of the
// inverse, so v[0] is its (0, 0) entry.
Fit least_squares(const std::vector<std::vector<Real>>& rows, const std::vector<Real>& ys) {
  const size_t k = rows[0].size();
  Matrix xtx(k, std::vector<Real>(k, 0));
  std::vector<Real> xty(k, 0);
  for (size_t t = 0; t < rows.size(); ++t) {
    for (size_t i = 0; i < k; ++i) {
      for (size_t j = 0; j < k; ++j) xtx[i][j] += rows[t][i] * rows[t][j];
      xty[i] += rows[t][i] * ys[t];
    }
  }
  Fit f;
  f.beta = solve(xtx, xty);
  f.ssr = 0;
  for (size_t t = 0; t < rows.size(); ++t) {
    Real fit = 0;
    for (size_t j = 0; j < k; ++j) fit += rows[t][j] * f.beta[j];
    f.ssr += (ys[t] - fit) * (ys[t] - fit);
  }
  std::vector<Real> unit(k, 0);
  unit[0] = 1;
  f.inverse00 = solve(xtx, unit)[0];
  return f;
}

// Each observation t ≥ lag regresses x[t] on a constant and x's lag own lags (restricted). The
// unrestricted fit also adds y's lag lags. The F statistic uses the two residual sums with dof =
// observations − (2·lag + 1). For example, 30 bars with lag 2 give 28 observations and dof 23.
double granger(const std::vector<double>& x, const std::vector<double>& y, size_t lag) {
  std::vector<std::vector<Real>> restricted, unrestricted;
  std::vector<Real> dep;
  for (size_t t = lag; t < x.size(); ++t) {
    std::vector<Real> row{1};
    for (size_t j = 1; j <= lag; ++j) row.push_back(x[t - j]);
    restricted.push_back(row);
    for (size_t j = 1; j <= lag; ++j) row.push_back(y[t - j]);
    unrestricted.push_back(row);
    dep.push_back(x[t]);
  }
  const Real r = least_squares(restricted, dep).ssr;
  const Real u = least_squares(unrestricted, dep).ssr;
  const Real dof = static_cast<Real>(dep.size() - (2 * lag + 1));
  // A restricted fit that rounds below the unrestricted one would make F negative, so F is floored
  // at 0.
  return static_cast<double>(std::max<Real>(((r - u) / lag) / (u / dof), 0));
}

struct CointegrationValues {
  double beta, spread, adf;
};

// Regresses x on y with an intercept over the window, and the last residual is the spread. The
// residuals then enter an intercept-free Dickey-Fuller fit of Δe_t on e_(t−1) and p lagged
// differences. The value returned is the t statistic of the e_(t−1) coefficient.
CointegrationValues cointegration(const std::vector<double>& x, const std::vector<double>& y,
                                  size_t p) {
  const size_t n = x.size();
  Real mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
  mx /= n, my /= n;
  Real sxy = 0, syy = 0;
  for (size_t i = 0; i < n; ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    syy += (y[i] - my) * (y[i] - my);
  }
  const Real beta = sxy / syy, a = mx - beta * my;
  std::vector<Real> e;
  for (size_t i = 0; i < n; ++i) e.push_back(x[i] - (a + beta * y[i]));
  std::vector<std::vector<Real>> rows;
  std::vector<Real> dep;
  // The loop starts at p + 1 so that e[t − p − 1] exists. For example, n = 40 and p = 2 give 37
  // rows.
  for (size_t t = p + 1; t < n; ++t) {
    std::vector<Real> row{e[t - 1]};
    for (size_t j = 1; j <= p; ++j) row.push_back(e[t - j] - e[t - j - 1]);
    rows.push_back(row);
    dep.push_back(e[t] - e[t - 1]);
  }
  const Fit f = least_squares(rows, dep);
  // The variance of the first coefficient is the residual variance on rows − (p + 1) degrees of
  // freedom times the (0, 0) entry of (X'X)⁻¹. With 37 rows and p = 2, that divisor is 34.
  const Real s2 = f.ssr / static_cast<Real>(rows.size() - (p + 1)) * f.inverse00;
  return {static_cast<double>(beta), static_cast<double>(e.back()),
          static_cast<double>(f.beta[0] / std::sqrt(s2))};
}

// For each t ≥ 2, Δx_t and Δy_t are regressed on a constant, the gap x_(t−1) − y_(t−1), and both
// lagged changes. The window is therefore two bars longer than the rows. ax and ay, the gap
// coefficients, give the common-factor weights (ay, −ax), and v is that factor's variance under
// the residual covariance.
double information_share(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<std::vector<Real>> rows;
  std::vector<Real> dx, dy;
  for (size_t t = 2; t < x.size(); ++t) {
    rows.push_back({1, static_cast<Real>(x[t - 1]) - y[t - 1],
                    static_cast<Real>(x[t - 1]) - x[t - 2],
                    static_cast<Real>(y[t - 1]) - y[t - 2]});
    dx.push_back(static_cast<Real>(x[t]) - x[t - 1]);
    dy.push_back(static_cast<Real>(y[t]) - y[t - 1]);
  }
  const Fit fx = least_squares(rows, dx), fy = least_squares(rows, dy);
  // The residual covariances divide by the row count, with no degrees-of-freedom correction.
  const Real n = rows.size();
  Real sxx = 0, syy = 0, sxy = 0;
  for (size_t t = 0; t < rows.size(); ++t) {
    Real ex = dx[t], ey = dy[t];
    for (size_t j = 0; j < 4; ++j) ex -= rows[t][j] * fx.beta[j], ey -= rows[t][j] * fy.beta[j];
    sxx += ex * ex, syy += ey * ey, sxy += ex * ey;
  }
  sxx /= n, syy /= n, sxy /= n;
  const Real ax = fx.beta[1], ay = fy.beta[1];
  const Real v = ax * ax * syy + ay * ay * sxx - 2 * ax * ay * sxy;
  const Real sx = std::sqrt(sxx), sy = std::sqrt(syy);
  // hi is x's share when x's residual is factored first. lo is one minus y's share when y's
  // residual is factored first. The answer is their midpoint, with each share kept at most 1.
  const Real hi = std::min<Real>((ay * sx - ax * sxy / sx) * (ay * sx - ax * sxy / sx) / v, 1);
  const Real lo_term = ay * sxy / sy - ax * sy;
  const Real lo = std::clamp<Real>(1 - lo_term * lo_term / v, 0, 1);
  return static_cast<double>((hi + lo) / 2);
}

TEST(PairRegressions, MatchLeastSquaresRecomputed) {
  const PairSeries p = random_pairs(160, 3);
  // Windows of price levels whose lags are nearly collinear: the normal
  // equations in double keep about eight digits of the long double fit.
  for (const auto& [n, lag] : {std::pair{30, 2}, std::pair{12, 1}}) {
    auto g = make("GrangerCausality", {double(n), double(lag)});
    expect_series_near(run_pairs(*g, p.x, p.y),
                       over_pair_windows(p, n, [&](const auto& wx, const auto& wy) {
                         return granger(wx, wy, lag);
                       }),
                       1e-6);
  }
  for (const auto& [n, lag] : {std::pair{40, 2}, std::pair{6, 1}}) {
    auto c = make("Cointegration", {double(n), double(lag)});
    for (size_t i = 0; i < p.x.size(); ++i) {
      const auto v = update_pair(*c, p.x[i], p.y[i]);
      // Cointegration gives its first value on bar n, when the window is full.
      ASSERT_EQ(v.has_value(), i + 1 >= static_cast<size_t>(n));
      if (!v) continue;
      const std::vector<double> wx(p.x.begin() + (i + 1 - n), p.x.begin() + i + 1);
      const std::vector<double> wy(p.y.begin() + (i + 1 - n), p.y.begin() + i + 1);
      const CointegrationValues expected = cointegration(wx, wy, lag);
      const auto out = c->outputs();
      ASSERT_EQ(out.size(), 3u);
      EXPECT_EQ(out[0].name, "hedge_ratio");
      EXPECT_EQ(out[1].name, "spread");
      EXPECT_EQ(out[2].name, "adf_stat");
      EXPECT_EQ(out[0].value, *v);
      ASSERT_NEAR(out[0].value, expected.beta, 1e-10) << "bar " << i;
      ASSERT_NEAR(out[1].value, expected.spread, 1e-9) << "bar " << i;
      // The tolerance is relative once |adf| exceeds 1.
      ASSERT_NEAR(out[2].value, expected.adf, 1e-8 * std::max(1.0, std::fabs(expected.adf)))
          << "bar " << i;
    }
  }
  // Windows are n + 2 bars because each row reads two earlier bars.
  for (const int n : {6, 20}) {
    auto h = make("HasbrouckInformationShare", {double(n)});
    expect_series_near(run_pairs(*h, p.x, p.y),
                       over_pair_windows(p, n + 2,
                                         [&](const auto& wx, const auto& wy) {
                                           return information_share(wx, wy);
                                         }),
                       1e-8);
  }
}

TEST(PairRegressions, SingularFitsGiveFixedAnswers) {
  const PairSeries p = random_pairs(60, 9);
  // A constant traded instrument: the restricted Granger fit is singular.
  auto g = make("GrangerCausality", {20, 2});
  std::optional<double> last;
  // With x fixed at 100, the constant and x's own lags are identical columns, so the restricted
  // normal equations are singular.
  for (size_t i = 0; i < p.y.size(); ++i) last = update_pair(*g, 100.0, p.y[i]);
  EXPECT_EQ(last, 0.0);
  // Both fits exact (0/0): the NaN F is 0; an exact unrestricted fit alone
  // leaves an infinite F.
  EXPECT_EQ(GrangerCausality::statistic(0.0, 0.0, 2, 10), 0.0);
  // The arguments read as (restricted, unrestricted, lag, dof). A restricted sum below the
  // unrestricted one gives a negative F, answered as 0.
  EXPECT_EQ(GrangerCausality::statistic(-1e-30, 1.0, 2, 10), 0.0);
  EXPECT_EQ(GrangerCausality::statistic(3.0, 0.0, 2, 10), INFINITY);
  // For example, ((3 − 1)/2)/(1/10) = 10.
  EXPECT_EQ(GrangerCausality::statistic(3.0, 1.0, 2, 10), 10.0);

  // A constant reference: hedge ratio 0, spread x − mean x; its residuals
  // still vary, so the Dickey-Fuller fit stands.
  auto c = make("Cointegration", {20, 1});
  // A reference held at 50 has zero variance, which leaves the hedge ratio at 0.
  double sum = 0.0;
  for (size_t i = 0; i < 20; ++i) {
    last = update_pair(*c, p.x[i], 50.0);
    sum += p.x[i];
  }
  EXPECT_EQ(last, 0.0);
  EXPECT_NEAR(c->outputs()[1].value, p.x[19] - sum / 20.0, 1e-12);
  // Both instruments constant: the residuals are all 0 and adf_stat is 0.
  auto flat = make("Cointegration", {10, 2});
  // Constant x and y leave every residual and every difference at 0.
  for (int i = 0; i < 10; ++i) last = update_pair(*flat, 3.0, 50.0);
  EXPECT_EQ(last, 0.0);
  EXPECT_EQ(flat->outputs()[1].value, 0.0);
  EXPECT_EQ(flat->outputs()[2].value, 0.0);

  // No movement at all: the error-correction fit is singular.
  auto h = make("HasbrouckInformationShare", {6});
  // With no changes and a constant gap, the fixed answer is 0.5.
  for (int i = 0; i < 10; ++i) last = update_pair(*h, 3.0, 5.0);
  EXPECT_EQ(last, 0.5);
}

TEST(PairRegressions, KalmanFilterFollowsItsMatrixForm) {
  const PairSeries p = random_pairs(200, 4);
  const double delta = 1e-4, ve = 1e-3;
  auto k = make("KalmanHedgeRatio", {delta, ve});
  // State θ = (β, α), P = 0; per bar P += Vw·I (from the second bar),
  // K = P Hᵀ / (H P Hᵀ + Ve), θ += K e, P = (I − K H) P.
  Real beta = 0, alpha = 0, P[2][2] = {{0, 0}, {0, 0}};
  // The process noise added to each diagonal entry is Vw = delta / (1 − delta).
  const Real vw = delta / (1 - delta);
  for (size_t i = 0; i < p.x.size(); ++i) {
    const Real y = p.y[i];
    // The prediction error uses the state from before this bar's update, and this is the error
    // expected in out[2].
    const Real e = p.x[i] - (beta * y + alpha);
    // Skipping the noise on the first bar keeps P at 0, so K = 0 and β stays 0. This is why bar 0
    // must answer exactly 0.
    if (i > 0) P[0][0] += vw, P[1][1] += vw;
    const Real ph[2] = {P[0][0] * y + P[0][1], P[1][0] * y + P[1][1]};
    const Real s = y * ph[0] + ph[1] + ve;
    const Real K[2] = {ph[0] / s, ph[1] / s};
    beta += K[0] * e, alpha += K[1] * e;
    Real next[2][2];
    for (int r = 0; r < 2; ++r) {
      // H = (y, 1), so y·P[0][c] + P[1][c] is column c of H·P.
      for (int c = 0; c < 2; ++c) next[r][c] = P[r][c] - K[r] * (y * P[0][c] + P[1][c]);
    }
    // Copying happens only after all four entries are computed, because each entry reads the old
    // P.
    std::copy(&next[0][0], &next[0][0] + 4, &P[0][0]);
    const auto v = update_pair(*k, p.x[i], p.y[i]);
    ASSERT_TRUE(v);
    if (i == 0) {
      EXPECT_EQ(*v, 0.0);
    }
    ASSERT_NEAR(*v, static_cast<double>(beta), 1e-9) << "bar " << i;
    const auto out = k->outputs();
    ASSERT_NEAR(out[1].value, static_cast<double>(alpha), 1e-7) << "bar " << i;
    ASSERT_NEAR(out[2].value, static_cast<double>(e), 1e-7) << "bar " << i;
  }
}

// This is the population correlation. Either side constant answers 0, and rounding is clamped into
// [−1, 1].
double pearson(const double* a, const double* b, size_t w) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < w; ++i) ma += a[i], mb += b[i];
  ma /= w, mb /= w;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < w; ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa == 0 || sbb == 0 ? 0.0 : std::clamp(sab / std::sqrt(saa * sbb), -1.0, 1.0);
}

TEST(PairRegressions, LeadLagSearchesBothDirections) {
  const PairSeries p = random_pairs(120, 8);
  const size_t w = 12, lag = 3;
  auto ind = make("LeadLagCrossCorrelation", {double(w), double(lag)});
  const Series expected =
      over_pair_windows(p, w + 2 * lag, [&](const auto& wx, const auto& wy) {
        // x stays at offset lag within the w + 2·lag window, while y slides k bars either way.
        // Strict > keeps the first of equal magnitudes: zero shift, then for each k the earlier y
        // before the later.
        double best = pearson(&wx[lag], &wy[lag], w);
        for (size_t k = 1; k <= lag; ++k) {
          for (const double cand : {pearson(&wx[lag], &wy[lag - k], w),
                                    pearson(&wx[lag], &wy[lag + k], w)}) {
            if (std::fabs(cand) > std::fabs(best)) best = cand;
          }
        }
        return best;
      });
  expect_series_near(run_pairs(*ind, p.x, p.y), expected, 1e-12);

  // y repeats x two bars late, and the other way round: the best
  // correlation is 1 at that shift, whichever side leads.
  std::vector<double> x, y_late, y_early;
  for (size_t i = 0; i < p.x.size(); ++i) {
    x.push_back(p.x[i]);
    // The first two bars repeat x[0] to fill the shift, as the last two do for y_early.
    y_late.push_back(i >= 2 ? p.x[i - 2] : p.x[0]);
    y_early.push_back(i + 2 < p.x.size() ? p.x[i + 2] : p.x.back());
  }
  for (const auto* y : {&y_late, &y_early}) {
    auto lead_lag = make("LeadLagCrossCorrelation", {20, 3});
    std::optional<double> last;
    // 100 bars leave the final 26-bar window (20 + 2·3) clear of the padded ends.
    for (size_t i = 0; i < 100; ++i) last = update_pair(*lead_lag, x[i], (*y)[i]);
    EXPECT_NEAR(*last, 1.0, 1e-12);
    EXPECT_EQ(lead_lag->outputs()[0].name, "correlation");
  }
  // A flat reference correlates with nothing.
  auto flat = make("LeadLagCrossCorrelation", {5, 1});
  std::optional<double> last;
  // A constant reference makes every candidate correlation 0.
  for (size_t i = 0; i < 10; ++i) last = update_pair(*flat, p.x[i], 0.3);
  EXPECT_EQ(last, 0.0);
}

}  // namespace
}  // namespace ostrel::testing::pair_models
