// The feed record readers, each on the same text, and the validation of
// whatever they read.

#include <cstdint>
#include <string_view>

#include "documents.hpp"
#include "json/market_records.hpp"
#include "record_validation.hpp"

namespace ostrel::fuzz {
namespace {

// Reads the text as Raw with the given reader and, if that succeeds, runs the validator with a
// default-made Valid it may write into; the display text of any error is built and dropped so that
// its formatting runs as well.
template <class Raw, class Valid, class Read>
void read_and_validate(std::string_view text, Read read,
                       std::optional<IndicatorError> (*validate)(const Raw&, Valid&)) {
  auto raw = read_document<Raw>(text, read);
  // Text that does not read as this record type ends only this attempt; the other readers still
  // get the same text.
  if (!raw) return;
  Valid valid;
  if (auto error = validate(raw.value(), valid)) (void)error->display();
}

}  // namespace
}  // namespace ostrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostrel;
  using fuzz::read_and_validate;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The candle validator takes only the record and returns the error, so it does not fit
  // read_and_validate's two-argument shape and is called directly.
  if (auto candle = read_document<Candle>(text, json::read_candle)) {
    if (auto error = validate_candle(candle.value())) (void)error->display();
  }
  read_and_validate(text, json::read_derivatives_tick, validate_derivatives_tick);
  read_and_validate(text, json::read_level, validate_level);
  read_and_validate(text, json::read_order_book, validate_order_book);
  read_and_validate(text, json::read_trade_print, validate_trade_print);
  read_and_validate(text, json::read_cross_section, validate_cross_section);
  (void)read_document<CrossSectionMember>(text, json::read_cross_section_member);
  return 0;
}
