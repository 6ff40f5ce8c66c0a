/*
 * Paints the newest value of the chart's first series as a horizontal line with a price label
 * beside it. LineY alone decides whether there is a row to show, and Draw, LabelBand and Area
 * build on its answer, so what is painted and what is reported as covered stay in step. The colour
 * is held in m_color, in the line's pen and in the label's frame and text; SetColor writes them
 * together, while loading settings goes to the pen directly.
 */
#include "charts/CurrentPrice.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartColor.h"
#include "chartengine/ChartSeries.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"

#include <QPainter>
#include <cmath>

namespace {

const QString Section = QStringLiteral("ChartCont");
constexpr int DefaultColor = 255;
constexpr int DefaultWidth = 2;
constexpr int DefaultStyle = 2;
constexpr int LabelHeight = 16;

// Colours are integers in blue-green-red order, so the default 255 sets only the low byte, which
// is red.
QPen linePen(int color, int width, int style)
{
    return QPen(ChartColor::fromBgr(quint32(color)), width, ChartColor::penStyleFromCode(style));
}

} // namespace

TCurrentPriceLine::TCurrentPriceLine(QObject *owner)
    : QObject(owner), Pen(linePen(DefaultColor, DefaultWidth, DefaultStyle))
{}

void TCurrentPriceLine::Draw(QPainter &painter, const QPointF &start, const QPointF &end) const
{
    // A copy, because the method is const and the stored pen must keep its own alpha.
    QPen pen = Pen;
    QColor color = pen.color();
    color.setAlpha(255);
    pen.setColor(color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.drawLine(start, end);
    painter.restore();
}

void TCurrentPriceLine::CopyFrom(const TCurrentPriceLine &other)
{
    Pen = other.Pen;
}

void TCurrentPriceLine::ToXML(XmlNode parent) const
{
    XmlNode node = parent.appendChild(QStringLiteral("CurrentPriceLine"));
    SetAttrInt(node, QStringLiteral("Color"), int(ChartColor::toBgr(Pen.color())));
    SetAttrInt(node, QStringLiteral("Width"), Pen.width());
    SetAttrInt(node, QStringLiteral("Style"), ChartColor::penStyleToCode(Pen.style()));
}

void TCurrentPriceLine::FromXML(const XmlNode &node)
{
    Pen = linePen(GetAttrInt(node, QStringLiteral("Color"), DefaultColor),
                  GetAttrInt(node, QStringLiteral("Width"), DefaultWidth),
                  GetAttrInt(node, QStringLiteral("Style"), DefaultStyle));
}

void TCurrentPriceLine::LoadIniSettings()
{
    Pen = linePen(GlobalIni->readInteger(Section, QStringLiteral("CPColor"), DefaultColor),
                  GlobalIni->readInteger(Section, QStringLiteral("CPWidth"), DefaultWidth),
                  GlobalIni->readInteger(Section, QStringLiteral("CPPenStyle"), DefaultStyle));
}

TCurrentPrice::TCurrentPrice(Chart *chart) : AnnotationTool(chart), m_line(new TCurrentPriceLine(this))
{
    setCustomHeight(LabelHeight);
    // Label and line start with one colour, taken from the pen's default.
    SetColor(m_line->Pen.color());
}

void TCurrentPrice::SetColor(const QColor &color)
{
    m_color = color;
    m_line->Pen.setColor(color);
    // Only the colour of the frame pen changes; its width and style stay.
    QPen frame = framePen();
    frame.setColor(color);
    setFramePen(frame);
    setTextColor(color);
}

void TCurrentPrice::SetVisible(bool visible)
{
    m_cpVisible = visible;
    repaintChart();
}

void TCurrentPrice::Draw(QPainter &painter, bool showLabel)
{
    const Chart *c = chart();
    if (!c || !m_cpVisible || c->seriesCount() == 0 || c->series(0)->count() == 0)
        return;
    const ChartSeries *prices = c->series(0);
    // Set before the row is tested, so the text follows the newest close even while that close
    // lies outside the plot.
    setText(HunFormat::floatToStr(prices->yValue(prices->count() - 1)));
    const std::optional<double> line = LineY();
    if (!line)
        return;
    const double y = *line;
    const int left = c->bottomAxis()->iStartPos(), right = c->bottomAxis()->iEndPos();
    m_line->Draw(painter, QPointF(left, y), QPointF(right, y));
    const QPoint origin = c->panelRect().topLeft();
    // Custom positions count from the panel's top left corner: with y 100 and the panel's top at
    // 10 the box starts at 100 - 8 - 10 = 82, which centres it on the line.
    setCustomPosition(right - origin.x(), y - LabelHeight / 2.0 - origin.y());
    if (showLabel) {
        painter.save();
        // Named by class because this class's own paint is empty; a plain call would draw nothing.
        AnnotationTool::paint(painter);
        painter.restore();
    }
}

std::optional<double> TCurrentPrice::LineY() const
{
    const Chart *c = chart();
    if (!c || !m_cpVisible || c->seriesCount() == 0 || c->series(0)->count() == 0)
        return std::nullopt;
    const ChartSeries *prices = c->series(0);
    const double y = c->leftAxis()->toPixel(prices->yValue(prices->count() - 1));
    // Both ends are excluded, and the negated test also turns away a NaN row, for which either
    // comparison is false.
    if (!(y > c->leftAxis()->iStartPos() && y < c->leftAxis()->iEndPos()))
        return std::nullopt;
    return y;
}

std::optional<std::pair<double, double>> TCurrentPrice::LabelBand() const
{
    const std::optional<double> y = LineY();
    if (!y)
        return std::nullopt;
    return std::make_pair(*y - LabelHeight / 2.0, *y + LabelHeight / 2.0);
}

QRegion TCurrentPrice::Area(bool showLabel) const
{
    const std::optional<double> y = LineY();
    if (!y)
        return QRegion();
    // Not null here, since LineY has a value only with a chart.
    const Chart *c = chart();
    // The line is antialiased; the label reaches from the plot's right edge over the axis.
    const int reach = int(std::ceil(m_line->Pen.widthF() / 2)) + 1;
    const int left = c->bottomAxis()->iStartPos(), right = c->bottomAxis()->iEndPos();
    // Both corners belong to the rectangle. A 2 pixel pen gives a reach of 2, so y 100.5 covers
    // rows 98 to 103.
    QRegion area(QRect(QPoint(left - reach, int(std::floor(*y)) - reach),
                       QPoint(right + reach, int(std::ceil(*y)) + reach)));
    // The label's part runs to the panel's right edge whatever the width of its text; for y 100.5
    // it covers rows 90 to 111.
    if (showLabel)
        area += QRect(QPoint(right - reach, int(std::floor(*y - LabelHeight / 2.0)) - 2),
                      QPoint(c->panelRect().right(), int(std::ceil(*y + LabelHeight / 2.0)) + 2));
    return area;
}

void TCurrentPrice::CopyFrom(const TCurrentPrice &other)
{
    m_line->CopyFrom(*other.m_line);
    // Comes after the pen copy, so the line also ends up in the other's label colour.
    SetColor(other.m_color);
    m_cpVisible = other.m_cpVisible;
}

void TCurrentPrice::ToXML(XmlNode parent) const
{
    XmlNode node = parent.appendChild(QStringLiteral("CurrentPrice"));
    SetAttrBool(node, QStringLiteral("CPVisible"), m_cpVisible);
    m_line->ToXML(node);
}

void TCurrentPrice::FromXML(const XmlNode &node)
{
    m_cpVisible = GetAttrBool(node, QStringLiteral("CPVisible"), true);
    const QList<XmlNode> children = node.childElements();
    // The first child is taken whatever its name; without children the line gets an empty node.
    m_line->FromXML(children.isEmpty() ? XmlNode() : children.first());
}

void TCurrentPrice::LoadIniSettings()
{
    m_cpVisible = GlobalIni->readBool(Section, QStringLiteral("CPVisible"), true);
    m_line->LoadIniSettings();
}

void TCurrentPrice::paint(QPainter &) {}
