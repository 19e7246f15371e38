#pragma once
// NewPriceLines: counts runs of higher and of lower closes; a run of n lower
// closes reads +1 (exhausted selling), a run of n higher closes −1.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class NewPriceLines final : public CandleIndicator<NewPriceLines> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"count"};
  static constexpr std::string_view kSummary =
      "Reads +1 after n consecutive lower closes, -1 after n consecutive higher closes, else 0";
  static constexpr std::string_view kWarmup = "2";

  // #0 count: positive integer >= 2.
  static Result<NewPriceLines, IndicatorError> create(uint64_t count);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit NewPriceLines(uint64_t count) : n_(count) {}

  uint64_t n_;
  uint64_t higher_ = 0;  // current runs, held at n once reached
  uint64_t lower_ = 0;
  double close_ = 0.0;  // the previous close
  bool has_close_ = false;
};

}  // namespace ostrel
