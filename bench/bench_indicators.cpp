// Nanoseconds per update through the Indicator interface for every registered
// type at its usual parameters, over a million updates: one table. The bars
// cycle through 8192 synthetic candles, which stay in cache as the engine's
// single per-bar context does, so the figure is the indicator's own cost and
// not the memory traffic of a million contexts. The best of three passes is
// reported, each on a freshly built instance. Every bar carries all side
// feeds (reference close, derivatives tick, book, trades, cross-section).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "number_text.hpp"
#include "registry.hpp"
#include "synthetic_feeds.hpp"
#include "synthetic_market.hpp"

namespace {

using namespace ostrel;
using Clock = std::chrono::steady_clock;

// Each pass makes this many update calls, and the pass time is divided by it, so a pass of
// 25,000,000 ns reads as 25 ns/update.
constexpr size_t kUpdates = 1'000'000;
// Only this many contexts exist, and update i reads bars[i % kDistinctBars]; update 999,999 reads
// bars[575], since 122 × 8192 = 999,424. main builds exactly this many candles, which keeps every
// index inside the vector.
constexpr size_t kDistinctBars = 8192;
// The reported figure is the lowest of these passes, and each pass starts from a newly built
// instance.
constexpr int kPasses = 3;

// The parameters each type is usually run with. A registered type missing
// here is reported, so that new families add their row.
const std::map<std::string, std::vector<double>, std::less<>> kUsualParams = {
    {"Abcd", {}},
    {"Bat", {}},
    {"Butterfly", {}},
    {"Crab", {}},
    {"CupAndHandle", {}},
    {"Cypher", {}},
    {"DoubleTopBottom", {}},
    {"FlagPennant", {}},
    {"Gartley", {}},
    {"HeadAndShoulders", {}},
    {"RectangleRange", {}},
    {"Shark", {}},
    {"ThreeDrives", {}},
    {"Triangle", {}},
    {"TripleTopBottom", {}},
    {"Wedge", {}},
    {"AbandonedBaby", {}},
    {"AbsoluteBreadthIndex", {}},
    {"AccelerationBands", {20, 4}},
    {"AcceleratorOscillator", {5, 34, 5}},
    {"AdOscillator", {}},
    {"AdVolumeLine", {}},
    {"AdaptiveCci", {20}},
    {"AdaptiveRsi", {14}},
    {"Adl", {}},
    {"AdvanceBlock", {}},
    {"AdvanceDecline", {}},
    {"AdvanceDeclineRatio", {}},
    {"Adx", {14}},
    {"Adxr", {14}},
    {"Alligator", {13, 8, 5}},
    {"Alma", {9, 0.85, 6}},
    {"Alpha", {20, 0}},
    {"AnchoredRsi", {}},
    {"AnchoredVwap", {}},
    {"Apo", {12, 26}},
    {"Aroon", {25}},
    {"AroonOscillator", {25}},
    {"Atr", {14}},
    {"AtrBands", {14, 2}},
    {"AtrRatchet", {14, 3, 0.05}},
    {"AtrTrailingStop", {14, 3}},
    {"Autocorrelation", {20, 1}},
    {"AverageDailyRange", {14, 0}},
    {"AverageDrawdown", {50}},
    {"AwesomeOscillator", {5, 34}},
    {"AwesomeOscillatorHistogram", {5, 34, 5}},
    {"BalanceOfPower", {}},
    {"BeltHold", {}},
    {"Beta", {20}},
    {"BetaNeutralSpread", {20}},
    {"BetterVolume", {20}},
    {"BipowerVariation", {20}},
    {"BollingerBands", {20, 2}},
    {"BollingerBandwidth", {20, 2}},
    {"BomarBands", {20, 0.85}},
    {"BreadthThrust", {10}},
    {"Breakaway", {}},
    {"BullishPercentIndex", {}},
    {"BurkeRatio", {50}},
    {"CalmarRatio", {50}},
    {"CandleVolume", {20}},
    {"Cci", {20}},
    {"CenterOfGravity", {10}},
    {"Cfo", {14}},
    {"ChaikinMoneyFlow", {20}},
    {"ChaikinOscillator", {3, 10}},
    {"ChaikinVolatility", {10, 10}},
    {"ChandeKrollStop", {10, 1, 9}},
    {"ChandelierExit", {22, 3}},
    {"ChoppinessIndex", {14}},
    {"ClosingMarubozu", {}},
    {"Cmo", {14}},
    {"CoefficientOfVariation", {20}},
    {"Cointegration", {100, 1}},
    {"CommonSenseRatio", {50}},
    {"CompositeProfile", {50, 24, 0.7}},
    {"ConcealingBabySwallow", {}},
    {"ConditionalValueAtRisk", {50, 0.95}},
    {"ConnorsRsi", {3, 2, 100}},
    {"Coppock", {14, 11, 10}},
    {"CorrelationTrendIndicator", {20}},
    {"Counterattack", {}},
    {"CumulativeVolumeIndex", {}},
    {"Dema", {20}},
    {"DemandIndex", {10}},
    {"DerivativeOscillator", {14, 5, 3, 9}},
    {"DetrendedStdDev", {14}},
    {"DisparityIndex", {14}},
    {"DistanceSsd", {20}},
    {"Doji", {}},
    {"DojiStar", {}},
    {"Donchian", {20}},
    {"DonchianStop", {20}},
    {"DoubleBollinger", {20, 1, 2}},
    {"DownsideGapThreeMethods", {}},
    {"Dpo", {20}},
    {"DragonflyDoji", {}},
    {"DumplingTop", {20}},
    {"Dx", {14}},
    {"DynamicMomentumIndex", {14}},
    {"EaseOfMovement", {14}},
    {"EhlersStochastic", {20}},
    {"Ehma", {20}},
    {"ElderImpulse", {13, 12, 26, 9}},
    {"ElderRay", {13}},
    {"ElderSafeZone", {10, 2.5}},
    {"Ema", {20}},
    {"Engulfing", {}},
    {"Equivolume", {20}},
    {"EveningDojiStar", {}},
    {"Evwma", {20}},
    {"EwmaVolatility", {0.94}},
    {"Expectancy", {50}},
    {"FallingThreeMethods", {}},
    {"Fama", {0.5, 0.05}},
    {"FisherRsi", {14}},
    {"FisherTransform", {10}},
    {"ForceIndex", {13}},
    {"FractalChaosBands", {2}},
    {"Frama", {16}},
    {"FryPanBottom", {20}},
    {"GainLossRatio", {50}},
    {"GainToPainRatio", {50}},
    {"GapSideBySideWhite", {}},
    {"Garch11", {0.000001, 0.1, 0.85}},
    {"GarmanKlassVolatility", {20, 252}},
    {"GatorOscillator", {13, 8, 5}},
    {"GeneralizedDema", {20, 0.7}},
    {"GeometricMa", {20}},
    {"GrangerCausality", {100, 2}},
    {"GravestoneDoji", {}},
    {"Hammer", {}},
    {"HangingMan", {}},
    {"Harami", {}},
    {"HaramiCross", {}},
    {"HasbrouckInformationShare", {100}},
    {"HeikinAshiOscillator", {14}},
    {"HiLoActivator", {3}},
    {"HighLowIndex", {10}},
    {"HighLowRange", {}},
    {"HighLowVolumeNodes", {50, 24}},
    {"HighWave", {}},
    {"Hikkake", {}},
    {"HikkakeModified", {}},
    {"HistoricalVolatility", {20, 252}},
    {"Hma", {20}},
    {"HoltWinters", {0.3, 0.1}},
    {"HomingPigeon", {}},
    {"HurstChannel", {20, 1.5}},
    {"HurstExponent", {100, 4}},
    {"IdenticalThreeCrows", {}},
    {"InNeck", {}},
    {"Inertia", {14, 20}},
    {"InformationRatio", {20}},
    {"InitialBalance", {60}},
    {"IntradayIntensity", {}},
    {"IntradayMomentumIndex", {14}},
    {"InverseFisherTransform", {0.1}},
    {"InvertedHammer", {}},
    {"JarqueBera", {20}},
    {"Jma", {14, 0, 2}},
    {"JumpIndicator", {20, 3}},
    {"KRatio", {50}},
    {"KalmanHedgeRatio", {0.0001, 0.001}},
    {"Kama", {10, 2, 30}},
    {"KaseDevStop", {10, 2}},
    {"KasePermissionStochastic", {10, 3}},
    {"KellyCriterion", {50}},
    {"Keltner", {20, 10, 2}},
    {"KendallTau", {20}},
    {"Kicking", {}},
    {"KickingByLength", {}},
    {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 9}},
    {"Kurtosis", {20}},
    {"Kvo", {34, 55}},
    {"LadderBottom", {}},
    {"LaguerreRsi", {0.5}},
    {"LeadLagCrossCorrelation", {50, 5}},
    {"LinRegAngle", {14}},
    {"LinRegChannel", {20, 2}},
    {"LinRegIntercept", {14}},
    {"LinRegSlope", {14}},
    {"LinearRegression", {14}},
    {"LogReturn", {1}},
    {"LongLeggedDoji", {}},
    {"LongLine", {}},
    {"M2Measure", {50, 0, 0.01}},
    {"MaEnvelope", {20, 0.025}},
    {"MacdFix", {9}},
    {"MacdHistogram", {12, 26, 9}},
    {"MacdIndicator", {12, 26, 9}},
    {"Mama", {0.5, 0.05}},
    {"MarketFacilitationIndex", {}},
    {"MartinRatio", {50}},
    {"Marubozu", {}},
    {"MassIndex", {9, 25}},
    {"MatHold", {}},
    {"MatchingLow", {}},
    {"MaxDrawdown", {50}},
    {"McClellanOscillator", {}},
    {"McClellanSummationIndex", {}},
    {"McGinleyDynamic", {14}},
    {"MedianAbsoluteDeviation", {20}},
    {"MedianChannel", {20, 2}},
    {"MedianMa", {20}},
    {"Mfi", {14}},
    {"MinusDi", {14}},
    {"MinusDm", {14}},
    {"ModifiedMaStop", {20}},
    {"Mom", {10}},
    {"MorningDojiStar", {}},
    {"MorningEveningStar", {}},
    {"NakedPoc", {24, 24}},
    {"Natr", {14}},
    {"NewHighsNewLows", {}},
    {"NewPriceLines", {3}},
    {"Nrtr", {2}},
    {"Nvi", {}},
    {"Obv", {}},
    {"OmegaRatio", {50, 0}},
    {"OnNeck", {}},
    {"OpeningMarubozu", {}},
    {"OpeningRange", {30}},
    {"OuHalfLife", {100}},
    {"PainIndex", {50}},
    {"PairSpreadZScore", {60, 20}},
    {"PairwiseBeta", {20}},
    {"ParkinsonVolatility", {20, 252}},
    {"PearsonCorrelation", {20}},
    {"PercentAboveMa", {}},
    {"PercentB", {20, 2}},
    {"PercentageTrailingStop", {5}},
    {"Pgo", {14}},
    {"PiercingDarkCloud", {}},
    {"PivotReversal", {4, 2}},
    {"PlusDi", {14}},
    {"PlusDm", {14}},
    {"Pmo", {35, 20}},
    {"PolarizedFractalEfficiency", {10, 5}},
    {"Ppo", {12, 26}},
    {"PpoHistogram", {12, 26, 9}},
    {"ProfileShape", {50, 24}},
    {"ProfitFactor", {50}},
    {"ProjectionOscillator", {14}},
    {"Psar", {0.02, 0.02, 0.2}},
    {"Pvi", {}},
    {"Qqe", {14, 5, 4.236}},
    {"Qstick", {8}},
    {"QuartileBands", {20}},
    {"RSquared", {14}},
    {"RealizedVolatility", {20}},
    {"RecoveryFactor", {}},
    {"RegimeLabel", {20, 100}},
    {"RelativeStrengthAB", {20, 14}},
    {"RenkoTrailingStop", {1}},
    {"RickshawMan", {}},
    {"RisingThreeMethods", {}},
    {"Rmi", {14, 5}},
    {"Roc", {10}},
    {"Rocp", {10}},
    {"Rocr", {10}},
    {"Rocr100", {10}},
    {"RogersSatchellVolatility", {20, 252}},
    {"RollingCorrelation", {20}},
    {"RollingCovariance", {20}},
    {"RollingIqr", {20}},
    {"RollingMinMaxScaler", {20}},
    {"RollingPercentileRank", {20}},
    {"RollingQuantile", {20, 0.5}},
    {"RollingVwap", {20}},
    {"Rsi", {14}},
    {"Rsx", {14}},
    {"Rvi", {10}},
    {"Rwi", {14}},
    {"SampleEntropy", {50, 2, 0.2}},
    {"SarExt", {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}},
    {"SeasonalZScore", {0}},
    {"SeparatingLines", {}},
    {"SessionHighLow", {0}},
    {"SessionRange", {0}},
    {"SessionVwap", {0}},
    {"ShannonEntropy", {20, 10}},
    {"SharpeRatio", {50, 0}},
    {"ShootingStar", {}},
    {"ShortLine", {}},
    {"SineWeightedMa", {20}},
    {"SinglePrints", {50, 24}},
    {"Skewness", {20}},
    {"Sma", {20}},
    {"Smi", {10, 3, 3}},
    {"Smma", {14}},
    {"SortinoRatio", {50, 0}},
    {"SpearmanCorrelation", {20}},
    {"SpinningTop", {}},
    {"SpreadAr1Coefficient", {100}},
    {"SpreadBollingerBands", {20, 2}},
    {"SpreadHurst", {100}},
    {"StalledPattern", {}},
    {"StandardError", {14}},
    {"StandardErrorBands", {20, 2}},
    {"StarcBands", {6, 15, 2}},
    {"Stc", {23, 50, 10, 0.5}},
    {"StdDev", {20}},
    {"StepTrailingStop", {1}},
    {"SterlingRatio", {50}},
    {"StickSandwich", {}},
    {"StochRsi", {14, 14}},
    {"Stochastic", {14, 3}},
    {"StochasticCci", {20}},
    {"SuperTrend", {10, 3}},
    {"T3", {5, 0.7}},
    {"TailRatio", {50}},
    {"Takuri", {}},
    {"TasukiGap", {}},
    {"Tema", {20}},
    {"ThreeInside", {}},
    {"ThreeLineBreak", {3}},
    {"ThreeLineStrike", {}},
    {"ThreeOutside", {}},
    {"ThreeSoldiersOrCrows", {}},
    {"ThreeStarsInSouth", {}},
    {"Thrusting", {}},
    {"TickIndex", {}},
    {"Tii", {30, 30}},
    {"TimeBasedStop", {20}},
    {"TowerTopBottom", {}},
    {"TpoProfile", {50, 24}},
    {"TradeVolumeIndex", {0.01}},
    {"TrendLabel", {14}},
    {"TrendStrengthIndex", {20}},
    {"TreynorRatio", {20, 0}},
    {"Trima", {20}},
    {"Trin", {}},
    {"Tristar", {}},
    {"Trix", {15}},
    {"TrueRange", {}},
    {"Tsf", {14}},
    {"TsfOscillator", {14}},
    {"Tsi", {25, 13}},
    {"Tsv", {13}},
    {"TtmSqueeze", {20, 2, 1.5}},
    {"TtmTrend", {6}},
    {"Tweezer", {}},
    {"TwiggsMoneyFlow", {21}},
    {"TwoCrows", {}},
    {"UlcerIndex", {14}},
    {"UltimateOscillator", {7, 14, 28}},
    {"UniqueThreeRiver", {}},
    {"UniversalOscillator", {20}},
    {"UpDownVolumeRatio", {}},
    {"UpsideGapThreeMethods", {}},
    {"UpsideGapTwoCrows", {}},
    {"UpsidePotentialRatio", {50, 0}},
    {"ValueArea", {50, 24, 0.7}},
    {"ValueAtRisk", {50, 0.95}},
    {"Variance", {20}},
    {"VarianceRatio", {100, 5}},
    {"VerticalHorizontalFilter", {28}},
    {"Vidya", {9, 12}},
    {"VolatilityCone", {20, 100}},
    {"VolatilityOfVolatility", {20, 20}},
    {"VolatilityRatio", {14}},
    {"VoltyStop", {14, 2}},
    {"VolumeOscillator", {5, 10}},
    {"VolumePriceTrend", {}},
    {"VolumeProfile", {50, 24}},
    {"VolumeRsi", {14}},
    {"VolumeWeightedMacd", {12, 26, 9}},
    {"VolumeWeightedSr", {20}},
    {"Vortex", {14}},
    {"Vwap", {}},
    {"VwapStdDevBands", {2}},
    {"Vwma", {20}},
    {"Vzo", {14}},
    {"Wad", {}},
    {"WavePm", {14, 5}},
    {"WaveTrend", {10, 21, 4}},
    {"WilliamsR", {14}},
    {"WinRate", {50}},
    {"Wma", {20}},
    {"YangZhangVolatility", {20, 252}},
    {"YoyoExit", {14, 2}},
    {"ZScore", {20}},
    {"ZeroLagMacd", {12, 26, 9}},
    {"ZigZag", {0.05}},
    {"Zlema", {20}},
    {"AvgPrice", {}},                             {"BodySizePct", {}},
    {"CloseVsOpen", {}},                          {"HeikinAshi", {}},
    {"MedianPrice", {}},                          {"MidPoint", {14}},
    {"MidPrice", {14}},                           {"OvernightGap", {0}},
    {"OvernightIntradayReturn", {0}},             {"SmoothedHeikinAshi", {10}},
    {"TurnOfMonth", {3, 3, 0}},                   {"TypicalPrice", {}},
    {"WeightedClose", {}},                        {"WickRatio", {}},
    {"ProjectionBands", {14}},                    {"RviVolatility", {14}},
    {"AdaptiveCycle", {}},                        {"AdaptiveLaguerreFilter", {20}},
    {"AutocorrelationPeriodogram", {8, 48}},      {"BandpassFilter", {20, 0.3}},
    {"CyberneticCycle", {20}},                    {"Decycler", {60}},
    {"DecyclerOscillator", {30, 60}},             {"EmpiricalModeDecomposition", {20, 0.1}},
    {"EvenBetterSinewave", {40, 10}},             {"HighpassFilter", {48}},
    {"HilbertDominantCycle", {}},                 {"HtDcPhase", {}},
    {"HtPhasor", {}},                             {"HtTrendMode", {}},
    {"InstantaneousTrendline", {20}},             {"Reflex", {20}},
    {"RoofingFilter", {10, 48}},                  {"SineWave", {}},
    {"SuperSmoother", {10}},                      {"Trendflex", {20}},
};

// Candles with every side feed, so that pair and feed types are timed at
// work, not skipping.
std::vector<UpdateContext> synthetic_bars(const bench::SyntheticFeeds& feeds,
                                          const std::vector<Candle>& candles) {
  // Builds one context per candle, passing the candle's index so that the side feeds of bar i go
  // with candles[i]. The result has exactly as many entries as candles.
  std::vector<UpdateContext> bars;
  // Reserving the full size up front means the contexts are never moved while the vector grows, so
  // building them costs one allocation.
  bars.reserve(candles.size());
  for (size_t i = 0; i < candles.size(); ++i) bars.push_back(feeds.context(i, candles[i]));
  return bars;
}

// Best ns per update over the passes; negative when the type cannot be built.
double time_type(const TypeRow& row, const std::vector<double>& params,
                 const std::vector<UpdateContext>& bars, double& checksum) {
  // -1.0 means no pass has been timed yet. The same value is returned when a build fails, and main
  // reads any negative result as a build failure.
  double best = -1.0;
  for (int pass = 0; pass < kPasses; ++pass) {
    // Each pass builds a new instance, so no pass starts from window or smoothing state left by
    // the one before. A build failure on any pass returns -1.0 and discards the passes already
    // timed.
    auto built = row.build->make(params);
    if (!built) return -1.0;
    Indicator& indicator = *built.value();
    // The clock starts after the build, so only the update calls are in the figure, not
    // construction.
    const auto start = Clock::now();
    for (size_t i = 0; i < kUpdates; ++i) {
      // Only updates that return a value add to checksum. checksum is printed at the end, so the
      // results of the timed calls are used and the loop does real work.
      if (auto v = indicator.update(bars[i % kDistinctBars])) checksum += *v;
    }
    // Converts the pass's duration to nanoseconds and divides by kUpdates. For example, 31,400,000
    // ns over 1,000,000 updates gives 31.4 ns/update.
    const double ns =
        static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
        static_cast<double>(kUpdates);
    // The first pass always replaces the -1.0 start value; after that only a faster pass does.
    // Passes of 27.1, 25.4 and 26.0 ns keep 25.4.
    if (best < 0.0 || ns < best) best = ns;
  }
  // Either the best of kPasses timings, or -1.0 if the type never built.
  return best;
}

}  // namespace

// Times every registered type that has a build entry, prints one table row per type, then prints
// the collected RESULT and FAILED lines. The exit status is 1 if any type had no usual parameters
// or failed to build.
int main() {
  // Only kDistinctBars candles are generated, because time_type cycles through them rather than
  // walking a million distinct bars.
  const std::vector<Candle> candles = bench::random_walk(kDistinctBars);
  // The feeds are built over the same candles, so each context can carry a reference close, tick,
  // book, trades and cross-section that line up with its bar.
  const bench::SyntheticFeeds feeds(candles);
  const std::vector<UpdateContext> bars = synthetic_bars(feeds, candles);
  // One checksum is shared by all types and passes. Its value is printed only to keep the updates'
  // outputs in use.
  double checksum = 0.0;
  // Counts types that were reported as FAILED, either for having no row in kUsualParams or for a
  // failed build. Any count above zero makes the exit status 1.
  int failures = 0;
  // RESULT and FAILED lines are collected here and written after the table, so the table stays
  // unbroken and the machine-read lines come out together.
  std::string results;
  std::printf("%-26s %-18s %10s\n", "type", "parameters", "ns/update");
  // Types run in the order known_indicator_types gives them. Each is timed independently of the
  // others, apart from the shared checksum.
  for (const TypeRow& row : known_indicator_types()) {
    // Rows without a build entry are skipped silently; they are neither timed nor counted as
    // failures.
    if (!row.build) continue;
    // The transparent std::less<> on kUsualParams lets find take row.name as it is, without first
    // making a std::string from it.
    auto usual = kUsualParams.find(row.name);
    if (usual == kUsualParams.end()) {
      // %.*s prints exactly row.name.size() characters from data(), so the name does not need to
      // be NUL-terminated.
      std::printf("%-26.*s no usual parameters listed\n", static_cast<int>(row.name.size()),
                  row.name.data());
      // A registered type with no usual parameters becomes a FAILED line and a failure, so adding
      // a type without a row in kUsualParams makes the run exit with 1.
      results += "FAILED indicator." + std::string(row.name) + " no usual parameters listed\n";
      ++failures;
      continue;
    }
    // Joins the parameters with commas for display: {20, 2} gives the two numbers separated by one
    // comma. An empty list leaves shown empty, so the parameters column is blank.
    std::string shown;
    // The comma goes before every number except the first, which is detected by shown still being
    // empty.
    for (double p : usual->second) {
      if (!shown.empty()) shown += ',';
      append_plain_number(shown, p);
    }
    // The same checksum reference is passed to every type, so it sums the values from all types
    // and passes.
    const double ns = time_type(row, usual->second, bars, checksum);
    // A negative result can only come from a failed build, because any timed pass produces a
    // non-negative figure.
    if (ns < 0.0) {
      std::printf("%-26.*s build failed\n", static_cast<int>(row.name.size()), row.name.data());
      results += "FAILED indicator." + std::string(row.name) + " build failed\n";
      ++failures;
      continue;
    }
    // The table row uses the same fixed widths as the header line printed before the loop, so the
    // columns line up.
    std::printf("%-26.*s %-18s %10.2f\n", static_cast<int>(row.name.size()), row.name.data(),
                shown.c_str(), ns);
    // snprintf truncates anything longer than 159 characters, so a very long name or parameter
    // list shortens the RESULT line instead of overrunning the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "RESULT indicator.%.*s %.2f ns/update %s\n",
                  static_cast<int>(row.name.size()), row.name.data(), ns, shown.c_str());
    results += line;
  }
  // Printed before the RESULT lines, so the lines at the end of the output are all RESULT or
  // FAILED.
  std::printf("(checksum %g)\n", checksum);
  // fputs adds no newline of its own; each collected line already ends in one.
  std::fputs(results.c_str(), stdout);  // the run_all.py lines, after the table
  // Any missing usual-parameters row or failed build makes the exit status 1, even though every
  // other type was still timed and reported.
  return failures == 0 ? 0 : 1;
}
