/*
 * Computes the indicator lines that lie over the main chart's prices. Each kind's compute fills
 * m_line through OverlayMath, and takeLine brings the result into the series' own points.
 * Calculate starts afresh, while Recalculate goes on from the state in m_resume if that still
 * fits, and then only the points from fromBar on are replaced. Settings come from a linked record,
 * an XML node or another series; SavedColor and SavedWidth hold the look that ApplySavedLook sets.
 */
#include "charts/CustomIndSeries.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartColor.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/OverlayMath.h"
#include "charts/QvChart.h"
#include "core/XmlAttr.h"

#include <QPainter>
#include <algorithm>
#include <limits>

IndicatorInput IndicatorInputOf(const TQvChart &chart)
{
    const TReszveny &r = chart.Reszveny;
    return IndicatorInput::of(r.DataList, r.Count, r.SeriesCount);
}

TCustomIndSeries::TCustomIndSeries(TQvChart *owner, TIndSeriesType kind, const QString &title, int color)
    : LineSeries(owner), SavedColor(color), m_ownerChart(owner), m_kind(kind), m_indName(title),
      m_link(this, [this](TIndData *record) { IndDataChanged(record); })
{
    setVerticalAxis(VerticalAxis::Both);
    setColor(ChartColor::fromBgr(quint32(color)));
    setLineWidth(1);
}

TCustomIndSeries::~TCustomIndSeries() = default;

void TCustomIndSeries::LinkIndDataList(TIndDataList *list)
{
    m_link.Link(list);
}

void TCustomIndSeries::IndDataChanged(TIndData *record)
{
    if (record->Active()) {
        // Periods and price source must be in place before the calculation, which reads them in
        // compute.
        SetParams(*record);
        if (m_ownerChart)
            Calculate(*m_ownerChart);
        return;
    }
    // Called from the record's setter: off the chart and unlinked now, freed when the setter has returned.
    m_link.Unlink();
    if (chart())
        chart()->removeSeries(this);
    deleteLater();
}

void TCustomIndSeries::SetParams(const TIndData &record)
{
    Period1 = record.Period1();
    Period2 = record.Period2();
    Period3 = record.Period3();
    MVASeriesType = record.MVASeriesType();
    SavedColor = record.SeriesColor();
    SavedWidth = record.Width();
    ApplySavedLook();
}

void TCustomIndSeries::ReadParams(const XmlNode &node)
{
    Period1 = GetAttrInt(node, "Period1", 1);
    Period2 = GetAttrFloat(node, "Period2", 1);
    Period3 = GetAttrInt(node, "Period3", 1);
    // Clamped before the cast to a byte, which would wrap: 300 becomes 255 and not 44, and -1
    // becomes 0 and not 255.
    MVASeriesType = quint8(std::clamp(GetAttrInt(node, "MVASeriesType", 0), 0, 255));
    SavedColor = GetAttrInt(node, "SeriesColor", 255);
    SavedWidth = GetAttrInt(node, "Width", 1);
    ApplySavedLook();
}

// Takes settings and look but no points, so the series needs a calculation afterwards. Colour and
// width come from what the other shows now, which may differ from its saved look.
void TCustomIndSeries::CopyFrom(const TCustomIndSeries &other)
{
    Period1 = other.Period1;
    Period2 = other.Period2;
    Period3 = other.Period3;
    MVASeriesType = other.MVASeriesType;
    SavedColor = other.SavedColor;
    SavedWidth = other.SavedWidth;
    setColor(other.color());
    setLineWidth(other.lineWidth());
    setPointerSize(other.pointerSize());
}

void TCustomIndSeries::ApplySavedLook()
{
    const QColor wanted = ChartColor::fromBgr(quint32(SavedColor));
    // Each setter is called only for a real change, so applying the same look again does nothing.
    if (color() != wanted)
        setColor(wanted);
    if (lineWidth() != SavedWidth)
        setLineWidth(SavedWidth);
    // This kind hides its line and draws points, so the saved width must set the point size to
    // have a visible effect.
    if (m_kind == isSar && pointerSize() != SavedWidth)
        setPointerSize(SavedWidth);
}

QString TCustomIndSeries::GetCaption() const
{
    if (m_kind == isSar)
        return m_indName + IndicatorParamText(Period1, Period2 / 100, Period3 / 10.0);
    return m_indName + IndicatorParamText(Period1, Period2, Period3);
}

void TCustomIndSeries::Calculate(TQvChart &mainChart)
{
    // A bar of -1 marks the kept state as unusable, so compute cannot continue from it.
    m_resume.bar = -1;
    const IndicatorInput in = IndicatorInputOf(mainChart);
    compute(in, &m_resume);
    takeLine(m_line, in, 0);
}

void TCustomIndSeries::Recalculate(TQvChart &mainChart, int fromBar)
{
    const IndicatorInput in = IndicatorInputOf(mainChart);
    // A state that does not fit the bars or fromBar is dropped, which turns this call into a full
    // calculation.
    if (!m_resume.fits(in, fromBar, m_resume.period, m_resume.source, m_resume.factor))
        m_resume.bar = -1;
    compute(in, &m_resume);
    takeLine(m_line, in, fromBar);
}

void TCustomIndSeries::takeLine(IndicatorLine &line, const IndicatorInput &in, int from)
{
    // Without a resume the line holds the whole result and replaces all points. After a resume it
    // holds only the tail, which has to be joined to the points already there.
    if (!m_resume.resumed) {
        line.swapInto(*this);
        return;
    }
    const double firstX = in.x(from);
    int kept = count();
    // Counts back from the end, so only the points being replaced are visited. With points at x 1
    // to 10 and firstX 9, kept falls to 8; a line with 9, 10 and 11 then replaces two points and
    // adds one.
    while (kept > 0 && xValue(kept - 1) >= firstX)
        --kept;
    truncate(kept);
    beginUpdate();
    for (int i = 0; i < line.size(); ++i)
        addXY(line.xAt(i), line.y[size_t(i)]);
    endUpdate();
}

TMVASeries::TMVASeries(TQvChart *owner) : TCustomIndSeries(owner, isMVA, IndSeriesTitle(isMVA), 255)
{
    Period1 = 21;
}

void TMVASeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    OverlayMath::MovingAverage(in, Period1, MVASeriesType, m_line, resume);
    // The title depends on MVASeriesType, which a record can change, so it is set again with each
    // computation.
    setIndName(IndSeriesTitle(isMVA, MVASeriesType));
}

TEMASeries::TEMASeries(TQvChart *owner) : TCustomIndSeries(owner, isEMA, IndSeriesTitle(isEMA), 32768)
{
    Period1 = 9;
}

void TEMASeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    OverlayMath::ExpAverage(in, Period1, MVASeriesType, m_line, resume);
    setIndName(IndSeriesTitle(isEMA, MVASeriesType));
}

TWMASeries::TWMASeries(TQvChart *owner) : TCustomIndSeries(owner, isWMA, IndSeriesTitle(isWMA), 8388736)
{
    Period1 = 5;
}

void TWMASeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    OverlayMath::WeightedAverage(in, Period1, MVASeriesType, m_line, resume);
    setIndName(IndSeriesTitle(isWMA, MVASeriesType));
}

TBollSeries::TBollSeries(TQvChart *owner)
    : TCustomIndSeries(owner, isBoll, IndSeriesTitle(isBoll), 16711680),
      m_upperSeries(std::make_unique<ValueSeries>()), m_lowerSeries(std::make_unique<ValueSeries>())
{
    // The two bands are plain value series owned here and not added to the chart, so this class
    // must count them in valueRange and paint them in drawAfterValues itself.
    Period1 = 20;
    Period2 = 2.0;
    setLineStyle(Qt::DotLine);
}

void TBollSeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    OverlayMath::Bollinger(in, Period1, Period2, m_line, m_upper, m_lower, resume);
    // The bands are brought up to date here because the base class's takeLine handles only m_line.
    // They follow the same rule: swap everything after a full run, replace the tail after a
    // resumed one.
    for (auto [band, line] :
         {std::pair{m_upperSeries.get(), &m_upper}, std::pair{m_lowerSeries.get(), &m_lower}}) {
        if (!resume->resumed) {
            line->swapInto(*band);
            continue;
        }
        // For an empty line the limit is infinity, which no finite x reaches, so the band keeps
        // its points.
        const double firstX = line->size() > 0 ? line->xAt(0) : std::numeric_limits<double>::infinity();
        int kept = band->count();
        while (kept > 0 && band->xValue(kept - 1) >= firstX)
            --kept;
        band->truncate(kept);
        for (int i = 0; i < line->size(); ++i)
            band->addXY(line->xAt(i), line->y[size_t(i)]);
    }
}

double TBollSeries::UpperBand(int index) const
{
    // An index outside the band gives 0.0, which a caller cannot tell from a real value of zero.
    return index >= 0 && index < m_upperSeries->count() ? m_upperSeries->yValue(index) : 0.0;
}

double TBollSeries::LowerBand(int index) const
{
    return index >= 0 && index < m_lowerSeries->count() ? m_lowerSeries->yValue(index) : 0.0;
}

bool TBollSeries::valueRange(int from, int to, double &low, double &high) const
{
    // While any is false, low and high hold no usable values, so the first range found is taken
    // over and later ones widen it. A middle line of 100 to 110 with bands of 105 to 118 and 92 to
    // 101 gives 92 to 118.
    bool any = LineSeries::valueRange(from, to, low, high);
    for (const ValueSeries *band : {m_upperSeries.get(), m_lowerSeries.get()}) {
        double a, b;
        if (!band->valueRange(from, to, a, b))
            continue;
        low = any ? std::min(low, a) : a;
        high = any ? std::max(high, b) : b;
        any = true;
    }
    return any;
}

void TBollSeries::drawAfterValues(const SeriesPaintContext &context)
{
    TCustomIndSeries::drawAfterValues(context);
    // The axes below come from the chart, so a series that is off its chart stops here.
    if (!chart())
        return;
    QPainter &painter = *context.painter;
    painter.save();
    // The bands are drawn solid in the saved colour and width, which sets them apart from the
    // dotted middle line.
    painter.setPen(QPen(ChartColor::fromBgr(quint32(SavedColor)), SavedWidth, Qt::SolidLine));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ScaleMap &xMap = chart()->bottomAxis()->map();
    const ScaleMap &yMap = chart()->leftAxis()->map();
    // A repaint of the plot's right part starts where the middle line's does: the band points stand at
    // its points' x, and those further left cannot reach the repainted pixels.
    const double left = context.paintFrom > context.from ? xValue(context.paintFrom)
                                                         : xMap.invTransform(context.plot.left() - 1);
    for (const ValueSeries *band : {m_upperSeries.get(), m_lowerSeries.get()}) {
        const auto [from, to] = band->visibleRange(left, xMap.invTransform(context.plot.right() + 1));
        // One more point is taken on each side, so the segments crossing the plot's edges are
        // drawn too. A range of 5 to 9 becomes points 4 to 9, with 10 as the exclusive end, and
        // both ends stay inside the band.
        const int first = std::max(from - 1, 0);
        const int last = std::min(to + 1, band->count());
        QPolygonF line;
        line.reserve(last - first);
        for (int i = first; i < last; ++i)
            line << QPointF(xMap.transform(band->xValue(i)), yMap.transform(band->yValue(i)));
        painter.drawPolyline(line);
    }
    painter.restore();
}

TSARSeries::TSARSeries(TQvChart *owner) : TCustomIndSeries(owner, isSar, IndSeriesTitle(isSar), 8421376)
{
    Period1 = 2;
    Period2 = 2.0;
    // Only separate points are shown, without a line joining them or a frame around them.
    setLineVisible(false);
    setPointerVisible(true);
    setPointerSize(1);
    setPointerFrameVisible(false);
}

void TSARSeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    // Period2 is passed undivided; the division by 100 in GetCaption concerns the text only.
    OverlayMath::ParabolicSar(in, Period1, Period2, m_line, resume);
}

THHSeries::THHSeries(TQvChart *owner) : TCustomIndSeries(owner, isHH, IndSeriesTitle(isHH), 128)
{
    Period1 = 20;
}

void THHSeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    // Takes no price source, so MVASeriesType has no influence on this kind or on TLLSeries.
    OverlayMath::HighestHigh(in, Period1, m_line, resume);
}

TLLSeries::TLLSeries(TQvChart *owner) : TCustomIndSeries(owner, isLL, IndSeriesTitle(isLL), 8421504)
{
    Period1 = 20;
}

void TLLSeries::compute(const IndicatorInput &in, OverlayResume *resume)
{
    OverlayMath::LowestLow(in, Period1, m_line, resume);
}

// The new series has its default periods and no points yet; it must be calculated before it can
// show anything.
TCustomIndSeries *CreateIndSeries(int kind, TQvChart *owner)
{
    switch (kind) {
    case isMVA:
        return new TMVASeries(owner);
    case isEMA:
        return new TEMASeries(owner);
    case isWMA:
        return new TWMASeries(owner);
    case isBoll:
        return new TBollSeries(owner);
    case isSar:
        return new TSARSeries(owner);
    case isHH:
        return new THHSeries(owner);
    case isLL:
        return new TLLSeries(owner);
    default:
        // An unknown kind gives null, so the caller has to test the result.
        return nullptr;
    }
}
