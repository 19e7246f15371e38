/*
 * Runs an indicator over whole columns by feeding update() one bar at a time and writing NaN
 * wherever a bar gives no value.
 */
#include "indicator.hpp"

#include <cmath>
#include <limits>

namespace ostrel {

void Indicator::update_columns(const BarColumns& bars, const ColumnOutputs& out) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  UpdateContext ctx;
  for (size_t k = 0; k < bars.size(); ++k) {
    ctx.candle = bars.candle(k);
    ctx.reference_close.reset();
    if (!bars.reference.empty() && !std::isnan(bars.reference[k])) {
      ctx.reference_close = bars.reference[k];
    }
    const std::optional<double> value = update(ctx);
    out.value[k] = value.value_or(kNone);
    const std::span<const NamedOutput> outputs = this->outputs();
    for (size_t j = 0; j < out.components.size(); ++j) {
      // Components are read after this bar's update; a bar without a value, or a column beyond the
      // type's outputs, gets NaN.
      out.components[j][k] = value && j < outputs.size() ? outputs[j].value : kNone;
    }
  }
}

}  // namespace ostrel
