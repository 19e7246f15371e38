// The strategy and run-request documents: read, validate, run. Any text that
// reads as a run request is run as it is; any that reads as a valid spec is
// run over a small fixed market that carries every side feed.

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "documents.hpp"
#include "run_driver.hpp"

namespace ostrel::fuzz {
namespace {

constexpr size_t kBars = 120;

// A walk with a bad candle, a NaN and a zero volume among the bars, and one
// record of every feed per bar.
RunRequest market() {
  RunRequest r;
  r.reference.emplace();
  r.derivs.emplace();
  r.books.emplace();
  r.trades.emplace();
  r.sections.emplace();
  double price = 100.0;
  for (size_t k = 0; k < kBars; ++k) {
    const double open = price;
    price *= 1.0 + 0.02 * std::sin(0.7 * static_cast<double>(k)) + 0.001;
    const double hi = std::fmax(open, price) * 1.004;
    const double lo = std::fmin(open, price) * 0.996;
    const int64_t t = 1'600'000'000'000 + 3'600'000 * static_cast<int64_t>(k);
    r.candles.push_back({t, open, hi, lo, price, k % 17 == 0 ? 0.0 : 100.0 + k});
    r.reference->push_back({t, open / 2, hi / 2, lo / 2, price / 2, 50.0});
    r.derivs->push_back({0.0001, price, price, price * 1.001, 1e6, 1, 1, 2, 1, 0, 0, t});
    r.books->push_back({{{price * 0.999, 5}, {price * 0.998, 7}}, {{price * 1.001, 4}, {price * 1.002, 9}}});
    r.trades->push_back({{price, 1.5, Side::Buy, t}, {price * 1.0005, 0.5, Side::Sell, t}});
    r.sections->push_back({{{0.01, 10, true, false}, {-0.02, 20, false, true}, {0.0, 5, false, false}}, t});
  }
  r.candles[40].high = r.candles[40].low - 1;  // fails candle validation
  r.candles[41].close = NAN;
  return r;
}

}  // namespace
}  // namespace ostrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostrel;
  static const RunRequest kMarket = fuzz::market();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto request = read_run_request_document(text)) {
    auto report = run_request(std::move(request).value());
    if (!report) (void)report.error().render();
  } else {
    (void)request.error().render();
  }

  if (auto spec = read_spec_document(text)) {
    RunRequest run = kMarket;
    run.spec = std::move(spec).value();
    auto report = run_request(std::move(run));
    if (!report) (void)report.error().render();
  } else {
    (void)spec.error().render();
  }
  return 0;
}
