/*
 * Maps indicator type names to the feed each one consumes and to its builder. All of this rests on
 * one constant table sorted by name. find_type looks names up by halving the table.
 * build_indicator turns a user-given name into an indicator: it maps the name through
 * resolve_alias, then calls the row's builder with the numeric parameters. similar_type_names
 * suggests spellings for an unknown name: a case-insensitive match first, then names within a few
 * edits, ranked by distance. consumed_feed and known_indicator_types read the same table. Neither
 * resolves aliases nor skips rows without builders.
 */
#include "registry.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "indicators/breadth/breadth.hpp"
#include "indicators/candlesticks/candlesticks.hpp"
#include "indicators/chart_patterns/chart_patterns.hpp"
#include "indicators/cycles/cycles.hpp"
#include "indicators/demark/demark.hpp"
#include "indicators/derivatives/derivatives.hpp"
#include "indicators/levels/levels.hpp"
#include "indicators/market_profile/market_profile.hpp"
#include "indicators/microstructure/microstructure.hpp"
#include "indicators/momentum/momentum.hpp"
#include "indicators/moving_averages/moving_averages.hpp"
#include "indicators/pair_models/pair_models.hpp"
#include "indicators/pair_statistics/pair_statistics.hpp"
#include "indicators/price_transforms/price_transforms.hpp"
#include "indicators/relative_strength/relative_strength.hpp"
#include "indicators/risk_ratios/risk_ratios.hpp"
#include "indicators/statistics/statistics.hpp"
#include "indicators/trailing_stops/trailing_stops.hpp"
#include "indicators/trend/trend.hpp"
#include "indicators/volatility/volatility.hpp"
#include "indicators/volume/volume.hpp"

namespace ostrel {
namespace {

using enum FeedKind;

// Every known type, sorted by name bytes so that lookups search by halving.
// A row without a builder is a type whose family is not built yet: it answers
// "unknown indicator type" until it lands.
constexpr std::array kTypes = std::to_array<TypeRow>({
    {"AbandonedBaby", Kline, build<AbandonedBaby>},
    {"Abcd", Kline, build<Abcd>},
    {"AbsoluteBreadthIndex", CrossSection, build<AbsoluteBreadthIndex>},
    {"AccelerationBands", Kline, build<AccelerationBands>},
    {"AcceleratorOscillator", Kline, build<AcceleratorOscillator>},
    {"AdOscillator", Kline, build<AdOscillator>},
    {"AdVolumeLine", CrossSection, build<AdVolumeLine>},
    {"AdaptiveCci", Kline, build<AdaptiveCci>},
    {"AdaptiveCycle", Kline, build<AdaptiveCycle>},
    {"AdaptiveLaguerreFilter", Kline, build<AdaptiveLaguerreFilter>},
    {"AdaptiveRsi", Kline, build<AdaptiveRsi>},
    {"Adl", Kline, build<Adl>},
    {"AdvanceBlock", Kline, build<AdvanceBlock>},
    {"AdvanceDecline", CrossSection, build<AdvanceDecline>},
    {"AdvanceDeclineRatio", CrossSection, build<AdvanceDeclineRatio>},
    {"Adx", Kline, build<Adx>},
    {"Adxr", Kline, build<Adxr>},
    {"Alligator", Kline, build<Alligator>},
    {"Alma", Kline, build<Alma>},
    {"Alpha", Kline, build<Alpha>},
    {"AmihudIlliquidity", Trade, build<AmihudIlliquidity>},
    {"AnchoredRsi", Kline, build<AnchoredRsi>},
    {"AnchoredVwap", Kline, build<AnchoredVwap>},
    {"AndrewsPitchfork", Kline, build<AndrewsPitchfork>},
    {"Apo", Kline, build<Apo>},
    {"Aroon", Kline, build<Aroon>},
    {"AroonOscillator", Kline, build<AroonOscillator>},
    {"Atr", Kline, build<Atr>},
    {"AtrBands", Kline, build<AtrBands>},
    {"AtrRatchet", Kline, build<AtrRatchet>},
    {"AtrTrailingStop", Kline, build<AtrTrailingStop>},
    {"AutoFib", Kline, build<AutoFib>},
    {"Autocorrelation", Kline, build<Autocorrelation>},
    {"AutocorrelationPeriodogram", Kline, build<AutocorrelationPeriodogram>},
    {"AverageDailyRange", Kline, build<AverageDailyRange>},
    {"AverageDrawdown", Kline, build<AverageDrawdown>},
    {"AvgPrice", Kline, build<AvgPrice>},
    {"AwesomeOscillator", Kline, build<AwesomeOscillator>},
    {"AwesomeOscillatorHistogram", Kline, build<AwesomeOscillatorHistogram>},
    {"BalanceOfPower", Kline, build<BalanceOfPower>},
    {"BandpassFilter", Kline, build<BandpassFilter>},
    {"Bat", Kline, build<Bat>},
    {"BeltHold", Kline, build<BeltHold>},
    {"Beta", Kline, build<Beta>},
    {"BetaNeutralSpread", Kline, build<BetaNeutralSpread>},
    {"BetterVolume", Kline, build<BetterVolume>},
    {"BipowerVariation", Kline, build<BipowerVariation>},
    {"BodySizePct", Kline, build<BodySizePct>},
    {"BollingerBands", Kline, build<BollingerBands>},
    {"BollingerBandwidth", Kline, build<BollingerBandwidth>},
    {"BomarBands", Kline, build<BomarBands>},
    {"BreadthThrust", CrossSection, build<BreadthThrust>},
    {"Breakaway", Kline, build<Breakaway>},
    {"BullishPercentIndex", CrossSection, build<BullishPercentIndex>},
    {"BurkeRatio", Kline, build<BurkeRatio>},
    {"Butterfly", Kline, build<Butterfly>},
    {"CalendarSpread", Derivatives, build<CalendarSpread>},
    {"CalmarRatio", Kline, build<CalmarRatio>},
    {"Camarilla", Kline, build<Camarilla>},
    {"CandleVolume", Kline, build<CandleVolume>},
    {"Cci", Kline, build<Cci>},
    {"CenterOfGravity", Kline, build<CenterOfGravity>},
    {"CentralPivotRange", Kline, build<CentralPivotRange>},
    {"Cfo", Kline, build<Cfo>},
    {"ChaikinMoneyFlow", Kline, build<ChaikinMoneyFlow>},
    {"ChaikinOscillator", Kline, build<ChaikinOscillator>},
    {"ChaikinVolatility", Kline, build<ChaikinVolatility>},
    {"ChandeKrollStop", Kline, build<ChandeKrollStop>},
    {"ChandelierExit", Kline, build<ChandelierExit>},
    {"ChoppinessIndex", Kline, build<ChoppinessIndex>},
    {"ClassicPivots", Kline, build<ClassicPivots>},
    {"CloseVsOpen", Kline, build<CloseVsOpen>},
    {"ClosingMarubozu", Kline, build<ClosingMarubozu>},
    {"Cmo", Kline, build<Cmo>},
    {"CoefficientOfVariation", Kline, build<CoefficientOfVariation>},
    {"Cointegration", Kline, build<Cointegration>},
    {"CommonSenseRatio", Kline, build<CommonSenseRatio>},
    {"CompositeProfile", Kline, build<CompositeProfile>},
    {"ConcealingBabySwallow", Kline, build<ConcealingBabySwallow>},
    {"ConditionalValueAtRisk", Kline, build<ConditionalValueAtRisk>},
    {"ConnorsRsi", Kline, build<ConnorsRsi>},
    {"Coppock", Kline, build<Coppock>},
    {"CorrelationTrendIndicator", Kline, build<CorrelationTrendIndicator>},
    {"Counterattack", Kline, build<Counterattack>},
    {"Crab", Kline, build<Crab>},
    {"CumulativeVolumeDelta", Trade, build<CumulativeVolumeDelta>},
    {"CumulativeVolumeIndex", CrossSection, build<CumulativeVolumeIndex>},
    {"CupAndHandle", Kline, build<CupAndHandle>},
    {"CyberneticCycle", Kline, build<CyberneticCycle>},
    {"Cypher", Kline, build<Cypher>},
    {"Decycler", Kline, build<Decycler>},
    {"DecyclerOscillator", Kline, build<DecyclerOscillator>},
    {"Dema", Kline, build<Dema>},
    {"DemandIndex", Kline, build<DemandIndex>},
    {"DemarkPivots", Kline, build<DemarkPivots>},
    {"DepthSlope", Orderbook, build<DepthSlope>},
    {"DerivativeOscillator", Kline, build<DerivativeOscillator>},
    {"DetrendedStdDev", Kline, build<DetrendedStdDev>},
    {"DisparityIndex", Kline, build<DisparityIndex>},
    {"DistanceSsd", Kline, build<DistanceSsd>},
    {"Doji", Kline, build<Doji>},
    {"DojiStar", Kline, build<DojiStar>},
    {"Donchian", Kline, build<Donchian>},
    {"DonchianStop", Kline, build<DonchianStop>},
    {"DoubleBollinger", Kline, build<DoubleBollinger>},
    {"DoubleTopBottom", Kline, build<DoubleTopBottom>},
    {"DownsideGapThreeMethods", Kline, build<DownsideGapThreeMethods>},
    {"Dpo", Kline, build<Dpo>},
    {"DragonflyDoji", Kline, build<DragonflyDoji>},
    {"DumplingTop", Kline, build<DumplingTop>},
    {"Dx", Kline, build<Dx>},
    {"DynamicMomentumIndex", Kline, build<DynamicMomentumIndex>},
    {"EaseOfMovement", Kline, build<EaseOfMovement>},
    {"EffectiveSpread", TradeQuote, build<EffectiveSpread>},
    {"EhlersStochastic", Kline, build<EhlersStochastic>},
    {"Ehma", Kline, build<Ehma>},
    {"ElderImpulse", Kline, build<ElderImpulse>},
    {"ElderRay", Kline, build<ElderRay>},
    {"ElderSafeZone", Kline, build<ElderSafeZone>},
    {"Ema", Kline, build<Ema>},
    {"EmpiricalModeDecomposition", Kline, build<EmpiricalModeDecomposition>},
    {"Engulfing", Kline, build<Engulfing>},
    {"Equivolume", Kline, build<Equivolume>},
    {"EstimatedLeverageRatio", Kline, build<EstimatedLeverageRatio>},
    {"EvenBetterSinewave", Kline, build<EvenBetterSinewave>},
    {"EveningDojiStar", Kline, build<EveningDojiStar>},
    {"Evwma", Kline, build<Evwma>},
    {"EwmaVolatility", Kline, build<EwmaVolatility>},
    {"Expectancy", Kline, build<Expectancy>},
    {"FallingThreeMethods", Kline, build<FallingThreeMethods>},
    {"Fama", Kline, build<Fama>},
    {"FibArcs", Kline, build<FibArcs>},
    {"FibChannel", Kline, build<FibChannel>},
    {"FibConfluence", Kline, build<FibConfluence>},
    {"FibExtension", Kline, build<FibExtension>},
    {"FibFan", Kline, build<FibFan>},
    {"FibProjection", Kline, build<FibProjection>},
    {"FibRetracement", Kline, build<FibRetracement>},
    {"FibTimeZones", Kline, build<FibTimeZones>},
    {"FibonacciPivots", Kline, build<FibonacciPivots>},
    {"FisherRsi", Kline, build<FisherRsi>},
    {"FisherTransform", Kline, build<FisherTransform>},
    {"FlagPennant", Kline, build<FlagPennant>},
    {"ForceIndex", Kline, build<ForceIndex>},
    {"FractalChaosBands", Kline, build<FractalChaosBands>},
    {"Frama", Kline, build<Frama>},
    {"FryPanBottom", Kline, build<FryPanBottom>},
    {"FundingBasis", Derivatives, build<FundingBasis>},
    {"FundingImpliedApr", Derivatives, build<FundingImpliedApr>},
    {"FundingRate", Derivatives, build<FundingRate>},
    {"FundingRateMean", Derivatives, build<FundingRateMean>},
    {"FundingRateZScore", Derivatives, build<FundingRateZScore>},
    {"GainLossRatio", Kline, build<GainLossRatio>},
    {"GainToPainRatio", Kline, build<GainToPainRatio>},
    {"GapSideBySideWhite", Kline, build<GapSideBySideWhite>},
    {"Garch11", Kline, build<Garch11>},
    {"GarmanKlassVolatility", Kline, build<GarmanKlassVolatility>},
    {"Gartley", Kline, build<Gartley>},
    {"GatorOscillator", Kline, build<GatorOscillator>},
    {"GeneralizedDema", Kline, build<GeneralizedDema>},
    {"GeometricMa", Kline, build<GeometricMa>},
    {"GoldenPocket", Kline, build<GoldenPocket>},
    {"GrangerCausality", Kline, build<GrangerCausality>},
    {"GravestoneDoji", Kline, build<GravestoneDoji>},
    {"Hammer", Kline, build<Hammer>},
    {"HangingMan", Kline, build<HangingMan>},
    {"Harami", Kline, build<Harami>},
    {"HaramiCross", Kline, build<HaramiCross>},
    {"HasbrouckInformationShare", Kline, build<HasbrouckInformationShare>},
    {"HeadAndShoulders", Kline, build<HeadAndShoulders>},
    {"HeikinAshi", Kline, build<HeikinAshi>},
    {"HeikinAshiOscillator", Kline, build<HeikinAshiOscillator>},
    {"HiLoActivator", Kline, build<HiLoActivator>},
    {"HighLowIndex", CrossSection, build<HighLowIndex>},
    {"HighLowRange", Kline, build<HighLowRange>},
    {"HighLowVolumeNodes", Kline, build<HighLowVolumeNodes>},
    {"HighWave", Kline, build<HighWave>},
    {"HighpassFilter", Kline, build<HighpassFilter>},
    {"Hikkake", Kline, build<Hikkake>},
    {"HikkakeModified", Kline, build<HikkakeModified>},
    {"HilbertDominantCycle", Kline, build<HilbertDominantCycle>},
    {"HistoricalVolatility", Kline, build<HistoricalVolatility>},
    {"Hma", Kline, build<Hma>},
    {"HoltWinters", Kline, build<HoltWinters>},
    {"HomingPigeon", Kline, build<HomingPigeon>},
    {"HtDcPhase", Kline, build<HtDcPhase>},
    {"HtPhasor", Kline, build<HtPhasor>},
    {"HtTrendMode", Kline, build<HtTrendMode>},
    {"HurstChannel", Kline, build<HurstChannel>},
    {"HurstExponent", Kline, build<HurstExponent>},
    {"IdenticalThreeCrows", Kline, build<IdenticalThreeCrows>},
    {"InNeck", Kline, build<InNeck>},
    {"Inertia", Kline, build<Inertia>},
    {"InformationRatio", Kline, build<InformationRatio>},
    {"InitialBalance", Kline, build<InitialBalance>},
    {"InstantaneousTrendline", Kline, build<InstantaneousTrendline>},
    {"IntradayIntensity", Kline, build<IntradayIntensity>},
    {"IntradayMomentumIndex", Kline, build<IntradayMomentumIndex>},
    {"InverseFisherTransform", Kline, build<InverseFisherTransform>},
    {"InvertedHammer", Kline, build<InvertedHammer>},
    {"JarqueBera", Kline, build<JarqueBera>},
    {"Jma", Kline, build<Jma>},
    {"JumpIndicator", Kline, build<JumpIndicator>},
    {"KRatio", Kline, build<KRatio>},
    {"KalmanHedgeRatio", Kline, build<KalmanHedgeRatio>},
    {"Kama", Kline, build<Kama>},
    {"KaseDevStop", Kline, build<KaseDevStop>},
    {"KasePermissionStochastic", Kline, build<KasePermissionStochastic>},
    {"KellyCriterion", Kline, build<KellyCriterion>},
    {"Keltner", Kline, build<Keltner>},
    {"KendallTau", Kline, build<KendallTau>},
    {"Kicking", Kline, build<Kicking>},
    {"KickingByLength", Kline, build<KickingByLength>},
    {"Kst", Kline, build<Kst>},
    {"Kurtosis", Kline, build<Kurtosis>},
    {"Kvo", Kline, build<Kvo>},
    {"KylesLambda", TradeQuote, build<KylesLambda>},
    {"LadderBottom", Kline, build<LadderBottom>},
    {"LaguerreRsi", Kline, build<LaguerreRsi>},
    {"LeadLagCrossCorrelation", Kline, build<LeadLagCrossCorrelation>},
    {"LinRegAngle", Kline, build<LinRegAngle>},
    {"LinRegChannel", Kline, build<LinRegChannel>},
    {"LinRegIntercept", Kline, build<LinRegIntercept>},
    {"LinRegSlope", Kline, build<LinRegSlope>},
    {"LinearRegression", Kline, build<LinearRegression>},
    {"LiquidationFeatures", Derivatives, build<LiquidationFeatures>},
    {"LogReturn", Kline, build<LogReturn>},
    {"LongLeggedDoji", Kline, build<LongLeggedDoji>},
    {"LongLine", Kline, build<LongLine>},
    {"LongShortRatio", Derivatives, build<LongShortRatio>},
    {"M2Measure", Kline, build<M2Measure>},
    {"MaEnvelope", Kline, build<MaEnvelope>},
    {"MacdFix", Kline, build<MacdFix>},
    {"MacdHistogram", Kline, build<MacdHistogram>},
    {"MacdIndicator", Kline, build<MacdIndicator>},
    {"Mama", Kline, build<Mama>},
    {"MarketFacilitationIndex", Kline, build<MarketFacilitationIndex>},
    {"MartinRatio", Kline, build<MartinRatio>},
    {"Marubozu", Kline, build<Marubozu>},
    {"MassIndex", Kline, build<MassIndex>},
    {"MatHold", Kline, build<MatHold>},
    {"MatchingLow", Kline, build<MatchingLow>},
    {"MaxDrawdown", Kline, build<MaxDrawdown>},
    {"McClellanOscillator", CrossSection, build<McClellanOscillator>},
    {"McClellanSummationIndex", CrossSection, build<McClellanSummationIndex>},
    {"McGinleyDynamic", Kline, build<McGinleyDynamic>},
    {"MedianAbsoluteDeviation", Kline, build<MedianAbsoluteDeviation>},
    {"MedianChannel", Kline, build<MedianChannel>},
    {"MedianMa", Kline, build<MedianMa>},
    {"MedianPrice", Kline, build<MedianPrice>},
    {"Mfi", Kline, build<Mfi>},
    {"Microprice", Orderbook, build<Microprice>},
    {"MidPoint", Kline, build<MidPoint>},
    {"MidPrice", Kline, build<MidPrice>},
    {"MinusDi", Kline, build<MinusDi>},
    {"MinusDm", Kline, build<MinusDm>},
    {"ModifiedMaStop", Kline, build<ModifiedMaStop>},
    {"Mom", Kline, build<Mom>},
    {"MorningDojiStar", Kline, build<MorningDojiStar>},
    {"MorningEveningStar", Kline, build<MorningEveningStar>},
    {"MurreyMathLines", Kline, build<MurreyMathLines>},
    {"NakedPoc", Kline, build<NakedPoc>},
    {"Natr", Kline, build<Natr>},
    {"NewHighsNewLows", CrossSection, build<NewHighsNewLows>},
    {"NewPriceLines", Kline, build<NewPriceLines>},
    {"Nrtr", Kline, build<Nrtr>},
    {"Nvi", Kline, build<Nvi>},
    {"OIPriceDivergence", Derivatives, build<OIPriceDivergence>},
    {"OIWeighted", Derivatives, build<OIWeighted>},
    {"Obv", Kline, build<Obv>},
    {"OiToVolumeRatio", Derivatives, build<OiToVolumeRatio>},
    {"OmegaRatio", Kline, build<OmegaRatio>},
    {"OnNeck", Kline, build<OnNeck>},
    {"OpenInterestDelta", Derivatives, build<OpenInterestDelta>},
    {"OpenInterestMomentum", Derivatives, build<OpenInterestMomentum>},
    {"OpeningMarubozu", Kline, build<OpeningMarubozu>},
    {"OpeningRange", Kline, build<OpeningRange>},
    {"OrderBookImbalanceFull", Orderbook, build<OrderBookImbalanceFull>},
    {"OrderBookImbalanceTop1", Orderbook, build<OrderBookImbalanceTop1>},
    {"OrderBookImbalanceTopN", Orderbook, build<OrderBookImbalanceTopN>},
    {"OrderFlowImbalance", Orderbook, build<OrderFlowImbalance>},
    {"OuHalfLife", Kline, build<OuHalfLife>},
    {"OvernightGap", Kline, build<OvernightGap>},
    {"OvernightIntradayReturn", Kline, build<OvernightIntradayReturn>},
    {"PainIndex", Kline, build<PainIndex>},
    {"PairSpreadZScore", Kline, build<PairSpreadZScore>},
    {"PairwiseBeta", Kline, build<PairwiseBeta>},
    {"ParkinsonVolatility", Kline, build<ParkinsonVolatility>},
    {"PearsonCorrelation", Kline, build<PearsonCorrelation>},
    {"PercentAboveMa", CrossSection, build<PercentAboveMa>},
    {"PercentB", Kline, build<PercentB>},
    {"PercentageTrailingStop", Kline, build<PercentageTrailingStop>},
    {"PerpetualPremiumIndex", Derivatives, build<PerpetualPremiumIndex>},
    {"Pgo", Kline, build<Pgo>},
    {"PiercingDarkCloud", Kline, build<PiercingDarkCloud>},
    {"Pin", Trade, build<Pin>},
    {"PivotReversal", Kline, build<PivotReversal>},
    {"PlusDi", Kline, build<PlusDi>},
    {"PlusDm", Kline, build<PlusDm>},
    {"Pmo", Kline, build<Pmo>},
    {"PolarizedFractalEfficiency", Kline, build<PolarizedFractalEfficiency>},
    {"Ppo", Kline, build<Ppo>},
    {"PpoHistogram", Kline, build<PpoHistogram>},
    {"ProfileShape", Kline, build<ProfileShape>},
    {"ProfitFactor", Kline, build<ProfitFactor>},
    {"ProjectionBands", Kline, build<ProjectionBands>},
    {"ProjectionOscillator", Kline, build<ProjectionOscillator>},
    {"Psar", Kline, build<Psar>},
    {"Pvi", Kline, build<Pvi>},
    {"Qqe", Kline, build<Qqe>},
    {"Qstick", Kline, build<Qstick>},
    {"QuartileBands", Kline, build<QuartileBands>},
    {"QuotedSpread", Orderbook, build<QuotedSpread>},
    {"RSquared", Kline, build<RSquared>},
    {"RealizedSpread", TradeQuote, build<RealizedSpread>},
    {"RealizedVolatility", Kline, build<RealizedVolatility>},
    {"RecoveryFactor", Kline, build<RecoveryFactor>},
    {"RectangleRange", Kline, build<RectangleRange>},
    {"Reflex", Kline, build<Reflex>},
    {"RegimeLabel", Kline, build<RegimeLabel>},
    {"RelativeStrengthAB", Kline, build<RelativeStrengthAB>},
    {"RenkoTrailingStop", Kline, build<RenkoTrailingStop>},
    {"RickshawMan", Kline, build<RickshawMan>},
    {"RisingThreeMethods", Kline, build<RisingThreeMethods>},
    {"Rmi", Kline, build<Rmi>},
    {"Roc", Kline, build<Roc>},
    {"Rocp", Kline, build<Rocp>},
    {"Rocr", Kline, build<Rocr>},
    {"Rocr100", Kline, build<Rocr100>},
    {"RogersSatchellVolatility", Kline, build<RogersSatchellVolatility>},
    {"RollMeasure", Trade, build<RollMeasure>},
    {"RollingCorrelation", Kline, build<RollingCorrelation>},
    {"RollingCovariance", Kline, build<RollingCovariance>},
    {"RollingIqr", Kline, build<RollingIqr>},
    {"RollingMinMaxScaler", Kline, build<RollingMinMaxScaler>},
    {"RollingPercentileRank", Kline, build<RollingPercentileRank>},
    {"RollingQuantile", Kline, build<RollingQuantile>},
    {"RollingVwap", Kline, build<RollingVwap>},
    {"RoofingFilter", Kline, build<RoofingFilter>},
    {"Rsi", Kline, build<Rsi>},
    {"Rsx", Kline, build<Rsx>},
    {"Rvi", Kline, build<Rvi>},
    {"RviVolatility", Kline, build<RviVolatility>},
    {"Rwi", Kline, build<Rwi>},
    {"SampleEntropy", Kline, build<SampleEntropy>},
    {"SarExt", Kline, build<SarExt>},
    {"SeasonalZScore", Kline, build<SeasonalZScore>},
    {"SeparatingLines", Kline, build<SeparatingLines>},
    {"SessionHighLow", Kline, build<SessionHighLow>},
    {"SessionRange", Kline, build<SessionRange>},
    {"SessionVwap", Kline, build<SessionVwap>},
    {"ShannonEntropy", Kline, build<ShannonEntropy>},
    {"Shark", Kline, build<Shark>},
    {"SharpeRatio", Kline, build<SharpeRatio>},
    {"ShootingStar", Kline, build<ShootingStar>},
    {"ShortLine", Kline, build<ShortLine>},
    {"SignedVolume", Trade, build<SignedVolume>},
    {"SineWave", Kline, build<SineWave>},
    {"SineWeightedMa", Kline, build<SineWeightedMa>},
    {"SinglePrints", Kline, build<SinglePrints>},
    {"Skewness", Kline, build<Skewness>},
    {"Sma", Kline, build<Sma>},
    {"Smi", Kline, build<Smi>},
    {"Smma", Kline, build<Smma>},
    {"SmoothedHeikinAshi", Kline, build<SmoothedHeikinAshi>},
    {"SortinoRatio", Kline, build<SortinoRatio>},
    {"SpearmanCorrelation", Kline, build<SpearmanCorrelation>},
    {"SpinningTop", Kline, build<SpinningTop>},
    {"SpreadAr1Coefficient", Kline, build<SpreadAr1Coefficient>},
    {"SpreadBollingerBands", Kline, build<SpreadBollingerBands>},
    {"SpreadHurst", Kline, build<SpreadHurst>},
    {"StalledPattern", Kline, build<StalledPattern>},
    {"StandardError", Kline, build<StandardError>},
    {"StandardErrorBands", Kline, build<StandardErrorBands>},
    {"StarcBands", Kline, build<StarcBands>},
    {"Stc", Kline, build<Stc>},
    {"StdDev", Kline, build<StdDev>},
    {"StepTrailingStop", Kline, build<StepTrailingStop>},
    {"SterlingRatio", Kline, build<SterlingRatio>},
    {"StickSandwich", Kline, build<StickSandwich>},
    {"StochRsi", Kline, build<StochRsi>},
    {"Stochastic", Kline, build<Stochastic>},
    {"StochasticCci", Kline, build<StochasticCci>},
    {"SuperSmoother", Kline, build<SuperSmoother>},
    {"SuperTrend", Kline, build<SuperTrend>},
    {"T3", Kline, build<T3>},
    {"TailRatio", Kline, build<TailRatio>},
    {"TakerBuySellRatio", Derivatives, build<TakerBuySellRatio>},
    {"Takuri", Kline, build<Takuri>},
    {"TasukiGap", Kline, build<TasukiGap>},
    {"TdCamouflage", Kline, build<TdCamouflage>},
    {"TdClop", Kline, build<TdClop>},
    {"TdClopwin", Kline, build<TdClopwin>},
    {"TdCombo", Kline, build<TdCombo>},
    {"TdCountdown", Kline, build<TdCountdown>},
    {"TdDWave", Kline, build<TdDWave>},
    {"TdDeMarker", Kline, build<TdDeMarker>},
    {"TdDifferential", Kline, build<TdDifferential>},
    {"TdLines", Kline, build<TdLines>},
    {"TdMovingAverage", Kline, build<TdMovingAverage>},
    {"TdOpen", Kline, build<TdOpen>},
    {"TdPressure", Kline, build<TdPressure>},
    {"TdPropulsion", Kline, build<TdPropulsion>},
    {"TdRangeProjection", Kline, build<TdRangeProjection>},
    {"TdRei", Kline, build<TdRei>},
    {"TdRiskLevel", Kline, build<TdRiskLevel>},
    {"TdSequential", Kline, build<TdSequential>},
    {"TdSetup", Kline, build<TdSetup>},
    {"TdTrap", Kline, build<TdTrap>},
    {"Tema", Kline, build<Tema>},
    {"TermStructureBasis", Derivatives, build<TermStructureBasis>},
    {"ThreeDrives", Kline, build<ThreeDrives>},
    {"ThreeInside", Kline, build<ThreeInside>},
    {"ThreeLineBreak", Kline, build<ThreeLineBreak>},
    {"ThreeLineStrike", Kline, build<ThreeLineStrike>},
    {"ThreeOutside", Kline, build<ThreeOutside>},
    {"ThreeSoldiersOrCrows", Kline, build<ThreeSoldiersOrCrows>},
    {"ThreeStarsInSouth", Kline, build<ThreeStarsInSouth>},
    {"Thrusting", Kline, build<Thrusting>},
    {"TickIndex", CrossSection, build<TickIndex>},
    {"Tii", Kline, build<Tii>},
    {"TimeBasedStop", Kline, build<TimeBasedStop>},
    {"TowerTopBottom", Kline, build<TowerTopBottom>},
    {"TpoProfile", Kline, build<TpoProfile>},
    {"TradeImbalance", Trade, build<TradeImbalance>},
    {"TradeSignAutocorrelation", Trade, build<TradeSignAutocorrelation>},
    {"TradeVolumeIndex", Kline, build<TradeVolumeIndex>},
    {"TrendLabel", Kline, build<TrendLabel>},
    {"TrendStrengthIndex", Kline, build<TrendStrengthIndex>},
    {"Trendflex", Kline, build<Trendflex>},
    {"TreynorRatio", Kline, build<TreynorRatio>},
    {"Triangle", Kline, build<Triangle>},
    {"Trima", Kline, build<Trima>},
    {"Trin", CrossSection, build<Trin>},
    {"TripleTopBottom", Kline, build<TripleTopBottom>},
    {"Tristar", Kline, build<Tristar>},
    {"Trix", Kline, build<Trix>},
    {"TrueRange", Kline, build<TrueRange>},
    {"Tsf", Kline, build<Tsf>},
    {"TsfOscillator", Kline, build<TsfOscillator>},
    {"Tsi", Kline, build<Tsi>},
    {"Tsv", Kline, build<Tsv>},
    {"TtmSqueeze", Kline, build<TtmSqueeze>},
    {"TtmTrend", Kline, build<TtmTrend>},
    {"TurnOfMonth", Kline, build<TurnOfMonth>},
    {"Tweezer", Kline, build<Tweezer>},
    {"TwiggsMoneyFlow", Kline, build<TwiggsMoneyFlow>},
    {"TwoCrows", Kline, build<TwoCrows>},
    {"TypicalPrice", Kline, build<TypicalPrice>},
    {"UlcerIndex", Kline, build<UlcerIndex>},
    {"UltimateOscillator", Kline, build<UltimateOscillator>},
    {"UniqueThreeRiver", Kline, build<UniqueThreeRiver>},
    {"UniversalOscillator", Kline, build<UniversalOscillator>},
    {"UpDownVolumeRatio", CrossSection, build<UpDownVolumeRatio>},
    {"UpsideGapThreeMethods", Kline, build<UpsideGapThreeMethods>},
    {"UpsideGapTwoCrows", Kline, build<UpsideGapTwoCrows>},
    {"UpsidePotentialRatio", Kline, build<UpsidePotentialRatio>},
    {"ValueArea", Kline, build<ValueArea>},
    {"ValueAtRisk", Kline, build<ValueAtRisk>},
    {"Variance", Kline, build<Variance>},
    {"VarianceRatio", Kline, build<VarianceRatio>},
    {"VerticalHorizontalFilter", Kline, build<VerticalHorizontalFilter>},
    {"Vidya", Kline, build<Vidya>},
    {"VolatilityCone", Kline, build<VolatilityCone>},
    {"VolatilityOfVolatility", Kline, build<VolatilityOfVolatility>},
    {"VolatilityRatio", Kline, build<VolatilityRatio>},
    {"VoltyStop", Kline, build<VoltyStop>},
    {"VolumeOscillator", Kline, build<VolumeOscillator>},
    {"VolumePriceTrend", Kline, build<VolumePriceTrend>},
    {"VolumeProfile", Kline, build<VolumeProfile>},
    {"VolumeRsi", Kline, build<VolumeRsi>},
    {"VolumeWeightedMacd", Kline, build<VolumeWeightedMacd>},
    {"VolumeWeightedSr", Kline, build<VolumeWeightedSr>},
    {"Vortex", Kline, build<Vortex>},
    {"Vpin", Trade, build<Vpin>},
    {"Vwap", Kline, build<Vwap>},
    {"VwapStdDevBands", Kline, build<VwapStdDevBands>},
    {"Vwma", Kline, build<Vwma>},
    {"Vzo", Kline, build<Vzo>},
    {"Wad", Kline, build<Wad>},
    {"WavePm", Kline, build<WavePm>},
    {"WaveTrend", Kline, build<WaveTrend>},
    {"Wedge", Kline, build<Wedge>},
    {"WeightedClose", Kline, build<WeightedClose>},
    {"WickRatio", Kline, build<WickRatio>},
    {"WilliamsR", Kline, build<WilliamsR>},
    {"WinRate", Kline, build<WinRate>},
    {"Wma", Kline, build<Wma>},
    {"WoodiePivots", Kline, build<WoodiePivots>},
    {"YangZhangVolatility", Kline, build<YangZhangVolatility>},
    {"YoyoExit", Kline, build<YoyoExit>},
    {"ZScore", Kline, build<ZScore>},
    {"ZeroLagMacd", Kline, build<ZeroLagMacd>},
    {"ZigZag", Kline, build<ZigZag>},
    {"Zlema", Kline, build<Zlema>},
});

// Pins the row count, so a row added or dropped by mistake stops the build instead of quietly
// changing which names resolve.
static_assert(kTypes.size() == 495);
// adjacent_find with greater_equal finds any neighbour pair whose first name is not strictly below
// the second. The check therefore rejects both misordered and duplicated names at compile time,
// which the halving lookup in find_type needs.
static_assert(std::ranges::adjacent_find(kTypes, std::greater_equal{}, &TypeRow::name) ==
                  kTypes.end(),
              "type names must be strictly ascending");

}  // namespace

// The match is exact and case-sensitive, and aliases are not mapped, so "Bollinger" and "sma" both
// give nullptr here. A row is returned even when it has no builder. Callers must test `build`
// themselves, as build_indicator does.
const TypeRow* find_type(std::string_view name) {
  // Binary search over names, using the ordering the static_assert guarantees. lower_bound gives
  // the first row whose name is not below `name`. That is either the match or the point where it
  // would sit.
  auto it = std::ranges::lower_bound(kTypes, name, {}, &TypeRow::name);
  // Checks the end first so the iterator is never dereferenced past the table. A name greater than
  // "Zlema" lands there.
  if (it == kTypes.end() || it->name != name) return nullptr;
  return &*it;
}

// Only these two spellings are mapped. Any other name comes back unchanged, including the target
// names themselves, so mapping twice gives the same result.
std::string_view resolve_alias(std::string_view name) {
  if (name == "Bollinger") return "BollingerBands";
  if (name == "Macd") return "MacdIndicator";
  return name;
}

// Exposes every row, including those without a builder. The span views the static table, so it
// stays valid for the life of the program.
std::span<const TypeRow> known_indicator_types() { return kTypes; }

namespace {

// Only ASCII capitals are changed, without regard to locale. Bytes outside 'A'..'Z' pass through
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test comes first and is cheap, and std::ranges::equal then lowers both sides byte by
// byte.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::ranges::equal(a, b, {}, lower, lower);
}

// Edit distance with adjacent transpositions, case ignored; stops early with
// `bound` + 1 once every alignment exceeds bound.
size_t edit_distance(std::string_view a, std::string_view b, size_t bound) {
  // Because each edit changes the length by at most one, a length gap above `bound` already proves
  // the distance exceeds it. Example: "Rsi" against "BollingerBands" with bound 1 returns 2 at
  // once, without building rows.
  const size_t m = a.size(), n = b.size();
  if ((m > n ? m - n : n - m) > bound) return bound + 1;
  // Three rows of the table: `before` is row i-2, which only transpositions need; `previous` is
  // row i-1; `current` is row i. Each has n+1 cells so that column 0 can stand for the empty
  // prefix of b.
  std::vector<size_t> before(n + 1), previous(n + 1), current(n + 1);
  // Row 0: turning an empty prefix of a into b's first j characters takes j insertions.
  for (size_t j = 0; j <= n; ++j) previous[j] = j;
  for (size_t i = 1; i <= m; ++i) {
    // Column 0: turning a's first i characters into nothing takes i deletions. The row minimum
    // starts from this cell.
    current[0] = i;
    size_t row_min = current[0];
    for (size_t j = 1; j <= n; ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      // The three choices are deleting a[i-1], inserting b[j-1], or matching or substituting. A
      // match costs nothing. Example: "Rsi" against "Rsx" matches R and s, then substitutes i for
      // x, giving 1.
      size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // Two neighbouring characters swapped count as one edit, taken from row i-2. Example: "ab"
      // against "ba" at i=2, j=2: a[1]='b' equals b[0] and a[0]='a' equals b[1], so the distance
      // is before[0]+1 = 1, not the 2 of two substitutions.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
        d = std::min(d, before[j - 2] + 1);
      }
      current[j] = d;
      row_min = std::min(row_min, d);
    }
    // Every cell in a later row is at least the smallest cell of the rows above it. Once a whole
    // row exceeds `bound`, no final value can fall back within it, and the loop stops.
    if (row_min > bound) return bound + 1;
    // Rotates the buffers without copying. After both swaps, `before` holds row i-1, `previous`
    // holds row i, and `current` holds the oldest row, which the next pass overwrites in full.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  // After the last swap, `previous` holds row m. When a is empty, no row is built and this is row
  // 0's value n. The length check has already limited n to at most `bound`.
  return previous[n];
}

}  // namespace

// Builds the candidate list on each call, then either returns a single case-insensitive match or
// returns up to `limit` names within the edit bound. Closest names come first, and ties stay in
// alphabetical order. An empty result means nothing was close enough.
std::vector<std::string_view> similar_type_names(std::string_view name, size_t limit) {
  std::vector<std::string_view> candidates;
  for (const TypeRow& row : kTypes) {
    // Only types that can be built are suggested, so a name without a builder is never offered.
    if (row.build) candidates.push_back(row.name);
  }
  // An alias is offered only when its target row exists and has a builder, so the suggestion would
  // build if used.
  for (std::string_view alias : {"Bollinger", "Macd"}) {
    const TypeRow* row = find_type(resolve_alias(alias));
    if (row && row->build) candidates.push_back(alias);
  }
  // The appended aliases break the table's order, so the list is sorted again. The stable sort
  // below then leaves names of equal distance in alphabetical order.
  std::ranges::sort(candidates);
  for (std::string_view candidate : candidates) {
    // A name that differs only in case returns just that candidate, without looking at `limit`.
    // Example: "ema" returns {"Ema"}.
    if (equal_ignoring_case(candidate, name)) return {candidate};
  }
  // One edit in four characters, at least one and at most three.
  const size_t bound = std::clamp<size_t>(name.size() / 4, 1, 3);
  std::vector<std::pair<size_t, std::string_view>> close;
  for (std::string_view candidate : candidates) {
    // Example: for "Bolinger" (8 characters) the bound is 8/4 = 2. "Bollinger" is 1 insertion away
    // and is kept. For a 2-character name, 2/4 = 0 is raised to 1. Any name of 12 characters or
    // more gets the cap of 3.
    const size_t d = edit_distance(name, candidate, bound);
    if (d <= bound) close.emplace_back(d, candidate);
  }
  // Sorts only by distance. Stability keeps the alphabetical order from the sorted candidates, so
  // "Rsi" and "Rsx" at equal distance keep that order.
  std::ranges::stable_sort(close, {}, &std::pair<size_t, std::string_view>::first);
  std::vector<std::string_view> names;
  // Takes the first `limit` entries of the ranked list. With fewer matches than `limit`, all of
  // them are returned.
  for (size_t i = 0; i < close.size() && i < limit; ++i) names.push_back(close[i].second);
  return names;
}

// Looks up the name exactly as given, without mapping aliases, so "Macd" yields nullopt while
// "MacdIndicator" yields its feed. A row without a builder still reports its feed.
std::optional<FeedKind> consumed_feed(std::string_view type) {
  const TypeRow* row = find_type(type);
  if (!row) return std::nullopt;
  return row->feed;
}

// Maps the name through resolve_alias before the lookup, so either spelling of the two aliased
// types builds the same row. `params` is passed as given to the row's builder, which judges it.
// This function checks no parameter itself.
Result<std::unique_ptr<Indicator>, RegistryError> build_indicator(std::string_view type,
                                                                  std::span<const double> params) {
  const std::string_view name = resolve_alias(type);
  const TypeRow* row = find_type(name);
  // Both a name missing from the table and a row without a builder report UnknownIndicator. The
  // error carries the name after alias mapping, not the text the caller passed.
  if (!row || !row->build) return RegistryError{RegistryError::Kind::UnknownIndicator, std::string(name), {}};
  BuildResult built = row->build->make(params);
  // The builder's own error is moved into the RegistryError as its detail, and it is tagged
  // InvalidParams together with the mapped name.
  if (!built) return RegistryError{RegistryError::Kind::InvalidParams, std::string(name), std::move(built).error()};
  // Moves the built indicator out of the builder's result, so the caller becomes its sole owner.
  return std::move(built).value();
}

}  // namespace ostrel
