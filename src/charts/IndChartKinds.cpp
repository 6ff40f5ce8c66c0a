/*
 * Builds the indicator panels of a chart and fills their series from the main chart's bars. A
 * constructor adds the series and reads periods, colours and widths from the INI section of its
 * kind; CreateIndChart picks the class for a kind number. A calculation starts with
 * beginCalculation, which supplies the input or ends the run, lets a SubChartMath routine write
 * into the inherited m_line0 to m_line2, passes these to the series with takeLine and closes with
 * finishCalculation. The volume and candle panels write their bars point by point instead. Classes
 * that differ only in settings share a protected constructor and one Calculate.
 */
#include "charts/IndChartKinds.h"

#include "chartengine/CandleSeries.h"
#include "chartengine/ChartColor.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/IndData.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/SubChartMath.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"

#include <algorithm>
#include <bit>

namespace {

// Colours are kept as integers with red in the lowest byte: 255 is red, 32768 (0x008000) a dark
// green and 16711680 (0xFF0000) blue. They have to pass through here before a series can use them.
QColor bgr(int value)
{
    return ChartColor::fromBgr(quint32(value));
}

QString twoDecimals(double value)
{
    return HunFormat::formatFloat(u"0.00", value);
}

const QString Average = QStringLiteral("Átlag");

// Whether point index of the series is the point given: its x, its value bit for bit and its colour.
bool samePoint(const ChartSeries &series, int index, const ChartSeries::Point &point)
{
    // A colour is stored opaque; compared as stored, with no colour object a point.
    return series.xValue(index) == point.x &&
           std::bit_cast<quint64>(series.yValue(index)) == std::bit_cast<quint64>(point.y) &&
           series.rawPointColor(index) == (point.color != 0 ? point.color | 0xFF000000u : 0u);
}

} // namespace

// The bars are added before the average line, so they are series 0 and the average is series 1.
// The average line always exists and is only switched active or inactive, which lets the other
// methods use m_average without a null check. Labels are shared only when there is a main chart to
// share them with.
TForgChart::TForgChart(TQvChartContainer *container) : TCustomIndChart(container, icForg)
{
    m_bars = new VolumeSeries(this);
    m_bars->setVerticalAxis(VerticalAxis::Both);
    if (MainChart())
        m_bars->setSharedLabels(MainChart()->BarLabels());
    addSeries(m_bars);
    m_average = addLine(0, 2);
    m_average->setActive(ReadIniInt(QStringLiteral("Forg"), QStringLiteral("Atlag"), 0) == 1);
    Period1 = ReadIniInt(QStringLiteral("Forg"), QStringLiteral("Period1"), 5);
    UpColor = ReadIniColor(QStringLiteral("ForgUp"), 32768);
    DownColor = ReadIniColor(QStringLiteral("ForgDown"), 255);
}

// Rebuilds the bars and the average from the main chart. VolumeScale must be set first, because
// the bar heights, the scale label and the average all use it, and firstInfoValue multiplies by it
// later to get the real volume back.
void TForgChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    VolumeScale = SubChartMath::VolumeScale(in);
    const ChartSeries *prices = mainChart.series(0);
    const int n = in.n();
    const QColor up = bgr(UpColor), down = bgr(DownColor);
    // The bars the price series shows, bar b being its point b - offset.
    const int offset = n - in.seriesCount;
    // The bars run from the first shown one, or the first one the price series has if that is
    // later. With n 500, seriesCount 300 and firstShown 250, offset is 200 and from is 250; a
    // price series of 300 points gives count 250, and k = 0 reads bar 250 from price point 50. The
    // outer max turns a negative count into 0 when the price series ends before from.
    const int from = std::max(in.firstShown(), offset);
    const int count = std::max(std::min(n, offset + prices->count()) - from, 0);
    const QRgb rising = up.rgba(), falling = down.rgba();
    const auto bar = [&](int k) {
        const int b = from + k;
        return ChartSeries::Point{prices->xValue(b - offset), in.volume[size_t(b)] / VolumeScale,
                                  in.open[size_t(b)] > in.close[size_t(b)] ? falling : rising};
    };
    // Counts the leading bars that are already in the series unchanged, so that only the rest is
    // written. If 250 bars are present, the last of them has changed and one is new, the loop
    // stops at kept = 249, truncate drops one bar and two are appended. A changed VolumeScale
    // alters the heights, so the comparison then fails at the first bar with a volume other than
    // zero.
    int kept = 0;
    if (keepsUnchangedPoints()) {
        const int common = std::min(count, m_bars->count());
        while (kept < common && samePoint(*m_bars, kept, bar(kept)))
            ++kept;
    }
    // With kept at 0 this empties the series, so the same three calls serve both a full rebuild
    // and an update of the tail.
    m_bars->truncate(kept);
    m_bars->reserve(n - in.firstShown());
    m_bars->appendPoints(count - kept, [&](int k) { return bar(kept + k); });
    ShowScale(VolumeScale);
    SubChartMath::VolumeAverage(in, Period1, VolumeScale, m_line1);
    takeLine(m_average, m_line1);
    finishCalculation(mainChart);
    // The axis fits the shown bars from zero, as when the chart is opened: left automatic, a new chart's
    // axis would span the lowest to the highest volume, be saved so and come back from zero.
    if (Container() && !keepsUnchangedPoints())
        Container()->Autoscale(this);
}

// The direction colour is stored in each bar's point, so new colours show only after the bars are
// calculated again. The fields therefore have to be set before Calculate runs; without a main
// chart they wait for the next calculation.
void TForgChart::SetParams(const TIndData &record)
{
    TCustomIndChart::SetParams(record);
    UpColor = record.UpColor();
    DownColor = record.DownColor();
    m_average->setActive(record.MVAVisible());
    if (MainChart())
        Calculate(*MainChart());
}

// Restores the settings without recalculating, so bars already drawn keep their colours until
// Calculate runs. The fallback colours are the same as the constructor's.
void TForgChart::ReadParams(const ::XmlNode &node)
{
    TCustomIndChart::ReadParams(node);
    UpColor = GetAttrInt(node, "UpColor", 32768);
    DownColor = GetAttrInt(node, "DownColor", 255);
    m_average->setActive(GetAttrBool(node, "MVAVisible", false));
}

void TForgChart::CopyFrom(const TIndChart &other)
{
    TCustomIndChart::CopyFrom(other);
    // The cast gives null when the other chart is of a different kind; then only what the base
    // class copies is taken over.
    if (const auto *o = qobject_cast<const TForgChart *>(&other)) {
        UpColor = o->UpColor;
        DownColor = o->DownColor;
        m_average->setActive(o->m_average->isActive());
    }
}

::XmlNode TForgChart::ToXML(::XmlNode parent)
{
    ::XmlNode node = TCustomIndChart::ToXML(parent);
    // Only the left axis' state is saved, because FromXML applies the one flag to both axes.
    SetAttrBool(node, "VertAxisAuto", leftAxis()->isAutomatic());
    return node;
}

void TForgChart::FromXML(const ::XmlNode &node)
{
    TCustomIndChart::FromXML(node);
    // A node without the attribute counts as not automatic, so both axes then keep a set range.
    const bool automatic = GetAttrBool(node, "VertAxisAuto", false);
    leftAxis()->setAutomatic(automatic);
    rightAxis()->setAutomatic(automatic);
}

// Undoes the division made in Calculate: a bar of height 12.5 at a VolumeScale of 1000 is shown as
// 12500.
QString TForgChart::firstInfoValue(double value) const
{
    return HunFormat::formatFloat(u"0", value * VolumeScale);
}

// The average has its own points, so its index is looked up by x and not taken from the bars. The
// text is empty when the average is switched off or has no point at x; the index must be checked
// before yValue is called with it.
QString TForgChart::secondInfoLine(double x) const
{
    const int i = pointAt(m_average, x);
    if (!m_average->isActive() || i < 0)
        return {};
    return infoLine(m_average, Average, twoDecimals(m_average->yValue(i) * VolumeScale));
}

// The order of the two addLine calls fixes the series numbers: the main line is 0 and the signal
// 1. Only the main line's colour and width come from the INI section; the signal's look is the
// same for all derived kinds.
TSignalChart::TSignalChart(TQvChartContainer *container, TIndChartType kind, const QString &section)
    : TCustomIndChart(container, kind)
{
    m_main = addLine(ReadIniColor(section, 255), ReadIniWidth(section, 1));
    m_signal = addLine(32768, 1, Qt::DotLine);
}

QString TSignalChart::secondInfoLine(double x) const
{
    const int i = pointAt(m_signal, x);
    return i < 0 ? QString() : infoLine(m_signal, Average, twoDecimals(m_signal->yValue(i)));
}

// The RSI lies between 0 and 100, so the axes are fixed at -5..105, which leaves a margin of 5 at
// each end and keeps a line at the limits visible. The middle line is at 50, the outer ones at 30
// and 70.
TRSIChart::TRSIChart(TQvChartContainer *container) : TSignalChart(container, icRSI, QStringLiteral("RSI"))
{
    Period1 = ReadIniInt(QStringLiteral("RSI"), QStringLiteral("Period1"), 14);
    Period2 = ReadIniInt(QStringLiteral("RSI"), QStringLiteral("FPeriod2"), 5);
    fixVerticalAxes(-5, 105);
    CreateBandLines(true, 50, 30, 70);
}

// Both result lines are computed in one call and then handed over. takeLine trades storage with
// the series, so m_line0 and m_line1 no longer hold the new values afterwards and must not be read
// as results.
void TRSIChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Rsi(in, Period1, Period2, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

// The stochastic also stays within 0 to 100 and gets the same fixed axes as the RSI, but its outer
// lines are at 20 and 80. The period keys are spelled unevenly, Period1 beside FPeriod2 and
// FPeriod3, and have to stay so for saved settings to be found.
TStohChart::TStohChart(TQvChartContainer *container) : TSignalChart(container, icStoh, QStringLiteral("Stoh"))
{
    const QString section = QStringLiteral("Stoh");
    Period1 = ReadIniInt(section, QStringLiteral("Period1"), 5);
    Period2 = ReadIniInt(section, QStringLiteral("FPeriod2"), 5);
    Period3 = ReadIniInt(section, QStringLiteral("FPeriod3"), 3);
    fixVerticalAxes(-5, 105);
    CreateBandLines(true, 50, 20, 80);
}

void TStohChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Stochastic(in, Period1, Period2, Period3, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

TMACDChart::TMACDChart(TQvChartContainer *container) : TMACDChart(container, icMACD, QStringLiteral("MACD"))
{}

// Shared by the three MACD kinds: kind is what Calculate later uses to choose the average, and
// section keeps the line style and periods of each kind apart. The axes are not fixed, as a MACD
// has no set limits; the one reference line is at 0.
TMACDChart::TMACDChart(TQvChartContainer *container, TIndChartType kind, const QString &section)
    : TSignalChart(container, kind, section)
{
    Period1 = ReadIniInt(section, QStringLiteral("Period1"), 12);
    Period2 = ReadIniInt(section, QStringLiteral("FPeriod2"), 26);
    Period3 = ReadIniInt(section, QStringLiteral("FPeriod3"), 9);
    setAxisOffsets();
    CreateBandLines(false, 0, 0, 0);
}

void TMACDChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    // The exponential and weighted classes have no Calculate of their own, so the type given to
    // the constructor decides here. A type other than those two, such as icMACD, gets simple
    // averages.
    const auto kind = IndChartType() == icMACDExp      ? SubChartMath::Average::Exponential
                      : IndChartType() == icMACDWeight ? SubChartMath::Average::Weighted
                                                       : SubChartMath::Average::Simple;
    SubChartMath::Macd(in, kind, Period1, Period2, Period3, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

TMACDExpChart::TMACDExpChart(TQvChartContainer *container)
    : TMACDChart(container, icMACDExp, QStringLiteral("MACDexp"))
{}

TMACDWeightChart::TMACDWeightChart(TQvChartContainer *container)
    : TMACDChart(container, icMACDWeight, QStringLiteral("MACDsúly"))
{}

// The colour comes from the [MACD] section, so the histogram matches the MACD line, while the
// periods come from [MACDHist]. The y origin of 0 makes bars grow up for positive and down for
// negative values instead of starting at the bottom of the axis.
TMACDHistChart::TMACDHistChart(TQvChartContainer *container) : TCustomIndChart(container, icMAHI)
{
    m_bars = new VolumeSeries(this);
    m_bars->setVerticalAxis(VerticalAxis::Both);
    m_bars->setUseYOrigin(true);
    m_bars->setYOrigin(0);
    m_bars->setColor(bgr(ReadIniColor(QStringLiteral("MACD"), 255)));
    if (MainChart())
        m_bars->setSharedLabels(MainChart()->BarLabels());
    addSeries(m_bars);
    const QString section = QStringLiteral("MACDHist");
    Period1 = ReadIniInt(section, QStringLiteral("Period1"), 12);
    Period2 = ReadIniInt(section, QStringLiteral("FPeriod2"), 26);
    Period3 = ReadIniInt(section, QStringLiteral("FPeriod3"), 9);
    setAxisOffsets();
    CreateBandLines(false, 0, 0, 0);
}

void TMACDHistChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    // The histogram is a single result, so only m_line0 is filled; takeLine accepts the bar series
    // just as it does a line.
    SubChartMath::MacdHistogram(in, Period1, Period2, Period3, m_line0);
    takeLine(m_bars, m_line0);
    finishCalculation(mainChart);
}

// Only two periods are used here: both go to the Trix routine, which fills the main line and the
// signal together.
TTRIXChart::TTRIXChart(TQvChartContainer *container) : TSignalChart(container, icTRIX, QStringLiteral("TRIX"))
{
    Period1 = ReadIniInt(QStringLiteral("TRIX"), QStringLiteral("Period1"), 12);
    Period2 = ReadIniInt(QStringLiteral("TRIX"), QStringLiteral("FPeriod2"), 26);
    setAxisOffsets();
    CreateBandLines(false, 0, 0, 0);
}

void TTRIXChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Trix(in, Period1, Period2, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

TPPOChart::TPPOChart(TQvChartContainer *container) : TSignalChart(container, icPPO, QStringLiteral("PPO"))
{
    const QString section = QStringLiteral("PPO");
    Period1 = ReadIniInt(section, QStringLiteral("Period1"), 10);
    Period2 = ReadIniInt(section, QStringLiteral("FPeriod2"), 30);
    Period3 = ReadIniInt(section, QStringLiteral("FPeriod3"), 9);
    setAxisOffsets();
    CreateBandLines(false, 0, 0, 0);
}

// Period1, Period2 and Period3 go to the routine in the order in which the constructor read them,
// with defaults 10, 30 and 9; swapping them would change the result without any error.
void TPPOChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Ppo(in, Period1, Period2, Period3, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

TMomentumChart::TMomentumChart(TQvChartContainer *container)
    : TMomentumChart(container, icMom, QStringLiteral("Mom"), 12)
{}

// Sets the panel up as plain momentum from [Mom], with the middle line at 100, and stops there if
// that is the section asked for. Another section then overrides the colour and width and moves the
// middle line to 0. Its fallbacks are again 255 and 1, so values set in [Mom] do not carry over to
// a section that lacks them.
TMomentumChart::TMomentumChart(TQvChartContainer *container, TIndChartType kind, const QString &section,
                               int period1)
    : TCustomIndChart(container, kind)
{
    const QString mom = QStringLiteral("Mom");
    m_line = addLine(ReadIniColor(mom, 255), ReadIniWidth(mom, 1));
    Period1 = ReadIniInt(mom, QStringLiteral("Period1"), 12);
    setAxisOffsets();
    CreateBandLines(false, 100, 0, 0);
    if (section == mom)
        return;
    m_line->setColor(bgr(ReadIniColor(section, 255)));
    m_line->setLineWidth(ReadIniWidth(section, 1));
    // A period1 of 0 means that the kind has no period of its own: nothing is read and Period1
    // keeps the [Mom] value. TOBVChart passes 0 for this reason, while 21 from TCMFChart is the
    // fallback for its own section.
    if (period1 > 0)
        Period1 = ReadIniInt(section, QStringLiteral("Period1"), period1);
    MiddleLine()->setValue(0);
}

void TMomentumChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Momentum(in, Period1, m_line0);
    takeLine(m_line, m_line0);
    finishCalculation(mainChart);
}

TOBVChart::TOBVChart(TQvChartContainer *container) : TOBVChart(container, icOBV, QStringLiteral("OBV")) {}

TOBVChart::TOBVChart(TQvChartContainer *container, TIndChartType kind, const QString &section)
    : TMomentumChart(container, kind, section, 0)
{}

// Runs the kernel with the last scale as a guess and corrects the totals only if the guess was
// wrong. The kernel's return value has to be in undivided units whatever factor it is given,
// because TotalScale derives the new scale from it. Starting at 1, a result of 1000 multiplies the
// totals by 0.001; the next run at 1000 needs no correction, and a later change to 10000 runs the
// kernel again with 0.0001.
void TOBVChart::calculateTotals(TQvChart &mainChart, TotalsKernel kernel)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    // Divided as a product with the reciprocal: a division takes several times as long.
    HugePageVector<double> &totals = m_line0.y;
    const int scale = SubChartMath::TotalScale(kernel(in, 1.0 / m_lastScale, totals));
    if (scale != m_lastScale) {
        // Totals written undivided only need dividing; others are written again.
        if (m_lastScale == 1)
            MultiplyAll(totals.data(), totals.size(), 1.0 / scale);
        else
            kernel(in, 1.0 / scale, totals);
        m_lastScale = scale;
    }
    // The kernels write only the y values, through the totals reference into m_line0. The x values
    // have to be added before takeLine gives the storage away.
    m_line0.setConsecutiveX(in.x(in.firstShown()));
    takeLine(m_line, m_line0);
    ShowScale(scale);
    finishCalculation(mainChart);
}

void TOBVChart::Calculate(TQvChart &mainChart)
{
    calculateTotals(mainChart, SubChartMath::OnBalanceVolume);
}

TAccDistChart::TAccDistChart(TQvChartContainer *container)
    : TOBVChart(container, icAcc, QStringLiteral("Acc"))
{}

// Differs from on-balance volume only in the kernel, so the scale handling and m_lastScale work
// the same way for both.
void TAccDistChart::Calculate(TQvChart &mainChart)
{
    calculateTotals(mainChart, SubChartMath::AccumulationDistribution);
}

TCMFChart::TCMFChart(TQvChartContainer *container)
    : TMomentumChart(container, icCMF, QStringLiteral("CMF"), 21)
{}

void TCMFChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::ChaikinMoneyFlow(in, Period1, m_line0);
    takeLine(m_line, m_line0);
    finishCalculation(mainChart);
}

// The base constructor reads only the first period, so the second is read here from the same
// section.
TPVOChart::TPVOChart(TQvChartContainer *container)
    : TMomentumChart(container, icPVO, QStringLiteral("PVO"), 12)
{
    Period2 = ReadIniInt(QStringLiteral("PVO"), QStringLiteral("FPeriod2"), 26);
}

void TPVOChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Pvo(in, Period1, Period2, m_line0);
    takeLine(m_line, m_line0);
    finishCalculation(mainChart);
}

TATRChart::TATRChart(TQvChartContainer *container) : TATRChart(container, icATR, QStringLiteral("ATR")) {}

// The period's key is FPeriod, unlike the Period1 key of most kinds above. No band lines are
// created, so code that uses MiddleLine() should not count on this constructor having made one.
TATRChart::TATRChart(TQvChartContainer *container, TIndChartType kind, const QString &section)
    : TCustomIndChart(container, kind)
{
    m_line = addLine(ReadIniColor(section, 255), ReadIniWidth(section, 1));
    Period1 = ReadIniInt(section, QStringLiteral("FPeriod"), 14);
    setAxisOffsets();
}

void TATRChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    // One routine serves both kinds; the flag is true only for icATRPC, which makes it give the
    // range in percent of the close.
    SubChartMath::Atr(in, Period1, IndChartType() == icATRPC, m_line0);
    takeLine(m_line, m_line0);
    finishCalculation(mainChart);
}

// The values are calculated by the inherited Calculate; this class adds its type, its section and
// the percent format. Both axes need the format, or the two sides would label the same line
// differently.
TATRPCChart::TATRPCChart(TQvChartContainer *container) : TATRChart(container, icATRPC, QStringLiteral("ATR%"))
{
    for (ChartAxis *axis : {leftAxis(), rightAxis()})
        axis->setValuesFormat(QStringLiteral("#,##0.###%"));
}

// The CCI swings around 0 without fixed limits, so the axes stay free and the outer lines mark
// -100 and 100.
TCCIChart::TCCIChart(TQvChartContainer *container) : TCustomIndChart(container, icCCI)
{
    const QString section = QStringLiteral("CCI");
    m_line = addLine(ReadIniColor(section, 255), ReadIniWidth(section, 1));
    Period1 = ReadIniInt(section, QStringLiteral("FPeriod"), 20);
    setAxisOffsets();
    CreateBandLines(true, 0, -100, 100);
}

void TCCIChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::Cci(in, Period1, m_line0);
    takeLine(m_line, m_line0);
    finishCalculation(mainChart);
}

TADXChart::TADXChart(TQvChartContainer *container) : TCustomIndChart(container, icADX)
{
    const QString section = QStringLiteral("ADX");
    m_adx = addLine(ReadIniColor(section, 16711680), ReadIniWidth(section, 1));
    m_plus = addLine(32768, 1);
    m_minus = addLine(255, 1);
    Period1 = ReadIniInt(section, QStringLiteral("FPeriod"), 14);
    setAxisOffsets();
    CreateBandLines(true, 30, 20, 40);
}

void TADXChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    // When there is nothing to calculate, all three lines are emptied together, so no line from an
    // earlier calculation stays on the panel.
    if (!beginCalculation(mainChart, in)) {
        for (ChartSeries *s : {m_adx, m_plus, m_minus})
            s->clear();
        return;
    }
    // The lines trade storage with the series: emptied series would hand back storage to fill from zero.
    SubChartMath::Adx(in, Period1, m_line0, m_line1, m_line2);
    takeLine(m_adx, m_line0);
    takeLine(m_plus, m_line1);
    takeLine(m_minus, m_line2);
    finishCalculation(mainChart);
}

// Gives two rows, parted by a carriage return, and only when both lines have a point at x. Each
// index is looked up in its own series, as the two need not have the same points.
QString TADXChart::secondInfoLine(double x) const
{
    const int plus = pointAt(m_plus, x);
    const int minus = pointAt(m_minus, x);
    if (plus < 0 || minus < 0)
        return {};
    return infoLine(m_plus, QStringLiteral("+DMI"), twoDecimals(m_plus->yValue(plus))) + QLatin1Char('\r') +
           infoLine(m_minus, QStringLiteral("-DMI"), twoDecimals(m_minus->yValue(minus)));
}

TCandleHistChart::TCandleHistChart(TQvChartContainer *container) : TCustomIndChart(container, icCandleHist)
{
    m_candles = new CandleSeries(this);
    m_candles->setVerticalAxis(VerticalAxis::Both);
    // The up and down colours follow the main chart's settings at the time of creation. Without a
    // main chart the series keeps its own default colours and labels.
    if (const TQvChart *main = MainChart()) {
        m_candles->setUpCloseColor(bgr(main->Reszveny.CandleDiagUpColor));
        m_candles->setDownCloseColor(bgr(main->Reszveny.CandleDiagDownColor));
        m_candles->setSharedLabels(main->BarLabels());
    }
    addSeries(m_candles);
    CreateBandLines(false, 0, 0, 0);
}

// Subtracts the open from each price, so the candles can be compared by size and direction: open
// 100, high 105, low 98 and close 103 become 0, 5, -2 and 3. The series is cleared and rebuilt in
// full on each run, from the first shown bar to the last.
void TCandleHistChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    m_candles->clear();
    m_candles->reserve(in.n() - in.firstShown());
    for (int b = in.firstShown(); b < in.n(); ++b) {
        const double open = in.open[size_t(b)];
        m_candles->addOHLC(in.x(b), 0, in.high[size_t(b)] - open, in.low[size_t(b)] - open,
                           in.close[size_t(b)] - open);
    }
    finishCalculation(mainChart);
}

// Colour and width come from [TrendGy] through the base constructor, the period from here. Neither
// band lines nor axis offsets are set for this kind.
TTrendCandleChart::TTrendCandleChart(TQvChartContainer *container)
    : TSignalChart(container, icTrendCandle, QStringLiteral("TrendGy"))
{
    Period1 = ReadIniInt(QStringLiteral("TrendGy"), QStringLiteral("Period1"), 5);
}

void TTrendCandleChart::Calculate(TQvChart &mainChart)
{
    IndicatorInput in;
    if (!beginCalculation(mainChart, in))
        return;
    SubChartMath::TrendCandle(in, Period1, m_line0, m_line1);
    takeLine(m_main, m_line0);
    takeLine(m_signal, m_line1);
    finishCalculation(mainChart);
}

// Creates a new chart of the given kind inside the container. An unknown kind gives null, so a
// caller passing a number from saved data has to check the result. A new indicator class needs its
// own case here to be reachable by number.
TCustomIndChart *CreateIndChart(int kind, TQvChartContainer *container)
{
    switch (kind) {
    case icForg:
        return new TForgChart(container);
    case icRSI:
        return new TRSIChart(container);
    case icStoh:
        return new TStohChart(container);
    case icMACD:
        return new TMACDChart(container);
    case icMAHI:
        return new TMACDHistChart(container);
    case icTRIX:
        return new TTRIXChart(container);
    case icPPO:
        return new TPPOChart(container);
    case icMom:
        return new TMomentumChart(container);
    case icOBV:
        return new TOBVChart(container);
    case icAcc:
        return new TAccDistChart(container);
    case icCMF:
        return new TCMFChart(container);
    case icPVO:
        return new TPVOChart(container);
    case icATR:
        return new TATRChart(container);
    case icCCI:
        return new TCCIChart(container);
    case icADX:
        return new TADXChart(container);
    case icATRPC:
        return new TATRPCChart(container);
    case icMACDExp:
        return new TMACDExpChart(container);
    case icMACDWeight:
        return new TMACDWeightChart(container);
    case icCandleHist:
        return new TCandleHistChart(container);
    case icTrendCandle:
        return new TTrendCandleChart(container);
    default:
        return nullptr;
    }
}
