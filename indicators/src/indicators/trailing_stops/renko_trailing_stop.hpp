#pragma once
// RenkoTrailingStop: a stop one brick behind a brick anchor that advances in
// whole bricks with the close; a move of more than a brick against it turns the
// side.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class RenkoTrailingStop final : public CloseIndicator<RenkoTrailingStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"brick"};
  static constexpr std::string_view kSummary =
      "Stop one brick behind an anchor moving in whole bricks; a brick's move against it turns";
  static constexpr std::string_view kWarmup = "1";

  // #0 brick size: real > 0.
  static Result<RenkoTrailingStop, IndicatorError> create(double brick);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit RenkoTrailingStop(double brick) : brick_(brick) {}

  double brick_;
  double anchor_ = 0.0;
  bool up_ = true;
  bool started_ = false;
};

}  // namespace ostrel
