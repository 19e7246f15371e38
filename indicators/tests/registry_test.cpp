/*
 * Tests the indicator registry. This covers the table of known types and the feed each consumes,
 * exact-name lookup, and building a type from its name and a vector of double parameters, with the
 * exact error texts. It also covers decoding a parameter into a given integer kind, and heap
 * growth at the largest legal parameters. Finally, it covers the catalogue metadata every built
 * type must carry, and the near-miss name suggestions.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <cctype>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "registry.hpp"
#include "indicator_testing.hpp"

namespace ostrel {
namespace {

TEST(FeedKind, DisplayNames) {
  EXPECT_EQ(feed_display_name(FeedKind::Kline), "Kline");
  EXPECT_EQ(feed_display_name(FeedKind::Trade), "Trade");
  EXPECT_EQ(feed_display_name(FeedKind::Orderbook), "Orderbook");
  EXPECT_EQ(feed_display_name(FeedKind::TradeQuote), "TradeQuote");
  EXPECT_EQ(feed_display_name(FeedKind::Derivatives), "Derivatives");
  EXPECT_EQ(feed_display_name(FeedKind::CrossSection), "CrossSection");
}

// The 495 names must be strictly increasing under string_view's byte comparison, which also rules
// out duplicates. Each name must be 2 to 26 characters long.
TEST(KnownIndicatorTypes, HasEveryTypeOnceInByteOrder) {
  auto types = known_indicator_types();
  ASSERT_EQ(types.size(), 495u);
  for (size_t i = 1; i < types.size(); ++i) {
    EXPECT_LT(types[i - 1].name, types[i].name) << "at " << i;
  }
  for (const TypeRow& type : types) {
    EXPECT_GE(type.name.size(), 2u) << type.name;
    EXPECT_LE(type.name.size(), 26u) << type.name;
  }
}

TEST(KnownIndicatorTypes, CountsPerFeed) {
  std::map<FeedKind, int> counts;
  // The per-feed counts 446 + 8 + 7 + 3 + 16 + 15 add up to the 495 types of the table.
  for (const TypeRow& type : known_indicator_types()) ++counts[type.feed];
  EXPECT_EQ(counts[FeedKind::Kline], 446);
  EXPECT_EQ(counts[FeedKind::Trade], 8);
  EXPECT_EQ(counts[FeedKind::Orderbook], 7);
  EXPECT_EQ(counts[FeedKind::TradeQuote], 3);
  EXPECT_EQ(counts[FeedKind::Derivatives], 16);
  EXPECT_EQ(counts[FeedKind::CrossSection], 15);
}

// Every table name must map back to its own feed.
TEST(ConsumedFeed, FindsEveryTableEntry) {
  for (const TypeRow& type : known_indicator_types()) {
    EXPECT_EQ(consumed_feed(type.name), type.feed) << type.name;
  }
}

TEST(ConsumedFeed, KnowsTheSideFeedTypes) {
  const std::map<std::string, FeedKind> expected = {
      {"Sma", FeedKind::Kline},
      {"Beta", FeedKind::Kline},
      {"EstimatedLeverageRatio", FeedKind::Kline},
      {"Vpin", FeedKind::Trade},
      {"AmihudIlliquidity", FeedKind::Trade},
      {"Microprice", FeedKind::Orderbook},
      {"QuotedSpread", FeedKind::Orderbook},
      {"KylesLambda", FeedKind::TradeQuote},
      {"EffectiveSpread", FeedKind::TradeQuote},
      {"FundingRate", FeedKind::Derivatives},
      {"OIPriceDivergence", FeedKind::Derivatives},
      {"Trin", FeedKind::CrossSection},
      {"UpDownVolumeRatio", FeedKind::CrossSection},
  };
  for (const auto& [name, feed] : expected) EXPECT_EQ(consumed_feed(name), feed) << name;
}

// Lookup is case-sensitive, does no trimming, and rejects prefixes and extensions;
// "OiPriceDivergence" differs from a known name only in case. The 4-byte view "Sma\0" is rejected,
// so the whole view length takes part in the match.
TEST(ConsumedFeed, MatchesWholeNamesExactly) {
  for (std::string_view name : {"Bollinger", "Macd", "sma", "SMA", " Sma", "Sma ", "Sm", "Smaa",
                                "OiPriceDivergence", "", "Zzz", "A"}) {
    EXPECT_FALSE(consumed_feed(name)) << '"' << name << '"';
  }
  EXPECT_FALSE(consumed_feed(std::string_view("Sma\0", 4)));
}

using testing::build_error;
using testing::make;

TEST(CreateIndicator, NamesAreExactAndCaseSensitive) {
  for (const char* name : {"sma", "SMA", " Sma", "Sma ", "NoSuchType"}) {
    // Unknown names are echoed unaltered in the message.
    EXPECT_EQ(build_error(name, {14}), std::string("unknown indicator type: ") + name);
  }
  EXPECT_NE(make("Sma", {14}), nullptr);
}

TEST(CreateIndicator, BuildersKnowTheirParameterKinds) {
  auto row = [](std::string_view name) { return *find_type(name); };
  using enum ParamKind;
  // Kama's builder lists three PositiveInteger parameters, in declaration order.
  ASSERT_NE(row("Kama").build, nullptr);
  EXPECT_EQ(std::vector<ParamKind>(row("Kama").build->params.begin(), row("Kama").build->params.end()),
            (std::vector<ParamKind>{PositiveInteger, PositiveInteger, PositiveInteger}));
  EXPECT_EQ(row("Sma").build->params.size(), 1u);
  EXPECT_TRUE(row("Sma").build->outputs.empty());
  // The component names the registry reports are those the type publishes.
  auto mama = make("Mama", {0.5, 0.05});
  for (double close : testing::random_closes(40)) testing::update(*mama, testing::close_only(close));
  std::vector<std::string_view> published;
  for (const NamedOutput& o : mama->outputs()) published.push_back(o.name);
  const auto listed = row("Mama").build->outputs;
  EXPECT_EQ(published, std::vector<std::string_view>(listed.begin(), listed.end()));
  EXPECT_EQ(published, (std::vector<std::string_view>{"mama", "fama"}));
}

// The decoding messages with their {value} texts; each case builds through a
// type whose parameter at that position has the kind under test.
TEST(CreateIndicator, ParameterDecodingMessages) {
  const double nan = std::nan("");
  struct Case {
    const char* type;
    std::vector<double> params;
    const char* reason;
  };
  // Rejected values are printed in full decimal: 1e-16 becomes 0.0000000000000001, and
  // 3.0000000000000004 keeps every digit. It lies two epsilons above 3, outside the absolute
  // tolerance that accepts 1.0000000000000002. 1e300 passes as an integer but hits the period
  // limit.
  const Case cases[] = {
      {"Sma", {14.5}, "parameter #0 must be a positive integer, got 14.5"},
      {"Sma", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Sma", {-3}, "parameter #0 must be a positive integer, got -3"},
      {"Sma", {1e-16}, "parameter #0 must be a positive integer, got 0.0000000000000001"},
      {"Sma", {3.0000000000000004}, "parameter #0 must be a positive integer, got 3.0000000000000004"},
      {"Sma", {}, "missing parameter #0"},
      {"Sma", {nan}, "parameter #0 must be finite"},
      {"Sma", {INFINITY}, "parameter #0 must be finite"},
      {"Sma", {1e300},
       "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)"},
      {"Kama", {10, 2}, "missing parameter #2"},
      {"Kama", {0, 2}, "parameter #0 must be a positive integer, got 0"},
      {"Kama", {10, 2, nan}, "parameter #2 must be finite"},
  };
  for (const Case& c : cases) {
    // Failures are reported as "invalid parameters for indicator <type>: " followed by the reason.
    EXPECT_EQ(build_error(c.type, c.params),
              std::string("invalid parameters for indicator ") + c.type + ": " + c.reason)
        << c.type;
  }
}

TEST(CreateIndicator, IntegralWithinEpsilonAndSurplusIgnored) {
  // Parameters beyond those a type declares are ignored, so {14, 99} builds the same Sma as {14}.
  for (std::vector<double> params : {std::vector<double>{14.0}, {14, 99}}) {
    auto sma = make("Sma", params);
    ASSERT_NE(sma, nullptr);
    EXPECT_EQ(sma->warmup_period(), 14u);
  }
  // The tolerance is absolute: one epsilon above 1 is integral.
  EXPECT_EQ(make("Sma", {1.0000000000000002})->warmup_period(), 1u);
  // A period of 2^24 is accepted.
  EXPECT_EQ(make("Sma", {16777216})->warmup_period(), 16777216u);
}

// Bytes held by the allocator.
size_t heap_in_use() {
  // glibc's mallinfo2: uordblks counts bytes in use in ordinary heap blocks, and hblkhd counts
  // bytes in mmapped blocks.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Each type is built with its largest length or bin count and run over 300 bars. The heap must
// grow by less than 1 MiB, so storage cannot be sized up front by the parameter.
TEST(LargestParameters, TakeMemoryAsTheDataNeedsIt) {
  // The largest legal lengths and bin counts over 300 bars: tables of
  // weights wait for a full window, histograms hold what the candles cover.
  const std::vector<std::pair<const char*, std::vector<double>>> cases = {
      {"Alma", {16777216, 0.85, 6}},      {"SineWeightedMa", {16777216}},
      {"VolumeProfile", {50, 16777216}},  {"TpoProfile", {50, 16777216}},
      {"ValueArea", {50, 16777216, 0.7}}, {"CompositeProfile", {50, 16777216, 0.7}},
      {"HighLowVolumeNodes", {50, 16777216}}, {"ProfileShape", {50, 16777216}},
      {"SinglePrints", {50, 16777216}},   {"NakedPoc", {50, 16777216}},
  };
  const std::vector<Candle> candles = testing::random_candles(300);
  for (const auto& [type, params] : cases) {
    const size_t before = heap_in_use();
    auto ind = make(type, params);
    ASSERT_NE(ind, nullptr) << type;
    // The series and the indicator stay alive until the measurement, so their memory is counted.
    const testing::Series values = testing::run_candles(*ind, candles);
    EXPECT_LT(heap_in_use() - before, size_t{1} << 20) << type;
  }
}

TEST(DecodeParam, SignedAndUnsigned32BitKinds) {
  struct Case {
    double x;
    bool i32_ok, u32_ok;
  };
  // i32 accepts −2^31 to 2^31 − 1, and u32 accepts 0 to 2^32 − 1. The non-integer 0.5 fails both.
  const Case cases[] = {{-60, true, false},        {2147483647, true, true},
                        {2147483648, false, true}, {-2147483648.0, true, false},
                        {4294967295, false, true}, {4294967296, false, false},
                        {0.5, false, false}};
  for (const Case& c : cases) {
    const std::vector<double> params = {c.x};
    int32_t i = 0;
    uint32_t u = 0;
    std::string reason;
    EXPECT_EQ(decode_param(params, 0, i, reason), c.i32_ok) << c.x;
    EXPECT_EQ(decode_param(params, 0, u, reason), c.u32_ok) << c.x;
  }
  int32_t i = 0;
  std::string reason;
  // On failure, decode_param writes its message into reason.
  decode_param(std::vector<double>{2147483648.0}, 0, i, reason);
  EXPECT_EQ(reason, "parameter #0 must be an i32, got 2147483648");
  uint32_t u = 0;
  decode_param(std::vector<double>{-1}, 0, u, reason);
  EXPECT_EQ(reason, "parameter #0 must be a u32, got -1");
}

TEST(DecodeParam, HugePositiveIntegersSaturate) {
  uint64_t n = 0;
  std::string reason;
  // 1e300 is above the uint64 range, yet decoding succeeds and saturates to UINT64_MAX. Consistent
  // with this, the Sma 1e300 case is reported by the period limit rather than as a decoding error.
  ASSERT_TRUE(decode_param(std::vector<double>{1e300}, 0, n, reason));
  EXPECT_EQ(n, UINT64_MAX);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// A type's catalogue entry is part of its form: without names, or with a
// different count of names than parameters, it cannot enter the registry.
struct Uncatalogued {
  // Has a create function but no parameter names, summary or warm-up text, so it must fail
  // Catalogued.
  static Result<Uncatalogued, IndicatorError> create(uint64_t) { return Uncatalogued{}; }
};
// One name for a create that takes two parameters after the first, so the counts disagree.
struct MiscountedNames {
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Two parameters, one name";
  static constexpr std::string_view kWarmup = "n";
  static Result<MiscountedNames, IndicatorError> create(uint64_t, double) { return MiscountedNames{}; }
};
struct Catalogued2 {
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "k"};
  static constexpr std::string_view kSummary = "Two parameters, two names";
  static constexpr std::string_view kWarmup = "n";
  static Result<Catalogued2, IndicatorError> create(uint64_t, double) { return Catalogued2{}; }
};
// Compile-time checks that Catalogued needs the metadata and a name count matching create's
// parameters.
static_assert(!Catalogued<Uncatalogued>);
static_assert(!Catalogued<MiscountedNames>);
static_assert(Catalogued<Catalogued2>);

// Accepts names that start with a lowercase letter, contain only lowercase letters, digits and
// underscores, and do not end in an underscore. For example, "k2" passes, while "Fast", "_k" and
// "k_" fail.
bool snake_case(std::string_view name) {
  if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
        c != '_') {
      return false;
    }
  }
  return name.back() != '_';
}

// Only rows with a builder are checked. Parameter names must be snake_case and unique within a
// type. The summary must be one line of at most 100 characters, start with an uppercase letter and
// not end with a period. The warm-up text must be non-empty.
TEST(Catalogue, EveryBuiltTypeNamesItsParametersAndSaysWhatItComputes) {
  for (const TypeRow& row : known_indicator_types()) {
    if (!row.build) continue;
    const TypeBuilder& b = *row.build;
    ASSERT_EQ(b.param_names.size(), b.params.size()) << row.name;
    std::set<std::string_view> seen;
    for (std::string_view name : b.param_names) {
      EXPECT_TRUE(snake_case(name)) << row.name << ": '" << name << "'";
      EXPECT_TRUE(seen.insert(name).second) << row.name << ": '" << name << "' twice";
    }
    EXPECT_FALSE(b.summary.empty()) << row.name;
    EXPECT_LE(b.summary.size(), 100u) << row.name;
    EXPECT_TRUE(!b.summary.empty() && std::isupper(static_cast<unsigned char>(b.summary.front())))
        << row.name << ": a summary is a sentence";
    EXPECT_TRUE(!b.summary.empty() && b.summary.back() != '.') << row.name;
    EXPECT_EQ(b.summary.find('\n'), std::string_view::npos) << row.name;
    EXPECT_FALSE(b.warmup.empty()) << row.name;
  }
}

TEST(Catalogue, NamesOfAModelType) {
  const TypeBuilder& kama = *find_type("Kama")->build;
  EXPECT_EQ(std::vector<std::string_view>(kama.param_names.begin(), kama.param_names.end()),
            (std::vector<std::string_view>{"efficiency", "fast", "slow"}));
  // The warm-up is stored as a text expression over the parameter names.
  EXPECT_EQ(kama.warmup, "efficiency + 1");
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// If a name matches a known name ignoring case, only that name is suggested. Otherwise names at
// edit distance 1 are suggested, counting insertions, deletions and transpositions, in byte order.
// "Tma" yields three names that each differ by one substitution.
TEST(SimilarTypeNames, SuggestsCloseBuiltNames) {
  using Names = std::vector<std::string_view>;
  const std::pair<std::string_view, Names> cases[] = {
      {"EMA", {"Ema"}},                          // case only: that name alone
      {"mcginleydynamic", {"McGinleyDynamic"}},
      {"Kamma", {"Kama"}},                       // one insertion
      {"Dmea", {"Dema"}},                        // one transposition
      {"Tma", {"Ema", "Hma", "Jma"}},            // many at distance 1: three, in byte order
      {"Trimma", {"Trima"}},
      {"Xyzzy", {}},                             // nothing close
      {"", {}},
      {"VeryLongNameThatIsNothing", {}},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(similar_type_names(name), expected) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace ostrel
