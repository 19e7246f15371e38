/*
 * Builds BacktestError values through one factory per kind, which fills text and, for
 * InvalidParams only, the reason; render then turns an error into one message whose prefix is
 * chosen by its kind.
 */
#include "error.hpp"

namespace ostrel {

BacktestError BacktestError::invalid_spec(std::string message) {
  return {Kind::InvalidSpec, std::move(message), {}};
}
BacktestError BacktestError::invalid_input(std::string message) {
  return {Kind::InvalidInput, std::move(message), {}};
}
BacktestError BacktestError::unknown_indicator(std::string type) {
  return {Kind::UnknownIndicator, std::move(type), {}};
}
// The type name goes into text and the cause into reason; render joins them as "type: reason".
BacktestError BacktestError::invalid_params(std::string type, std::string reason) {
  return {Kind::InvalidParams, std::move(type), std::move(reason)};
}
BacktestError BacktestError::undeclared_indicator(std::string key) {
  return {Kind::UndeclaredIndicator, std::move(key), {}};
}

// render returns this text unprefixed, so the message reads just "interrupted".
BacktestError BacktestError::interrupted() { return {Kind::Interrupted, "interrupted", {}}; }

std::string BacktestError::render() const {
  switch (kind) {
    case Kind::InvalidSpec: return "invalid strategy spec: " + text;
    case Kind::UnknownIndicator: return "unknown indicator type: " + text;
    case Kind::InvalidParams: return "invalid parameters for indicator " + text + ": " + reason;
    case Kind::UndeclaredIndicator: return "rule references undeclared indicator: " + text;
    case Kind::InvalidInput: return "invalid input data: " + text;
    case Kind::Interrupted: return text;
  }
  // Reached only for a kind value outside the listed enumerators; the bare text is returned.
  return text;
}

}  // namespace ostrel
