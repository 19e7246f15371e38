#pragma once
// Helpers for the momentum tests: reference pieces built from the averages
// through the registry, so a reference follows the stated order of operations
// without restating the type under test.

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

// A close-class type fed plain numbers (a non-finite number yields nothing).
struct Feed {
  Feed(std::string_view type, std::vector<double> params) : ind(make(type, std::move(params))) {}
  std::optional<double> operator()(double x) { return update(*ind, close_only(x)); }
  std::unique_ptr<Indicator> ind;
};

inline std::vector<double> closes_of(const std::vector<Candle>& candles) {
  std::vector<double> out;
  for (const Candle& c : candles) out.push_back(c.close);
  return out;
}

// The outputs of the last update as a plain vector of values.
inline std::vector<double> output_values(const Indicator& ind) {
  std::vector<double> out;
  for (const NamedOutput& o : ind.outputs()) out.push_back(o.value);
  return out;
}

}  // namespace ostrel::testing
