// Every registered indicator type, built from fuzzed parameters and run over
// fuzzed bars (indicator_input.hpp). Besides the sanitizers it checks that a
// copy taken halfway continues exactly as the original does, and, for the
// types of the candle feed, that the batch path gives the values of the bar
// by bar path.
//
// OSTREL_FUZZ_SKIP="TypeA,TypeB" leaves out types with a known fault while
// hunting for others.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bar_feeds.hpp"
#include "engine_state.hpp"
#include "feed_admission.hpp"
#include "indicator_input.hpp"
#include "registry.hpp"

namespace ostrel::fuzz {
namespace {

// One entry per registered type, in the order of known_indicator_types(), the same table that run
// indexes by c.type.
std::vector<FeedKind> registered_feeds() {
  std::vector<FeedKind> feeds;
  for (const TypeRow& row : known_indicator_types()) feeds.push_back(row.feed);
  return feeds;
}

bool skipped(std::string_view name) {
  // Read once and wrapped in commas, so the lookup for ",Name," matches whole names only: with
  // OSTREL_FUZZ_SKIP="Sma,Ema", "Sm" matches nothing. When the variable is unset nothing is
  // skipped.
  static const std::string list = [] {
    const char* env = std::getenv("OSTREL_FUZZ_SKIP");
    return env ? "," + std::string(env) + "," : std::string();
  }();
  return list.find("," + std::string(name) + ",") != std::string::npos;
}

bool same(double a, double b) {
  // Any two NaNs match, whatever their sign or payload; every other pair must agree bit for bit,
  // so 0.0 and -0.0 differ.
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Aborts so that the fuzzer keeps the input as a crash.
[[noreturn]] void fail(std::string_view type, const char* what, size_t bar) {
  std::fprintf(stderr, "%.*s: %s at bar %zu\n", static_cast<int>(type.size()), type.data(), what, bar);
  std::abort();
}

// Every bar's value and components, NaN where the update gave no value.
class Trace {
 public:
  // Row-major: width values per bar, the main value in column 0 and component j − 1 in column j.
  explicit Trace(size_t width) : width_(width) {}
  void add(Indicator& ind, std::optional<double> value) {
    // When update gives no value, every component of that bar is NaN as well; components past the
    // end of outputs() are NaN too.
    values_.push_back(value.value_or(NAN));
    const auto outputs = ind.outputs();
    for (size_t j = 1; j < width_; ++j) {
      values_.push_back(value && j - 1 < outputs.size() ? outputs[j - 1].value : NAN);
    }
  }
  void push(double v) { values_.push_back(v); }
  double at(size_t bar, size_t j) const { return values_[bar * width_ + j]; }
  size_t width() const { return width_; }

 private:
  size_t width_;
  std::vector<double> values_;
};

// Bar k of b is compared with bar a_from + k of a, and a failure reports a's bar number; both
// traces must have the same width.
void expect_same(std::string_view type, const char* what, const Trace& a, size_t a_from,
                 const Trace& b, size_t bars) {
  for (size_t k = 0; k < bars; ++k) {
    for (size_t j = 0; j < a.width(); ++j) {
      if (!same(a.at(a_from + k, j), b.at(k, j))) fail(type, what, a_from + k);
    }
  }
}

// admitted is carried from bar to bar, so each path being compared keeps its own AdmittedFeeds. A
// NaN reference is dropped, and the book, tick and section pointers point into the FuzzBar.
UpdateContext bar_context(const FuzzBar& bar, AdmittedFeeds& admitted) {
  BarFeeds raw;
  if (bar.reference && !std::isnan(*bar.reference)) raw.reference_close = bar.reference;
  raw.trades = bar.trades;
  raw.order_book = bar.book ? &*bar.book : nullptr;
  raw.derivatives = bar.tick ? &*bar.tick : nullptr;
  raw.cross_section = bar.section ? &*bar.section : nullptr;
  admit_feeds(raw, admitted);
  return update_context(admitted, bar.candle);
}

// The batch path over the candles and references of the bars.
Trace by_columns(Indicator& ind, const std::vector<FuzzBar>& bars, size_t width) {
  const size_t n = bars.size();
  std::vector<double> open(n), high(n), low(n), close(n), volume(n), reference(n);
  std::vector<int64_t> time(n);
  for (size_t k = 0; k < n; ++k) {
    const Candle& c = bars[k].candle;
    open[k] = c.open, high[k] = c.high, low[k] = c.low, close[k] = c.close;
    volume[k] = c.volume, time[k] = c.time;
    reference[k] = bars[k].reference.value_or(NAN);
  }
  // Column 0 takes the main values and the rest take the components; the loop below turns these
  // columns back into Trace rows so that they compare directly with the bar by bar trace.
  std::vector<std::vector<double>> columns(width, std::vector<double>(n));
  std::vector<double*> components;
  for (size_t j = 1; j < width; ++j) components.push_back(columns[j].data());
  ind.update_columns({open, high, low, close, volume, time, reference},
                     ColumnOutputs{columns[0].data(), components});
  Trace trace(width);
  for (size_t k = 0; k < n; ++k) {
    for (size_t j = 0; j < width; ++j) trace.push(columns[j][k]);
  }
  return trace;
}

void run(const FuzzCase& c) {
  const TypeRow& row = known_indicator_types()[c.type];
  // Types without a builder, or named in the skip list, are not fuzzed; parameters that the
  // builder rejects end the case quietly.
  if (row.build == nullptr || skipped(row.name)) return;
  auto built = row.build->make(c.params);
  if (!built) return;
  Indicator& ind = *built.value();
  (void)ind.warmup_period();

  const size_t width = 1 + row.build->outputs.size();
  const size_t half = c.bars.size() / 2;
  Trace trace(width);
  AdmittedFeeds admitted;
  std::unique_ptr<Indicator> copy;
  for (size_t k = 0; k < c.bars.size(); ++k) {
    // The clone is taken just before bar half is fed, so it holds the state after half bars: with
    // 7 bars, half = 3 and the copy replays bars 3 to 6. With no bars the loop never runs and copy
    // stays null.
    if (k == half) copy = ind.clone();
    trace.add(ind, ind.update(bar_context(c.bars[k], admitted)));
  }
  if (copy) {
    Trace copied(width);
    AdmittedFeeds copy_admitted;
    for (size_t k = half; k < c.bars.size(); ++k) {
      copied.add(*copy, copy->update(bar_context(c.bars[k], copy_admitted)));
    }
    expect_same(row.name, "a copy differs from its original", trace, half, copied,
                c.bars.size() - half);
  }

  // A new instance is needed because ind has already consumed every bar. The batch path runs for
  // every type under the sanitizers, but its values are compared only for Kline types.
  auto fresh = row.build->make(c.params);
  if (!fresh) fail(row.name, "a second build with the same parameters failed", 0);
  const Trace batch = by_columns(*fresh.value(), c.bars, width);
  if (row.feed == FeedKind::Kline) {
    expect_same(row.name, "the batch path differs from the bar by bar path", trace, 0, batch,
                c.bars.size());
  }
}

}  // namespace
}  // namespace ostrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostrel::fuzz;
  // Built once per process and passed to decode together with each input's bytes.
  static const std::vector<ostrel::FeedKind> feeds = registered_feeds();
  run(decode({data, size}, feeds));
  return 0;
}
