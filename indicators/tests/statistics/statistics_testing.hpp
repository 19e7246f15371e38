#pragma once
// Helpers shared by the rolling-statistics tests.

#include <functional>
#include <optional>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

// f(window) on every bar whose trailing window of n values is complete
// (window oldest first); none before.
inline Series over_windows(const std::vector<double>& x, size_t n,
                           const std::function<double(const std::vector<double>&)>& f) {
  Series out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    out.push_back(f(std::vector<double>(x.begin() + (i + 1 - n), x.begin() + (i + 1))));
  }
  return out;
}

// Log returns of consecutive prices.
inline std::vector<double> log_returns(const std::vector<double>& prices) {
  std::vector<double> r;
  for (size_t i = 1; i < prices.size(); ++i) r.push_back(std::log(prices[i] / prices[i - 1]));
  return r;
}

// A series of returns mapped back to the bars of the prices (bar i + 1 for
// return i; none on the first bar).
inline Series shifted_one_bar(const Series& on_returns) {
  Series out{std::nullopt};
  out.insert(out.end(), on_returns.begin(), on_returns.end());
  return out;
}

}  // namespace ostrel::testing
