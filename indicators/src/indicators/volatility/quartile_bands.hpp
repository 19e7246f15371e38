/*
 * Declares the quartile band indicator. It keeps the last n closes in a sorted window and writes
 * three named outputs into a fixed component set; its warm-up is the window's capacity, n.
 */
#pragma once
// QuartileBands: the quartiles of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class QuartileBands final : public CloseIndicator<QuartileBands> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Upper quartile, median and lower quartile of the last n closes";
  static constexpr std::string_view kWarmup = "n";
  // This order must match the order of the values set in push: upper quartile, median, lower
  // quartile.
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer.
  static Result<QuartileBands, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so create validates n before any instance exists.
  explicit QuartileBands(uint64_t n) : sorted_(n) {}

  // Holds the closes in sorted order, so each quartile is read from it rather than recomputed by
  // sorting.
  SortedWindow sorted_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
