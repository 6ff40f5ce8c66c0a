/*
 * Gives the indicator sub-charts what they share: parameters, band lines, scale labels, info text
 * and drag and drop. A changed settings record arrives through m_link in IndDataChanged, which
 * stores the parameters and then has the kind calculate from the main chart. beginCalculation
 * opens a calculation and switches repainting off, takeLine hands computed lines to the series,
 * and finishCalculation switches repainting on again. m_live tells takeLine and finishCalculation
 * whether unchanged points are to be kept.
 */
#include "charts/CustomIndChart.h"

#include "chartengine/AnnotationTool.h"
#include "chartengine/ChartColor.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/LineSeries.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/InfoShape.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/QvCursorTool.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"
#include "platform/Rounding.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <climits>
#include <cmath>

namespace {

QColor bgr(int value)
{
    return ChartColor::fromBgr(quint32(value));
}

// The record's double period as the sub-charts take it: rounded half to even, kept inside an int.
int roundedPeriod(double value)
{
    // The clamp comes before the cast, because an int cannot hold every qint64. A period of 2.5
    // becomes 2 and 3.5 becomes 4.
    return int(std::clamp<qint64>(roundHalfEven(value), INT_MIN, INT_MAX));
}

} // namespace

// Works without a container: the main chart is then null, which the methods using it test for.
TCustomIndChart::TCustomIndChart(TQvChartContainer *container, TIndChartType kind)
    : TIndChart(container), m_container(container), m_mainChart(container ? container->MainChart() : nullptr),
      m_kind(kind), m_indName(IndChartTitle(kind)),
      m_link(this, [this](TIndData *record) { IndDataChanged(record); })
{
    setAcceptDrops(true);
    CreateScaleLabels();
}

TCustomIndChart::~TCustomIndChart() = default;

void TCustomIndChart::LinkIndDataList(TIndDataList *list)
{
    m_link.Link(list);
}

void TCustomIndChart::IndDataChanged(TIndData *record)
{
    if (record->Active()) {
        // The parameters go in first, so the calculation that follows finds the new ones.
        SetParams(*record);
        if (m_mainChart)
            Calculate(*m_mainChart);
        return;
    }
    // Called from the record's setter: unlinked now; the container hides the chart and frees it later.
    m_link.Unlink();
    CloseButtonClick();
}

QString TCustomIndChart::Caption() const
{
    return m_indName + IndicatorParamText(Period1, Period2, Period3);
}

void TCustomIndChart::SetParams(const TIndData &record)
{
    SetProgressMessage(QStringLiteral("Indikátor paramétereinek beállítása..."));
    Period1 = record.Period1();
    Period2 = roundedPeriod(record.Period2());
    Period3 = record.Period3();
    if (ChartSeries *first = series(0)) {
        first->setColor(bgr(record.SeriesColor()));
        if (auto *line = qobject_cast<LineSeries *>(first))
            line->setLineWidth(record.Width());
    }
    // The look is stored besides being set on the series, because drawBeforeSeries puts the stored
    // colour and width on series 0 again; without this the next paint could bring the old look
    // back.
    SetSeriesColor(record.SeriesColor());
    SetSeriesWidth(record.Width());
    SetProportion(record.Proportion());
}

// Only stores the settings and calculates nothing. Period2 is read as an integer here, while
// SetParams rounds the record's double.
void TCustomIndChart::ReadParams(const ::XmlNode &node)
{
    Period1 = GetAttrInt(node, "Period1", 1);
    Period2 = GetAttrInt(node, "Period2", 1);
    Period3 = GetAttrInt(node, "Period3", 1);
    const int color = GetAttrInt(node, "SeriesColor", 255);
    const int width = GetAttrInt(node, "Width", 1);
    if (ChartSeries *first = series(0)) {
        first->setColor(bgr(color));
        if (auto *line = qobject_cast<LineSeries *>(first))
            line->setLineWidth(width);
    }
    SetSeriesColor(color);
    SetSeriesWidth(width);
    SetProportion(GetAttrFloat(node, "Proportion", 0));
}

void TCustomIndChart::CopyFrom(const TIndChart &other)
{
    TIndChart::CopyFrom(other);
    // From another sort of TIndChart only the base class's part is copied.
    const auto *o = qobject_cast<const TCustomIndChart *>(&other);
    if (!o)
        return;
    Period1 = o->Period1;
    Period2 = o->Period2;
    Period3 = o->Period3;
    ChartSeries *mine = series(0);
    const ChartSeries *theirs = o->series(0);
    if (mine && theirs) {
        mine->setColor(theirs->color());
        auto *line = qobject_cast<LineSeries *>(mine);
        const auto *otherLine = qobject_cast<const LineSeries *>(theirs);
        if (line && otherLine)
            line->setLineWidth(otherLine->lineWidth());
    }
    SetSeriesColor(o->SeriesColor());
    SetSeriesWidth(o->SeriesWidth());
}

::XmlNode TCustomIndChart::ToXML(::XmlNode parent)
{
    ::XmlNode node = TIndChart::ToXML(parent);
    // The bounds are written for every kind, though FromXML reads them back for four kinds only.
    SetAttrFloat(node, "ValueBottom", ValueBottom);
    SetAttrFloat(node, "ValueTop", ValueTop);
    return node;
}

void TCustomIndChart::FromXML(const ::XmlNode &node)
{
    TIndChart::FromXML(node);
    double bottom = 0, top = 0;
    // The defaults for missing bounds depend on the kind; kinds not listed keep the bounds they
    // have.
    switch (m_kind) {
    case icRSI:
        bottom = 30, top = 70;
        break;
    case icCCI:
        bottom = -100, top = 100;
        break;
    case icStoh:
        bottom = 20, top = 80;
        break;
    case icADX:
        bottom = 20, top = 40;
        break;
    default:
        return;
    }
    // Only the fields change here; the band lines move to them in the next finishCalculation.
    ValueBottom = GetAttrFloat(node, "ValueBottom", bottom);
    ValueTop = GetAttrFloat(node, "ValueTop", top);
}

int TCustomIndChart::pointAt(const ChartSeries *series, double x)
{
    if (!series || series->count() == 0)
        return -1;
    const int i = series->nearestIndex(x);
    // The nearest point counts only when its x is exactly the one asked for: with points at 10 and
    // 11, x 10.4 finds the first and still gives -1.
    return i >= 0 && series->xValue(i) == x ? i : -1;
}

QString TCustomIndChart::infoLine(const ChartSeries *s, const QString &caption, const QString &value) const
{
    // The colour goes in as a decimal blue-green-red number. The caption is escaped but the value
    // is not, so a value must already be valid markup. Caption and value are filled in by one
    // call, so a "%3" inside a caption is not replaced.
    return QStringLiteral("<font color=%1><b>%2:   </b>%3   </font>")
        .arg(ChartColor::toBgr(s->color()))
        .arg(caption.toHtmlEscaped(), value);
}

QString TCustomIndChart::firstInfoValue(double value) const
{
    return HunFormat::formatFloat(u"0.00", value);
}

QString TCustomIndChart::secondInfoLine(double) const
{
    return {};
}

void TCustomIndChart::GetInfoText(int barIndex)
{
    const ChartSeries *prices = m_mainChart ? m_mainChart->series(0) : nullptr;
    if (barIndex <= 0 || !prices || barIndex >= prices->count())
        return;
    // Goes on by x and not by index, because an indicator's series may start at a later bar than
    // the prices, and the same bar then has another index in it.
    ShowInfoAt(prices->xValue(barIndex));
}

void TCustomIndChart::ShowInfoAt(double x)
{
    const ChartSeries *first = series(0);
    const int i = pointAt(first, x);
    // A bar without a value leaves the earlier info text in place.
    if (i < 0 || first->isNull(i))
        return;
    QString text = infoLine(first, Caption(), firstInfoValue(first->yValue(i)));
    const QString second = secondInfoLine(x);
    if (!second.isEmpty())
        text += QLatin1Char('\r') + second;
    InfoShape()->SetInfoText(text);
}

int TCustomIndChart::ReadIniInt(const QString &section, const QString &key, int defaultValue)
{
    return GlobalIni ? GlobalIni->readInteger(section, key, defaultValue) : defaultValue;
}

int TCustomIndChart::ReadIniColor(const QString &section, int defaultValue)
{
    return ReadIniInt(section, QStringLiteral("Color"), defaultValue);
}

int TCustomIndChart::ReadIniWidth(const QString &section, int defaultValue)
{
    return ReadIniInt(section, QStringLiteral("Width"), defaultValue);
}

void TCustomIndChart::CreateBandLines(bool withBounds, double middle, double bottom, double top)
{
    ValueBottom = bottom;
    ValueTop = top;
    m_middleLine = new ColorLineTool(this);
    m_middleLine->setAxis(rightAxis());
    m_middleLine->setAllowDrag(false);
    m_middleLine->setPen(QPen(Qt::black, 1, Qt::DotLine));
    m_middleLine->setValue(middle);
    // Without bounds both bound pointers stay null, which finishCalculation tests for.
    if (!withBounds)
        return;
    // The member pointer names the field that belongs to the line, so one lambda can build both
    // bounds.
    const auto bound = [this](double value, double TCustomIndChart::*store) {
        auto *line = new ColorLineTool(this);
        line->setAxis(rightAxis());
        line->setAllowDrag(true);
        line->setDragRepaint(true);
        line->setPen(QPen(bgr(33023)));
        line->setValue(value);
        // Keeps the dragged position in the field; otherwise the next finishCalculation would put
        // the line back at the old value.
        connect(line, &ColorLineTool::endDragLine, this, [this, store](double v) { this->*store = v; });
        return line;
    };
    m_bottomLine = bound(bottom, &TCustomIndChart::ValueBottom);
    m_topLine = bound(top, &TCustomIndChart::ValueTop);
}

// Both labels start inactive and show nothing until ShowScale turns them on.
void TCustomIndChart::CreateScaleLabels()
{
    const auto label = [this] {
        auto *a = new AnnotationTool(this);
        a->setActive(false);
        QFont font = a->font();
        font.setPointSize(6);
        a->setFont(font);
        a->setFramePen(QPen(Qt::black));
        a->setPositionUnits(PositionUnits::Pixels);
        return a;
    };
    m_labelLeft = label();
    m_labelRight = label();
    SetScaleLabels(m_labelLeft, m_labelRight);
}

void TCustomIndChart::ShowScale(int divisor)
{
    for (AnnotationTool *label : {m_labelLeft, m_labelRight}) {
        label->setText(QStringLiteral("x%1").arg(divisor));
        // A divisor of 1000 shows "x1000"; at 1 the text is set as well but stays hidden.
        label->setActive(divisor > 1);
    }
}

LineSeries *TCustomIndChart::addLine(int color, int width, Qt::PenStyle style)
{
    auto *line = new LineSeries(this);
    line->setVerticalAxis(VerticalAxis::Both);
    line->setColor(bgr(color));
    line->setLineWidth(width);
    line->setLineStyle(style);
    if (m_mainChart)
        line->setSharedLabels(m_mainChart->BarLabels());
    addSeries(line);
    return line;
}

void TCustomIndChart::setAxisOffsets()
{
    for (ChartAxis *axis : {leftAxis(), rightAxis()}) {
        axis->setMinimumOffset(5);
        axis->setMaximumOffset(5);
    }
}

// Both axes take the same range, because addLine ties its series to both and the two scales have
// to agree.
void TCustomIndChart::fixVerticalAxes(double minimum, double maximum)
{
    leftAxis()->setMinMax(minimum, maximum);
    rightAxis()->setMinMax(minimum, maximum);
}

void TCustomIndChart::takeLine(ChartSeries *series, IndicatorLine &line) const
{
    if (m_live)
        line.updateInto(*series);
    else
        line.swapInto(*series);
}

void TCustomIndChart::CalculateLive(TQvChart &mainChart)
{
    m_live = true;
    // Resets the flag on every way out, also when Calculate returns early; left on, a later
    // ordinary calculation would be handled as a live one.
    const auto done = qScopeGuard([this] { m_live = false; });
    Calculate(mainChart);
}

// After true, finishCalculation must follow, since nothing else here switches repainting on again.
// A false comes before anything is changed, so the caller can simply return.
bool TCustomIndChart::beginCalculation(TQvChart &mainChart, IndicatorInput &input)
{
    if (mainChart.seriesCount() == 0)
        return false;
    setAutoRepaint(false);
    input = IndicatorInputOf(mainChart);
    return true;
}

void TCustomIndChart::finishCalculation(TQvChart &mainChart)
{
    const ChartAxis *mainAxis = mainChart.bottomAxis();
    // The same x range as the main chart keeps the values in line with their bars.
    bottomAxis()->setMinMax(mainAxis->minimum(), mainAxis->maximum());
    const ChartSeries *first = series(0);
    // While the cursor is active, the info text is left to the bar under it.
    if (!CursorTool()->isActive() && first && first->count() > 1)
        ShowInfoAt(first->xValue(first->count() - 1));
    // The fields decide where the lines stand, so bounds read by FromXML take effect here.
    if (m_bottomLine)
        m_bottomLine->setValue(ValueBottom);
    if (m_topLine)
        m_topLine->setValue(ValueTop);
    setAutoRepaint(true);
    // A live calculation changed points only, which the frame cache follows by itself.
    if (m_live)
        requestRepaint();
    else
        invalidate();
}

void TCustomIndChart::drawBeforeSeries(QPainter &painter)
{
    TIndChart::drawBeforeSeries(painter);
    ChartSeries *first = series(0);
    if (!first || !recolorsSeries())
        return;
    // Colour and width are set only where they differ, so a paint with an unchanged look calls no
    // setter.
    const QColor color = bgr(SeriesColor());
    if (first->color() != color)
        first->setColor(color);
    auto *line = qobject_cast<LineSeries *>(first);
    if (line && line->lineWidth() != SeriesWidth())
        line->setLineWidth(SeriesWidth());
}

TCustomIndChart *TCustomIndChart::dragSource(const QDropEvent *event) const
{
    if (!event->mimeData()->hasFormat(DragMimeType))
        return nullptr;
    // Qt gives no source object for a drag from another application, so that is turned down, as is
    // a chart of another container or one without an index in its container.
    auto *source = qobject_cast<TCustomIndChart *>(event->source());
    if (!source || !m_container || source->QvChartContainer() != QvChartContainer() ||
        source->IndexInContainer() < 0)
        return nullptr;
    return source;
}

void TCustomIndChart::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the later move and drop events only to a widget that accepted the enter event.
    if (dragSource(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustomIndChart::dragMoveEvent(QDragMoveEvent *event)
{
    if (dragSource(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustomIndChart::dropEvent(QDropEvent *event)
{
    TCustomIndChart *source = dragSource(event);
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Dropped on itself, the chart has accepted the event but keeps its place.
    if (source == this)
        return;
    // This chart's index is the place to be taken. m_container is not null here, because
    // dragSource finds no source without one.
    m_container->MoveSubChart(m_container->ActiveSubChart(), IndexInContainer());
}
