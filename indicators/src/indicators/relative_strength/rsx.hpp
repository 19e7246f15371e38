#pragma once
// Rsx: a smoothed relative strength; the change and its magnitude each pass
// through three identical double-smoothing stages.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Rsx final : public CloseIndicator<Rsx> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Smoothed relative strength: triple-staged smoothing of the change over its magnitude, 0 to 100";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<Rsx, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Rsx(uint64_t n);

  // One stage: a ← c1·input + c2·a, b ← c1·a + c2·b, output 1.5·a − 0.5·b.
  struct Stage {
    double a = 0.0;
    double b = 0.0;
  };
  double stage(Stage& s, double input) const;

  uint64_t n_;
  double c1_;
  double c2_;
  std::array<Stage, 3> change_stages_{};
  std::array<Stage, 3> magnitude_stages_{};
  double previous_ = 0.0;
  bool has_previous_ = false;
  uint64_t changes_ = 0;
};

}  // namespace ostrel
