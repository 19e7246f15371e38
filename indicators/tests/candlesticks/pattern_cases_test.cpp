// Every candlestick pattern on hand-made candle sequences: its bullish and
// bearish forms, a near miss, and the boundaries that a strict or non-strict
// comparison decides. Each case feeds its candles to a fresh instance and
// checks the score of the last one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// One candle's four prices, turned into a Candle by candle() in the test loop. Rows write it by
// position, so {5, 10, 0, 5.5} opens at 5, spans 0 to 10 and closes at 5.5.
struct Ohlc {
  // Doubles let boundary rows sit between whole prices, such as shadows of 0.5 in a range of 10
  // for the 5 % Marubozu limit.
  double open, high, low, close;
};

// One table row: the type name handed to make(), the candles fed in, the exact score the last
// candle must get, and a label for the failure trace.
struct PatternCase {
  // The name also picks the parameters: only DumplingTop and FryPanBottom get a period, and every
  // other type gets none.
  const char* type;
  // Rows hold one to six candles. The earlier ones only set context, such as the previous body or
  // the mean range, and their own outputs are never checked.
  std::vector<Ohlc> candles;  // oldest first; the last is scored
  // The bullish form scores positive and the bearish form negative; a white marubozu scores 1 and
  // a black one -1. A score of 0 marks a near miss, or a boundary that the pattern excludes.
  double score;
  // Joined to type in SCOPED_TRACE. Many rows share a type, so this label is what tells them apart
  // in a failure message.
  const char* what;
};

// Candles shared by several cases.
constexpr Ohlc kBlackLong{10, 10, 0, 0};  // black marubozu, range 10
// Opens at the low and closes at the high, so body and range are both 10 with no shadows. It
// mirrors kBlackLong and serves where a case needs a long white first candle or a long white line.
constexpr Ohlc kWhiteLong{0, 10, 0, 10};  // white marubozu, range 10
// All four prices are equal, so range and body are both zero. ShortLine scores this candle -1
// because it is not white, TowerTopBottom accepts it as a small middle, and it fails as a tower's
// third candle.
constexpr Ohlc kFlat{5, 5, 5, 5};
// Five of these before a sixth candle give a mean range of (2 × 5) / 5 = 2. Against that mean,
// kWhiteLong's range of 10 is long, while {0, 2, 0, 2}, whose range of 2 equals the mean, is
// neither long nor short.
constexpr Ohlc kRange2{5, 6, 4, 5};  // range 2

// Rows pair a hit with a near miss, and boundary rows show whether a limit includes equality.
// Doji: in range 10, a body of exactly 1 (a tenth) scores 1 but a body of 1.5 scores 0, so that
// limit is inclusive. Engulfing: a body from 3 to 7 covers a previous body from 4 to 6 and scores
// 1, but equal bodies from 4 to 6 score 0, so at least one edge must lie strictly outside.
// Tweezer: lows of 1000 and 1001 differ by 0.1 % and match; lows of 1000 and 1002 differ by 0.2 %
// and don't.
const std::vector<PatternCase> kCases = {
    // Single candles, range 10 from 0 to 10.
    {"Doji", {{5, 10, 0, 5.5}}, 1, "small body"},
    {"Doji", {{5, 10, 0, 6}}, 1, "body exactly a tenth of the range"},
    {"Doji", {{5, 10, 0, 6.5}}, 0, "body above a tenth"},
    {"DragonflyDoji", {{9, 10, 0, 9}}, 1, "upper shadow exactly a tenth"},
    {"DragonflyDoji", {{8.5, 10, 0, 8.5}}, 0, "upper shadow too long"},
    {"GravestoneDoji", {{0.5, 10, 0, 0.5}}, -1, "long upper shadow"},
    {"GravestoneDoji", {{1.5, 10, 0, 1.5}}, 0, "lower shadow too long"},
    {"LongLeggedDoji", {{3, 10, 0, 3}}, 1, "lower shadow exactly 30 %"},
    {"LongLeggedDoji", {{2.5, 10, 0, 2.5}}, 0, "lower shadow below 30 %"},
    {"RickshawMan", {{5, 10, 0, 5}}, 1, "body in the middle"},
    {"RickshawMan", {{4, 10, 0, 4}}, 1, "body midpoint exactly at 40 % of the range"},
    {"RickshawMan", {{3.5, 10, 0, 3.5}}, 0, "body midpoint at 35 %"},
    {"Hammer", {{8, 10, 0, 9}}, 1, "upper shadow equal to the body"},
    {"Hammer", {{2, 3, 0, 3}}, 1, "lower shadow exactly twice the body"},
    {"Hammer", {{7, 10, 0, 8}}, 0, "upper shadow longer than the body"},
    {"Hammer", {{8, 10, 0, 8}}, 0, "no body"},
    {"HangingMan", {{8, 10, 0, 9}}, -1, "the hammer's candle"},
    {"HangingMan", {{9, 10, 0, 8}}, -1, "black hammer shape"},
    {"InvertedHammer", {{1, 10, 0, 2}}, 1, "long upper shadow"},
    {"InvertedHammer", {{2, 10, 0, 2}}, 0, "no body"},
    {"ShootingStar", {{1, 10, 0, 2}}, -1, "the inverted hammer's candle"},
    {"ShootingStar", {{2, 10, 0, 3}}, 0, "lower shadow longer than the body"},
    {"Takuri", {{9.6, 10, 0, 9.8}}, 1, "long lower shadow"},
    {"Takuri", {{9.5, 10, 0, 9.5}}, 1, "upper shadow exactly 5 %"},
    {"Takuri", {{9, 10, 0, 9}}, 0, "upper shadow 10 %"},
    {"HighWave", {{5, 10, 0, 6}}, 1, "upper shadow exactly 40 %"},
    {"HighWave", {{4.5, 10, 0, 5.5}}, 1, "no body test"},
    {"HighWave", {{5, 10, 0, 7}}, 0, "upper shadow 30 %"},
    {"SpinningTop", {{4, 10, 0, 5}}, 1, "white"},
    {"SpinningTop", {{5, 10, 0, 4}}, -1, "black"},
    {"SpinningTop", {{4, 10, 0, 6}}, 1, "shadows exactly twice the body"},
    {"SpinningTop", {{3, 10, 0, 6.5}}, 0, "body above 30 %"},
    {"SpinningTop", {{5, 10, 0, 5}}, 0, "no body"},
    {"Marubozu", {kWhiteLong}, 1, "white"},
    {"Marubozu", {kBlackLong}, -1, "black"},
    {"Marubozu", {{0.5, 10, 0, 9.5}}, 1, "shadows exactly 5 %"},
    {"Marubozu", {{1, 10, 0, 9}}, 0, "shadows 10 %"},
    {"ClosingMarubozu", {{2, 10, 0, 10}}, 1, "white closing at the high"},
    {"ClosingMarubozu", {{8, 10, 0, 0}}, -1, "black closing at the low"},
    {"ClosingMarubozu", {{2.5, 10, 0, 9.5}}, 1, "closing shadow exactly 5 %"},
    {"ClosingMarubozu", {{2, 10, 0, 9}}, 0, "closing shadow 10 %"},
    {"OpeningMarubozu", {{0, 10, 0, 8}}, 1, "white opening at the low"},
    {"OpeningMarubozu", {{10, 10, 0, 2}}, -1, "black opening at the high"},
    {"OpeningMarubozu", {{1, 10, 0, 9}}, 0, "opening shadow 10 %"},
    {"BeltHold", {{0, 10, 0, 5}}, 1, "white, body exactly half the range"},
    {"BeltHold", {{10, 10, 0, 5}}, -1, "black"},
    {"BeltHold", {{0, 10, 0, 4.5}}, 0, "body below half"},

    // Two candles.
    {"Engulfing", {{6, 7, 3, 4}, {3, 8, 2, 7}}, 1, "white body covering a black one"},
    {"Engulfing", {{4, 7, 3, 6}, {7, 8, 2, 3}}, -1, "black body covering a white one"},
    {"Engulfing", {{6, 7, 3, 4}, {4, 8, 2, 7}}, 1, "one body edge coinciding"},
    {"Engulfing", {{6, 7, 3, 4}, {4, 7, 3, 6}}, 0, "both edges coinciding: equal bodies"},
    {"Engulfing", {{4, 7, 3, 6}, {6, 7, 3, 4}}, 0, "both edges coinciding, bearish side"},
    {"Engulfing", {{5, 7, 3, 5}, {3, 8, 2, 7}}, 0, "previous body zero"},
    {"Engulfing", {{6, 7, 3, 4}, {4.5, 8, 2, 7}}, 0, "opening above the previous close"},
    {"Harami", {{8, 9, 1, 2}, {4, 6, 3, 5}}, 1, "white inside black"},
    {"Harami", {{2, 9, 1, 8}, {6, 7, 3, 4}}, -1, "black inside white"},
    {"Harami", {{8, 9, 1, 2}, {2, 6, 1, 5}}, 1, "opening at the previous close"},
    {"Harami", {{8, 9, 1, 2}, {1, 6, 0, 5}}, 0, "opening below the previous body"},
    {"HaramiCross", {{8, 9, 1, 2}, {5, 6, 4, 5}}, 1, "doji inside a black body"},
    {"HaramiCross", {{2, 9, 1, 8}, {5, 6, 4, 5}}, -1, "doji inside a white body"},
    {"HaramiCross", {{2, 9, 1, 8}, {8, 9, 7, 8}}, -1, "doji at the body's top"},
    {"HaramiCross", {{2, 9, 1, 8}, {8.5, 9, 8, 8.5}}, 0, "doji above the body"},
    {"HaramiCross", {{5, 9, 1, 5.5}, {5, 6, 4, 5}}, 0, "first candle a doji"},
    {"DojiStar", {{10, 10, 0, 2}, {1, 1.5, 0.5, 1}}, 1, "doji below a black close"},
    {"DojiStar", {{0, 10, 0, 8}, {9, 9.5, 8.5, 9}}, -1, "doji above a white close"},
    {"DojiStar", {{10, 10, 0, 2}, {2, 2.5, 1.5, 2}}, 0, "doji at the close: no gap"},
    {"HomingPigeon", {{8, 9, 1, 2}, {6, 7, 3, 4}}, 1, "black inside black"},
    {"HomingPigeon", {{8, 9, 1, 2}, {8, 8, 3, 4}}, 1, "opening at the previous open"},
    {"HomingPigeon", {{8, 9, 1, 2}, {4, 7, 3, 6}}, 0, "second candle white"},
    {"MatchingLow", {{8, 9, 1, 2}, {5, 6, 2, 2}}, 1, "equal closes"},
    {"MatchingLow", {{8, 9, 1, 2}, {5, 6, 2.5, 2.5}}, 0, "closes apart"},
    {"InNeck", {kBlackLong, {-1, 1, -2, 0.5}}, -1, "closing just into the body"},
    {"InNeck", {kBlackLong, {-1, 1, -2, 1}}, -1, "closing exactly a tenth into the body"},
    {"InNeck", {kBlackLong, {-1, 1, -2, 0}}, -1, "closing at the previous close"},
    {"InNeck", {kBlackLong, {-1, 2, -2, 1.5}}, 0, "closing deeper"},
    {"InNeck", {kBlackLong, {0, 1, 0, 0.5}}, 0, "opening at the low, not below"},
    {"OnNeck", {kBlackLong, {-1, 1, -2, 0.5}}, -1, "close exactly 5 % from the low"},
    {"OnNeck", {kBlackLong, {-1, 1, -2, 0.75}}, 0, "close too far from the low"},
    {"Thrusting", {kBlackLong, {-1, 4, -2, 3}}, -1, "closing below the middle"},
    {"Thrusting", {kBlackLong, {-1, 4, -2, 1}}, 0, "closing exactly a tenth in"},
    {"Thrusting", {kBlackLong, {-1, 6, -2, 5}}, 0, "closing exactly at the middle"},
    {"PiercingDarkCloud", {kBlackLong, {-1, 8, -2, 6}}, 1, "piercing past the middle"},
    {"PiercingDarkCloud", {kBlackLong, {-1, 8, -2, 5}}, 0, "closing at the middle"},
    {"PiercingDarkCloud", {kWhiteLong, {11, 12, 3, 4}}, -1, "dark cloud below the middle"},
    {"PiercingDarkCloud", {kWhiteLong, {10, 12, 3, 4}}, 0, "opening at the high, not above"},
    {"Kicking", {kBlackLong, {11, 21, 11, 21}}, 1, "gap up between marubozu"},
    {"Kicking", {kWhiteLong, {-1, -1, -11, -11}}, -1, "gap down between marubozu"},
    {"Kicking", {kBlackLong, {10, 20, 10, 20}}, 0, "no gap"},
    {"Kicking", {kBlackLong, {11, 21.5, 11, 21}}, 1, "body above 95 % of a longer range"},
    {"KickingByLength", {kBlackLong, {11, 31, 11, 31}}, 1, "longer white second"},
    {"KickingByLength", {kBlackLong, {11, 16, 11, 16}}, -1, "longer black first"},
    {"KickingByLength", {kBlackLong, {11, 21, 11, 21}}, -1, "equal bodies: the first's colour"},
    {"KickingByLength", {kWhiteLong, {-1, -1, -11, -11}}, 1, "equal bodies, white first"},
    {"KickingByLength", {kWhiteLong, {-1, -1, -21, -21}}, -1, "longer black second"},
    {"KickingByLength", {kBlackLong, {10, 20, 10, 20}}, 0, "no gap"},
    {"SeparatingLines", {{5, 6, 0, 1}, {5, 10, 5, 10}}, 1, "white opening at the black open"},
    {"SeparatingLines", {{5, 10, 4, 9}, {5, 5, 0, 0}}, -1, "black opening at the white open"},
    {"SeparatingLines", {{5, 6, 0, 1}, {6, 10, 6, 10}}, 0, "opening elsewhere"},
    {"Counterattack", {{10, 10, 0, 2}, {-6, 2, -6, 2}}, 1, "black then white, same close"},
    {"Counterattack", {{0, 10, 0, 8}, {16, 16, 8, 8}}, -1, "white then black, same close"},
    {"Counterattack", {{10, 10, 0, 2}, {-6, 3, -6, 3}}, 0, "closes apart"},
    {"Tweezer", {{5, 10, 0, 6}, {6, 9, 0, 5}}, 1, "equal lows"},
    {"Tweezer", {{5, 10, 0, 6}, {6, 10, 0, 5}}, 1, "equal lows and highs: lows first"},
    {"Tweezer", {{5, 10, 2, 6}, {6, 10, 1, 5}}, -1, "equal highs"},
    {"Tweezer", {{1005, 1010, 1000, 1006}, {1006, 1009, 1001, 1005}}, 1, "lows within 0.1 %"},
    {"Tweezer", {{1005, 1010, 1000, 1006}, {1006, 1008, 1002, 1005}}, 0, "beyond 0.1 %"},

    // Three candles.
    {"MorningEveningStar", {{10, 10, 0, 2}, {1, 1.5, 0.5, 1.2}, {3, 9, 3, 8}}, 1, "morning"},
    {"MorningEveningStar", {{0, 10, 0, 8}, {9, 9.5, 8.5, 8.8}, {7, 7, 1, 2}}, -1, "evening"},
    {"MorningEveningStar", {{10, 10, 0, 2}, {1, 1.5, 0.5, 1.2}, {3, 9, 3, 4}}, 0, "weak third"},
    {"MorningDojiStar", {{10, 10, 0, 2}, {1, 1.5, 0.5, 1}, {1.5, 9, 1.5, 8}}, 1, "doji gapped"},
    {"MorningDojiStar", {{10, 10, 0, 2}, {1, 1.5, 0.5, 1}, {1, 9, 1, 8}}, 0, "third at the doji"},
    {"EveningDojiStar", {kWhiteLong, {11, 11.5, 10.5, 11}, {10.5, 10.5, 1, 2}}, -1, "doji gapped"},
    {"EveningDojiStar", {kWhiteLong, {11, 11.5, 10.5, 11}, {10.5, 10.5, 1, 8}}, 0, "weak third"},
    {"AbandonedBaby", {{10, 10, 4, 5}, {3, 3.5, 2.5, 3}, {5, 7, 4, 6}}, 1, "doji below, gaps"},
    {"AbandonedBaby", {{5, 10, 4, 9}, {11, 11.5, 10.5, 11}, {10, 10.2, 7, 8}}, -1, "doji above"},
    {"AbandonedBaby", {{10, 10, 4, 5}, {3, 3.5, 2.5, 3.2}, {5, 7, 4, 6}}, 0, "not a doji"},
    {"AbandonedBaby", {{10, 10, 4, 5}, {3, 3.5, 2.5, 3}, {5, 7, 3.5, 6}}, 0, "no second gap"},
    {"Tristar", {{5, 6, 4, 5}, {7, 8, 6, 7}, {6, 7, 5, 6}}, -1, "middle doji above"},
    {"Tristar", {{5, 6, 4, 5}, {3, 4, 2, 3}, {4, 5, 3, 4}}, 1, "middle doji below"},
    {"Tristar", {{5, 6, 4, 5}, {3, 4, 2, 3}, {4, 5, 3, 5}}, 0, "third not a doji"},
    {"ThreeInside", {{8, 9, 1, 2}, {4, 6, 3, 5}, {5, 10, 5, 9}}, 1, "up"},
    {"ThreeInside", {{2, 9, 1, 8}, {6, 7, 3, 4}, {5, 5, 0, 1}}, -1, "down"},
    {"ThreeInside", {{8, 9, 1, 2}, {4, 6, 3, 5}, {5, 10, 5, 8}}, 0, "third at the first open"},
    {"ThreeOutside", {{6, 7, 3, 4}, {3, 8, 2, 7}, {7, 9, 7, 8}}, 1, "up"},
    {"ThreeOutside", {{4, 7, 3, 6}, {7, 8, 2, 3}, {3, 3, 1, 2}}, -1, "down"},
    {"ThreeOutside", {{6, 7, 3, 4}, {3, 8, 2, 7}, {6, 9, 6, 7}}, 0, "third at the second close"},
    {"ThreeSoldiersOrCrows", {{1, 3, 1, 3}, {2, 4, 2, 4}, {3, 5, 3, 5}}, 1, "soldiers"},
    {"ThreeSoldiersOrCrows", {{1, 3, 1, 3}, {3, 5, 3, 5}, {5, 7, 5, 7}}, 1, "opens at closes"},
    {"ThreeSoldiersOrCrows", {{5, 5, 3, 3}, {4, 4, 2, 2}, {3, 3, 1, 1}}, -1, "crows"},
    {"ThreeSoldiersOrCrows", {{1, 3, 1, 3}, {3.5, 5, 3.5, 5}, {4, 6, 4, 6}}, 0, "gap up"},
    {"IdenticalThreeCrows", {{10, 10, 8, 8}, {8, 8, 6, 6}, {6, 6, 4, 4}}, -1, "opens at closes"},
    {"IdenticalThreeCrows", {{10, 10, 8, 8}, {8.005, 8.005, 6, 6}, {6, 6, 4, 4}}, -1, "0.1 %"},
    {"IdenticalThreeCrows", {{10, 10, 8, 8}, {8.1, 8.1, 6, 6}, {6, 6, 4, 4}}, 0, "open apart"},
    {"ThreeStarsInSouth", {{10, 10, 0, 5}, {8, 8.5, 2, 6}, {5, 5, 3, 3}}, 1, "shrinking"},
    {"ThreeStarsInSouth", {{10, 10, 0, 5}, {8, 8.5, 2, 6}, {5, 5, 2.5, 3}}, 0, "third shadow"},
    {"TwoCrows", {{1, 10, 1, 10}, {13, 14, 11, 12}, {12.5, 12.5, 4, 5}}, -1, "into the body"},
    {"TwoCrows", {{1, 10, 1, 10}, {13, 14, 11, 12}, {12.5, 12.5, 0, 0.5}}, 0, "below it"},
    {"UpsideGapTwoCrows", {{1, 10, 1, 10}, {13, 14, 11, 12}, {14, 14, 10.5, 11}}, -1, "gap"},
    {"UpsideGapTwoCrows", {{1, 10, 1, 10}, {13, 14, 11, 12}, {14, 14, 10, 10}}, 0, "gap filled"},
    {"UniqueThreeRiver", {{10, 10, 2, 4}, {8, 8, 1, 5}, {3, 4, 2, 3.5}}, 1, "small white third"},
    {"UniqueThreeRiver", {{10, 10, 2, 4}, {8, 8, 1, 5}, {3, 6, 2, 3.5}}, 0, "third too high"},
    {"UpsideGapThreeMethods", {{1, 5, 1, 5}, {6, 9, 6, 9}, {7, 7, 3, 3}}, 1, "gap filled"},
    {"UpsideGapThreeMethods", {{1, 5, 1, 5}, {6, 9, 6, 9}, {7, 7, 5, 5}}, 0, "at the close"},
    {"DownsideGapThreeMethods", {{9, 9, 5, 5}, {4, 4, 1, 1}, {3, 7, 3, 7}}, -1, "gap filled"},
    {"DownsideGapThreeMethods", {{9, 9, 5, 5}, {4, 4, 1, 1}, {3, 9, 3, 9}}, 0, "past it"},
    {"TasukiGap", {{1, 5, 1, 5}, {6, 9, 6, 9}, {8, 8, 5.5, 5.5}}, 1, "upside gap held"},
    {"TasukiGap", {{9, 9, 5, 5}, {4, 4, 1, 1}, {2, 4.5, 2, 4.5}}, -1, "downside gap held"},
    {"TasukiGap", {{1, 5, 1, 5}, {6, 9, 6, 9}, {8, 8, 6, 6}}, 0, "closing at the open"},
    {"GapSideBySideWhite", {{1, 5, 1, 5}, {6, 8, 6, 8}, {6.1, 8, 6, 8}}, 1, "above a gap"},
    {"GapSideBySideWhite", {{10, 10, 6, 6}, {3, 5, 3, 5}, {3, 5, 3, 5}}, -1, "below a gap"},
    {"GapSideBySideWhite", {{1, 5, 1, 5}, {6, 8, 6, 8}, {6, 6.5, 6, 6.5}}, 0, "third small"},
    {"StickSandwich", {{10, 10, 4, 5}, {6, 9, 6, 8}, {9, 9, 5, 5}}, 1, "equal closes"},
    {"StickSandwich", {{10, 10, 4, 5}, {6, 9, 6, 8}, {9, 9, 6, 6}}, 0, "closes apart"},
    {"StalledPattern", {{1, 5, 1, 5}, {4, 9, 4, 9}, {9, 10, 8, 9.5}}, -1, "short third"},
    {"StalledPattern", {{1, 5, 1, 5}, {4, 9, 4, 9}, {8, 10, 8, 9.5}}, 0, "third opens low"},
    {"AdvanceBlock", {{1, 5.5, 1, 5}, {3, 7.5, 3, 6}, {5, 9, 5, 7}}, -1, "shrinking, wick"},
    {"AdvanceBlock", {{1, 5.5, 1, 5}, {3, 7.5, 3, 6}, {5, 7.5, 5, 7}}, 0, "shorter wick"},
    {"Hikkake", {{5, 10, 0, 5}, {5, 8, 2, 6}, {4, 7, 1, 2}}, 1, "false break down"},
    {"Hikkake", {{5, 10, 0, 5}, {5, 8, 2, 6}, {5, 9, 3, 8}}, -1, "false break up"},
    {"Hikkake", {{5, 10, 0, 5}, {5, 8, 2, 6}, {5, 9, 1, 5}}, 0, "outside bar"},
    {"Hikkake", {{5, 10, 0, 5}, {5, 10, 2, 6}, {4, 7, 1, 2}}, 0, "shared high: no inside bar"},
    {"TowerTopBottom", {kWhiteLong, {10, 11, 9, 10.2}, kBlackLong}, -1, "top"},
    {"TowerTopBottom", {kBlackLong, {0, 1, -1, 0.2}, kWhiteLong}, 1, "bottom"},
    {"TowerTopBottom", {kBlackLong, kFlat, kWhiteLong}, 1, "flat middle counts as small"},
    {"TowerTopBottom", {kBlackLong, {0, 1, -1, 0.2}, kFlat}, 0, "flat third"},

    // Four and five candles.
    {"HikkakeModified", {{5, 10, 0, 5}, {3, 9, 1, 2}, {5, 8, 2, 5}, {4, 7, 1, 3}}, 1, "down"},
    {"HikkakeModified", {{5, 10, 0, 5}, {3, 9, 1, 8.5}, {5, 8, 2, 5}, {5, 9, 3, 8}}, -1, "up"},
    {"HikkakeModified", {{5, 10, 0, 5}, {3, 9, 1, 5}, {5, 8, 2, 5}, {4, 7, 1, 3}}, 0, "mid close"},
    {"ConcealingBabySwallow",
     {{10, 10, 8, 8}, {7.5, 7.5, 5, 5}, {4, 6, 3, 3.5}, {7, 7, 2, 2.5}}, 1, "swallowed"},
    {"ConcealingBabySwallow",
     {{10, 10, 8, 8}, {7.5, 7.5, 5, 5}, {4, 6, 3, 3.5}, {7, 7, 3, 3.5}}, 0, "not below"},
    {"ThreeLineStrike", {{1, 3, 1, 3}, {2, 4, 2, 4}, {3, 5, 3, 5}, {6, 6, 0, 0.5}}, 1, "black"},
    {"ThreeLineStrike", {{5, 5, 3, 3}, {4, 4, 2, 2}, {3, 3, 1, 1}, {0.5, 6, 0, 5.5}}, -1, "white"},
    {"ThreeLineStrike", {{1, 3, 1, 3}, {2, 4, 2, 4}, {3, 5, 3, 5}, {6, 6, 0, 1.5}}, 0, "short"},
    {"Breakaway",
     {{10, 10, 8, 8}, {7, 7, 6, 6}, {6, 6.5, 5, 5.5}, {5.5, 6, 4, 4.5}, {4.5, 7.5, 4.5, 7.5}},
     1, "bullish"},
    {"Breakaway",
     {{0, 2, 0, 2}, {3, 4, 3, 4}, {4.5, 5, 3.5, 4}, {4, 6, 4, 5.5}, {5.5, 5.5, 2.5, 2.5}},
     -1, "bearish"},
    {"Breakaway",
     {{10, 10, 8, 8}, {7, 7, 6, 6}, {6, 6.5, 5, 5.5}, {5.5, 6, 4, 4.5}, {4.5, 8, 4.5, 8}},
     0, "closing at the first close"},
    {"RisingThreeMethods",
     {kWhiteLong, {8, 9, 6, 7}, {7.5, 8, 5, 6}, {6.5, 7, 4, 5}, {6, 12, 6, 12}}, 1, "held"},
    {"RisingThreeMethods",
     {kWhiteLong, {8, 9, 6, 7}, {7.5, 8, 5, 6}, {6.5, 7, 4, 5}, {6, 10, 6, 10}}, 0, "no new high"},
    {"FallingThreeMethods",
     {kBlackLong, {2, 4, 1, 3}, {2.5, 5, 2, 4}, {3.5, 6, 3, 5}, {4, 4, -2, -2}}, -1, "held"},
    {"FallingThreeMethods",
     {kBlackLong, {2, 4, 1, 3}, {2.5, 5, 2, 4}, {3.5, 6, 3, 5}, {5.5, 5.5, -2, -2}}, 0, "open"},
    {"MatHold",
     {kWhiteLong, {12, 13, 11, 11.5}, {11.5, 12, 10, 10.5}, {10.5, 11, 9, 9.5}, {10, 14, 10, 14}},
     1, "breakout"},
    {"MatHold",
     {kWhiteLong, {12, 13, 11, 11.5}, {11.5, 12, 10, 10.5}, {10.5, 11, 9, 9.5}, {10, 13, 10, 13}},
     0, "at the highest high"},
    {"LadderBottom",
     {{10, 10, 8, 8}, {9, 9, 7, 7}, {8, 8, 6, 6}, {7, 8, 5, 6}, {7.5, 9, 7.5, 9}}, 1, "rebound"},
    {"LadderBottom",
     {{10, 10, 8, 8}, {9, 9, 7, 7}, {8, 8, 6, 6}, {7, 8, 5, 6}, {7.5, 8, 7.5, 8}}, 0, "at h4"},

    // Lines against the mean range of the five candles before them (2 here).
    {"LongLine", {kRange2, kRange2, kRange2, kRange2, kRange2, kWhiteLong}, 1, "long white"},
    {"LongLine", {kRange2, kRange2, kRange2, kRange2, kRange2, kBlackLong}, -1, "long black"},
    {"LongLine", {kRange2, kRange2, kRange2, kRange2, kRange2, {0, 2, 0, 2}},
     0, "range equal to the mean"},
    {"LongLine", {kRange2, kRange2, kRange2, kRange2, kRange2, {3, 10, 0, 7}},
     0, "body below half"},
    {"ShortLine", {kRange2, kRange2, kRange2, kRange2, kRange2, {5, 5.5, 4.5, 5.5}},
     1, "short white, body exactly half"},
    {"ShortLine", {kRange2, kRange2, kRange2, kRange2, kRange2, kFlat},
     -1, "zero range: no body, not white"},
    {"ShortLine", {kRange2, kRange2, kRange2, kRange2, kRange2, {0, 2, 0, 2}},
     0, "range equal to the mean"},

    // The rounded window patterns, period 5: the extreme must first occur at
    // index 1, 2 or 3.
    {"DumplingTop", {{5, 5, 5, 5}, {7, 7, 7, 7}, {6, 6, 6, 6}, {5, 5, 5, 5}, {4, 4, 4, 4}}, -1,
     "peak at index 1"},
    {"DumplingTop", {{8, 8, 8, 8}, {7, 7, 7, 7}, {6, 6, 6, 6}, {5, 5, 5, 5}, {4, 4, 4, 4}}, 0,
     "peak at the oldest close"},
    {"DumplingTop", {{5, 5, 5, 5}, {7, 7, 7, 7}, {6, 6, 6, 6}, {5, 5, 5, 5}, {5, 5, 5, 5}}, 0,
     "close equal to the oldest"},
    {"FryPanBottom", {{5, 5, 5, 5}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}, {6, 6, 6, 6}}, 1,
     "trough at index 1"},
    {"FryPanBottom", {{5, 5, 5, 5}, {4, 4, 4, 4}, {4, 4, 4, 4}, {5, 5, 5, 5}, {3, 3, 3, 3}}, 0,
     "trough at the current close"},
};

// Runs every row of kCases in one test. Each row gets a freshly made indicator, so no state from
// an earlier row reaches a later one. Each row goes through the same steps: label, make, convert,
// run, then check the last score.
TEST(CandlestickPatterns, HandMadeCases) {
  // An ASSERT failure returns from the whole test body, so a row that cannot be made, or yields no
  // final score, stops the loop and leaves later rows unchecked. An EXPECT failure lets the loop
  // go on.
  for (const PatternCase& c : kCases) {
    // Every failure in this iteration carries a label such as "Doji: small body", which is the
    // only way to tell which row failed.
    SCOPED_TRACE(std::string(c.type) + ": " + c.what);
    // These are the two rounded window patterns. Comparing as string_view matches the const char*
    // by content rather than by pointer.
    const bool window = std::string_view(c.type) == "DumplingTop" ||
                        std::string_view(c.type) == "FryPanBottom";
    // Parameters are a vector of doubles: period 5 for the window patterns, whose rows hold five
    // candles, and an empty vector for every other type.
    auto indicator = make(c.type, window ? std::vector<double>{5} : std::vector<double>{});
    // Stops here rather than dereferencing if make() returns nothing for the name, for example a
    // misspelt type in a row.
    ASSERT_TRUE(indicator);
    // Built afresh for each row from the Ohlc values, through the candle() helper.
    std::vector<Candle> candles;
    // Kept in row order, oldest first, so the indicator sees the candles in time order and the
    // scored one arrives last.
    for (const Ohlc& k : c.candles) candles.push_back(candle(k.open, k.high, k.low, k.close));
    // Feeds all candles to this one instance in order and returns one optional per candle; only
    // the last entry is examined.
    const Series scores = run_candles(*indicator, candles);
    // This is an ASSERT rather than an EXPECT because the next line dereferences the optional. It
    // fails if the row holds too few candles for the pattern to produce a value; for example,
    // LongLine rows need the five kRange2 candles before the scored one.
    ASSERT_TRUE(scores.back().has_value());
    // Exact equality with no tolerance, since every expected score is a whole number: 1, 0 or -1.
    EXPECT_EQ(*scores.back(), c.score);
  }
}

}  // namespace
}  // namespace ostrel::testing
