// The step request, as the streaming class uses it: the input is a spec and
// then step request documents, separated by NUL bytes. A first part that is
// not a valid spec is replaced by a spec with an indicator of every feed.
// Each step request that reads is stepped; the engine is forked halfway and
// both are finished into report texts.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "documents.hpp"
#include "engine.hpp"
#include "report_writer.hpp"

namespace ostrel::fuzz {
namespace {

constexpr size_t kMaxSteps = 256;

constexpr std::string_view kEveryFeed = R"({"symbol": "X", "timeframe": "1m",
  "indicators": {"sma": {"type": "Sma", "params": [5]},
                 "cvd": {"type": "CumulativeVolumeDelta", "params": [5]},
                 "obi": {"type": "OrderBookImbalanceTopN", "params": [5]},
                 "es": {"type": "EffectiveSpread", "params": [5]},
                 "fz": {"type": "FundingRateZScore", "params": [5]},
                 "ab": {"type": "AbsoluteBreadthIndex", "params": [5]}},
  "entry": {"all": [{"gt": [{"price": "close"}, "sma"]}, {"ge": ["cvd", 0]}]},
  "exit": {"any": [{"lt": [{"price": "close"}, "sma"]}, {"lt": ["obi", 0]}]},
  "short_entry": {"lt": ["fz", -1]}, "short_exit": {"gt": ["ab", "es"]},
  "sizing": {"type": "fixed_fraction", "fraction": 0.5},
  "risk": {"stop_loss_pct": 2, "trailing_stop_pct": 3}})";

std::vector<std::string_view> parts(std::string_view text) {
  std::vector<std::string_view> out;
  while (out.size() <= kMaxSteps) {
    const size_t end = text.find('\0');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

void finish(BacktestEngine engine) {
  const Report report = std::move(engine).finish();
  (void)write_report(report);
}

}  // namespace
}  // namespace ostrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostrel;
  using namespace ostrel::fuzz;
  const std::vector<std::string_view> docs =
      parts({reinterpret_cast<const char*>(data), size});
  auto spec = read_spec_document(docs[0]);
  if (!spec) spec = read_spec_document(kEveryFeed);
  auto engine = BacktestEngine::create(std::move(spec).value(), 10000.0);
  if (!engine) return 0;
  std::optional<BacktestEngine> fork;
  for (size_t i = 1; i < docs.size(); ++i) {
    auto request = read_step_request_document(docs[i]);
    if (!request) continue;
    if (auto failed = engine->step(request->candle, bar_feeds(request->feeds))) {
      (void)failed->render();
    }
    if (i == docs.size() / 2) fork = engine->fork();
  }
  (void)write_equity(engine->equity());
  if (fork) finish(std::move(*fork));
  finish(std::move(engine).value());
  return 0;
}
