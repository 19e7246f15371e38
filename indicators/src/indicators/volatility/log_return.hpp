#pragma once
// Log returns of a price series whose logarithm must be defined: a price that
// is not above 0 is ignored entirely, so it never becomes the previous price.

#include <cmath>
#include <optional>

namespace ostrel {

class LogReturnStage {
 public:
  // False when the price is refused (nothing changes).
  static bool accepts(double price) { return price > 0.0; }

  // ln(price / previous) for an accepted price after the first; none for the
  // first accepted price and for a refused one.
  std::optional<double> push(double price) {
    if (!accepts(price)) return std::nullopt;
    const std::optional<double> previous = previous_;
    previous_ = price;
    if (!previous) return std::nullopt;
    return std::log(price / *previous);
  }

  std::optional<double> previous() const { return previous_; }
  void set_previous(double price) { previous_ = price; }

 private:
  std::optional<double> previous_;
};

}  // namespace ostrel
