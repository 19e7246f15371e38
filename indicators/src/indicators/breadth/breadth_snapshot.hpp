#pragma once
// Breadth types that answer from the current cross-section alone. The type
// states its catalogue summary and a static value(counts); the base supplies
// the rest (no parameters, a value on every bar with a valid cross-section).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/breadth/breadth_counts.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

template <class Type>
class BreadthSnapshot : public CrossSectionIndicator<Type> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  std::optional<double> push(const ValidCrossSection& section) {
    return Type::value(BreadthCounts::of(section));
  }
  uint64_t warmup_period() const override { return 1; }
};

}  // namespace ostrel
