#pragma once
// BandpassFilter: the two-pole band-pass of the close centred on period n.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/cycle_stages.hpp"
#include "result.hpp"

namespace ostrel {

class BandpassFilter final : public CloseIndicator<BandpassFilter> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bandwidth"};
  static constexpr std::string_view kSummary =
      "Two-pole band-pass of the close centred on period n, of the given relative width";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer; #1 bandwidth: real in (0, 1), with n >= 8·bandwidth.
  static Result<BandpassFilter, IndicatorError> create(uint64_t n, double bandwidth);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  BandpassFilter(uint64_t n, double bandwidth);

  BandpassStage bandpass_;
};

}  // namespace ostrel
