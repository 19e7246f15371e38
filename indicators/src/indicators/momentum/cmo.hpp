#pragma once
// Cmo: Chande momentum oscillator of the last n close-to-close moves.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/chande_momentum.hpp"
#include "result.hpp"

namespace ostrel {

class Cmo final : public CloseIndicator<Cmo> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Chande momentum: (gains - losses) * 100 / (gains + losses) over the last n moves";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr double kRange[2] = {-100.0, 100.0};  // of the value

  // #0 n: positive integer.
  static Result<Cmo, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close) { return cmo_.push(close); }
  uint64_t warmup_period() const override;

 private:
  explicit Cmo(uint64_t n) : n_(n), cmo_(n) {}

  uint64_t n_;
  ChandeMomentum cmo_;
};

}  // namespace ostrel
