/*
 * Draws and stores the main chart of a chart window, where series 0 holds the prices and the
 * series after it hold the indicators. Its state comes from a settings load, a saved XML node or
 * another chart, and all three routes set the title, the axes, the instrument and the last-price
 * line. For a frame, prepareFrame settles which panels are shown and how the title line is shared;
 * drawBeforeSeries and drawOverlay then paint under and over the series by those decisions. A zoom
 * read from XML is just recorded in SavedZoom, and RestoreZoom applies such a record as a separate
 * step. A drop is checked and then passed on as a signal, without loading anything here.
 */
#include "charts/QvChart.h"

#include "chartengine/CandleSeries.h"
#include "chartengine/ChartColor.h"
#include "chartengine/LineSeries.h"
#include "charts/BarDateLabels.h"
#include "charts/ChartTitleText.h"
#include "charts/CurrentPrice.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndChartHost.h"
#include "charts/IndSeriesInfo.h"
#include "charts/InfoShape.h"
#include "charts/InfoText.h"
#include "charts/QvCursorTool.h"
#include "charts/TimeAxisNavigation.h"
#include "core/DisplayDragControlObject.h"
#include "core/InstrumentPages.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QTreeView>
#include <array>
#include <optional>

namespace {

// The settings section that LoadIniSettings reads for the title and the info panels.
const QString ContSection = QStringLiteral("ChartCont");
// Top margins with and without the title line; SetTitleVisible switches between them, so the plot
// gains 25 units when the title is hidden.
constexpr int TitleMargin = 30;
constexpr int NoTitleMargin = 5;

// Settings and workbooks hold a colour as a signed int. This function and bgrOf convert through
// quint32, so a value with the top bit set keeps its bit pattern: -1 is passed on as 0xFFFFFFFF.
QColor bgr(int value)
{
    return ChartColor::fromBgr(quint32(value));
}

int bgrOf(const QColor &color)
{
    return int(ChartColor::toBgr(color));
}

// Gives the right, left and bottom axes one common grid look, which is why CopyFrom and ToXML can
// read the right axis alone. Visibility is not touched here; callers set it separately.
void setGrids(TIndChart *chart, const QColor &color, int width, Qt::PenStyle style)
{
    for (ChartAxis *a : {chart->rightAxis(), chart->leftAxis(), chart->bottomAxis()}) {
        a->look().grid.color = color;
        a->look().grid.width = width;
        a->look().grid.style = style;
    }
}

void setInfoLook(TInfoShape *shape, const QColor &color, int transparency)
{
    shape->setColor(color);
    shape->setTransparency(transparency);
}

// The four axes with the names of their saved minimum and maximum.
struct SavedRange
{
    // Attribute names in the workbook's XML. The member pointers below name the matching fields of
    // any TSavedZoom, so one loop can serve reading, writing and zooming.
    const char *minName;
    const char *maxName;
    ChartAxis *axis;
    double TSavedZoom::*min;
    double TSavedZoom::*max;
};

// The one table that ties an attribute name, a live axis and a saved field together for
// RestoreZoom, ToXML and FromXML. The names are part of the file format: after a rename, the
// values in existing workbooks would not be found and FromXML would take 0 for them.
std::array<SavedRange, 4> savedRanges(const TQvChart &chart)
{
    return {{{"Lefi", "Leff", chart.leftAxis(), &TSavedZoom::Lefi, &TSavedZoom::Leff},
             {"Rigi", "Rigf", chart.rightAxis(), &TSavedZoom::Rigi, &TSavedZoom::Rigf},
             {"Topi", "Topf", chart.topAxis(), &TSavedZoom::Topi, &TSavedZoom::Topf},
             {"Boti", "Botf", chart.bottomAxis(), &TSavedZoom::Boti, &TSavedZoom::Botf}}};
}

} // namespace

const QString TQvChart::CreditText = QStringLiteral("Quorvel – árfolyamadatok: BÉT");

TQvChart::TQvChart(IndChartHost *host) : TIndChart(host)
{
    dropSubChartControls();
    move(0, 0);
    for (ChartAxis *a : {leftAxis(), rightAxis()}) {
        a->setMaximumOffset(15);
        a->setMinimumOffset(15);
        a->setLabelsSize(30);
    }
    margins().top = TitleMargin;
    margins().left = 5;
    margins().right = 5;
    setPanelColor(Qt::white);
    for (ChartAxis *a : {bottomAxis(), leftAxis(), rightAxis()})
        a->look().grid.color = QColor(0xDF, 0xDF, 0xDF);
    topAxis()->setVisible(true);
    ChartTitle &t = title();
    t.visible = true;
    t.alignment = Qt::AlignLeft;
    t.font.setBold(true);
    t.text = QStringLiteral("CHART");
    // The title stands at a fixed point instead of an automatic place; fitTitleLine counts the
    // room for text from this x.
    t.customPosition = true;
    t.position = QPoint(10, 2);

    m_currentPrice = new TCurrentPrice(this);
    m_indInfoShape = new TInfoShape(this);
    // Shared with the callers of BarLabels, who may hold the labels longer than the chart lives,
    // although the labels point at the chart's own Reszveny member.
    m_barLabels = std::make_shared<BarDateLabels>(&Reszveny);
    setAcceptDrops(true);
}

TQvChart::~TQvChart()
{
    // Must happen while Reszveny still exists: members are destroyed after this body, and another
    // holder of the shared pointer could otherwise reach a dead instrument.
    m_barLabels->detach();
}

std::shared_ptr<const PointLabels> TQvChart::BarLabels() const
{
    return m_barLabels;
}

// Keeps a copy of the image whose pure white pixels are fully transparent, so the panel shows
// through them. A null image has no rows to go through and stays null, and drawBeforeSeries then
// draws no logo.
void TQvChart::SetLogo(const QImage &image)
{
    // The cast of a scan line to QRgb below relies on this format, which has one 32-bit value per
    // pixel.
    m_logo = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < m_logo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_logo.scanLine(y));
        for (int x = 0; x < m_logo.width(); ++x) {
            // The alpha is forced to opaque for the comparison, so white counts at any
            // transparency: 0x80FFFFFF matches, while 0xFFFEFFFF is kept as it is.
            if ((line[x] | 0xFF000000u) == white)
                line[x] = 0;
        }
    }
}

// Turns the title and the permission for the credit line on or off together and adjusts the top
// margin. Whether the credit really appears is decided in fitTitleLine, by the room left.
void TQvChart::SetTitleVisible(bool visible)
{
    m_titleVisible = visible;
    m_creditVisible = visible;
    title().visible = visible;
    margins().top = visible ? TitleMargin : NoTitleMargin;
}

void TQvChart::Redraw()
{
    // repaint paints before it returns, unlike update, which waits for the event loop; the new
    // state is therefore on screen even if the caller goes on working.
    invalidate();
    repaint();
}

// Series 0, the price series, stays.
void TQvChart::RemoveIndSeries()
{
    freeSeriesFrom(1);
}

void TQvChart::FreeAllSeries()
{
    freeSeriesFrom(0);
}

// Frees from the last series down and asks for the count again after each one, since the deletion
// shrinks it. With four series and first = 1, series 3, 2 and 1 go, and the indexes below them
// never shift.
void TQvChart::freeSeriesFrom(int first)
{
    while (seriesCount() > first) {
        // The series are QObjects owned by the chart or by their indicator; freeing one takes it off.
        std::unique_ptr<ChartSeries> freed(series(seriesCount() - 1));
    }
}

// Applies a record such as the one FromXML leaves in SavedZoom. The four ranges go to zoomTo in
// one call, and a record that is not zoomed changes nothing.
void TQvChart::RestoreZoom(const TSavedZoom &zoom)
{
    if (!zoom.Zoomed)
        return;
    QList<AxisRange> ranges;
    for (const SavedRange &r : savedRanges(*this))
        ranges.append({r.axis, zoom.*r.min, zoom.*r.max});
    zoomTo(ranges);
}

// Fills the price panel and the indicator panel for one bar of the price series. An index outside
// the range leaves both panels with their previous text.
void TQvChart::ShowInfoText(int barIndex)
{
    ChartSeries *prices = series(0);
    // Bar 0 is refused too, because the text needs the close of the bar before it.
    if (barIndex <= 0 || !prices || barIndex >= prices->count())
        return;
    InfoText::Bar bar;
    bar.name = Reszveny.InstData.Name;
    bar.label = prices->label(barIndex);
    bar.close = prices->yValue(barIndex);
    bar.previousClose = prices->yValue(barIndex - 1);
    if (const auto *candles = qobject_cast<const CandleSeries *>(prices)) {
        bar.open = candles->openValue(barIndex);
        bar.high = candles->highValue(barIndex);
        bar.low = candles->lowValue(barIndex);
        InfoShape()->SetInfoText(InfoText::candleText(bar));
    } else {
        InfoShape()->SetInfoText(InfoText::lineText(bar, bgrOf(prices->color())));
    }
    m_indInfoShape->SetInfoText(indicatorInfo(barIndex));
}

// Joins the text pieces of the indicators at one price bar. The price series must exist, which
// ShowInfoText checks before calling; a series that is no IndSeriesInfo adds nothing.
QString TQvChart::indicatorInfo(int barIndex) const
{
    QString text;
    const int priceCount = series(0)->count();
    for (int k = 1; k < seriesCount(); ++k) {
        const ChartSeries *s = series(k);
        const auto *info = dynamic_cast<const IndSeriesInfo *>(s);
        if (!info)
            continue;
        // An indicator series starts later than the price series.
        const int i = barIndex - (priceCount - s->count());
        // The series are aligned at their newest ends. With 100 prices and 80 indicator points the
        // shift is 20: bar 25 is point 5, while bar 19 gives -1 and has no value yet.
        const bool inside = i >= 0 && i < s->count();
        std::optional<InfoText::Bands> bands;
        if (inside && info->HasBands())
            bands = InfoText::Bands{info->UpperBand(i), info->LowerBand(i)};
        // An indicator without a value here still gets its piece, with an empty optional. HasBands
        // is passed beside the bands so that missing band values can be told from an indicator
        // that has no bands.
        text += InfoText::indicatorPiece(bgrOf(s->color()), info->InfoName(),
                                         inside ? std::optional(s->yValue(i)) : std::nullopt,
                                         info->HasBands(), bands);
    }
    return text;
}

// Copies the common part from whatever chart is given, and the rest when the other one is a main
// chart too.
void TQvChart::CopyFrom(const TIndChart &other)
{
    TIndChart::CopyFrom(other);
    const auto *o = qobject_cast<const TQvChart *>(&other);
    if (!o)
        return;
    Reszveny.Assign(o->Reszveny);
    m_currentPrice->CopyFrom(*o->m_currentPrice);
    setPanelColor(o->panelColor());
    gradient() = o->gradient();
    setBackWallTransparent(o->isBackWallTransparent());
    const AxisLine &grid = o->rightAxis()->look().grid;
    setGrids(this, grid.color, grid.width, grid.style);
    // With a container, its flag decides whether the grid shows; the axis's own flag counts just
    // for a chart without one. ToXML follows the same rule.
    SetChartGridVisible(this, o->QvChartContainer() ? o->QvChartContainer()->GridVisible() : grid.visible);
    leftAxis()->setVisible(o->leftAxis()->isVisible());
    rightAxis()->setVisible(o->rightAxis()->isVisible());
    title().color = o->title().color;
    // The family alone is taken over, so this title keeps its own size and weight.
    title().font.setFamily(o->title().font.family());
    m_candleCountIndex = o->m_candleCountIndex;
    CursorTool()->setActive(o->CursorTool()->isActive());
    SetChartAxisColor(this, o->leftAxis()->look().axis.color);
}

::XmlNode TQvChart::ToXML(::XmlNode parent)
{
    ::XmlNode node = parent.appendChild(QStringLiteral("MainChart"));
    SetAttrInt(node, QStringLiteral("Color"), bgrOf(panelColor()));
    const ChartGradient &g = gradient();
    SetAttrBool(node, QStringLiteral("GradientVisible"), g.visible);
    SetAttrInt(node, QStringLiteral("GradientStartColor"), bgrOf(g.start));
    SetAttrInt(node, QStringLiteral("GradientMidColor"), bgrOf(g.middle));
    SetAttrInt(node, QStringLiteral("GradientEndColor"), bgrOf(g.end));
    SetAttrInt(node, QStringLiteral("GradientDirection"), int(g.direction));
    // The right axis stands for the whole grid, as setGrids gives the three axes the same look.
    const AxisLine &grid = rightAxis()->look().grid;
    SetAttrInt(node, QStringLiteral("GridColor"), bgrOf(grid.color));
    SetAttrInt(node, QStringLiteral("GridWidth"), grid.width);
    SetAttrBool(node, QStringLiteral("GridVisible"),
                QvChartContainer() ? QvChartContainer()->GridVisible() : grid.visible);
    SetAttrInt(node, QStringLiteral("GridStyle"), ChartColor::penStyleToCode(grid.style));
    SetAttrInt(node, QStringLiteral("AxesColor"), bgrOf(leftAxis()->look().axis.color));
    SetAttrBool(node, QStringLiteral("LeftAxisVisible"), leftAxis()->isVisible());
    SetAttrBool(node, QStringLiteral("RightAxisVisible"), rightAxis()->isVisible());
    SetAttrInt(node, QStringLiteral("TitleFontColor"), bgrOf(title().color));
    SetAttrStr(node, QStringLiteral("TitleFontName"), title().font.family());
    SetAttrBool(node, QStringLiteral("CursorToolActive"), CursorTool()->isActive());
    SetAttrInt(node, QStringLiteral("CandleCountIndex"), m_candleCountIndex);
    SetAttrInt(node, QStringLiteral("InfoShapeColor"), bgrOf(InfoShape()->color()));
    // The attribute name is used in exactly this spelling by FromXML, and LoadIniSettings uses it
    // as its key; changing it in one place would make the stored value fall back to the default of
    // 75.
    SetAttrInt(node, QStringLiteral("InfoShapeTrancparency"), InfoShape()->transparency());
    const bool zoomed = isZoomed();
    SetAttrBool(node, QStringLiteral("Zoomed"), zoomed);
    // Unzoomed, the axes follow the bars and nothing reads their ranges back: written as 0, a live bar leaves
    // the workbook equal to its file.
    for (const SavedRange &r : savedRanges(*this)) {
        SetAttrFloat(node, QLatin1String(r.minName), zoomed ? r.axis->minimum() : 0);
        SetAttrFloat(node, QLatin1String(r.maxName), zoomed ? r.axis->maximum() : 0);
    }
    SetAttrBool(node, QStringLiteral("TitleVisible"), m_titleVisible);
    SetAttrBool(node, QStringLiteral("Logarithmic"), rightAxis()->isLogarithmic());
    Reszveny.ToXML(node);
    m_currentPrice->ToXML(node);
    DrawTools().ToXML(node);
    return node;
}

// Rebuilds the look, the instrument and the drawings from a MainChart node. An absent attribute
// gets the default given at its read, so a node with few attributes still loads. The zoom is
// recorded in SavedZoom and not applied here.
void TQvChart::FromXML(const ::XmlNode &node, const InstrumentsById &instruments)
{
    setPanelColor(bgr(GetAttrInt(node, QStringLiteral("Color"), 0xFFFFFF)));
    ChartGradient &g = gradient();
    g.visible = GetAttrBool(node, QStringLiteral("GradientVisible"), false);
    // An opaque back wall would cover the gradient, so the wall is transparent exactly when the
    // gradient is visible.
    setBackWallTransparent(!g.visible);
    g.start = bgr(GetAttrInt(node, QStringLiteral("GradientStartColor"), 0xFFFF));
    g.middle = bgr(GetAttrInt(node, QStringLiteral("GradientMidColor"), int(ChartColor::None)));
    g.end = bgr(GetAttrInt(node, QStringLiteral("GradientEndColor"), 0xFFFFFF));
    g.direction = ChartGradient::directionFromCode(GetAttrInt(node, QStringLiteral("GradientDirection"), 0));
    const QColor gridColor = bgr(GetAttrInt(node, QStringLiteral("GridColor"), 0xC0C0C0));
    const int gridWidth = GetAttrInt(node, QStringLiteral("GridWidth"), 1);
    const bool gridVisible = GetAttrBool(node, QStringLiteral("GridVisible"), true);
    const Qt::PenStyle gridStyle =
        ChartColor::penStyleFromCode(GetAttrInt(node, QStringLiteral("GridStyle"), 2));
    setGrids(this, gridColor, gridWidth, gridStyle);
    SetChartGridVisible(this, gridVisible);
    SetChartAxisColor(this, bgr(GetAttrInt(node, QStringLiteral("AxesColor"), 0)));
    leftAxis()->setVisible(GetAttrBool(node, QStringLiteral("LeftAxisVisible"), true));
    rightAxis()->setVisible(GetAttrBool(node, QStringLiteral("RightAxisVisible"), true));
    title().color = bgr(GetAttrInt(node, QStringLiteral("TitleFontColor"), 0xFF0000));
    title().font.setFamily(GetAttrStr(node, QStringLiteral("TitleFontName"), QStringLiteral("Arial")));
    CursorTool()->setActive(GetAttrBool(node, QStringLiteral("CursorToolActive"), false));
    // A data count that names no preset shows all bars.
    const int count = GetAttrInt(node, QStringLiteral("CandleCountIndex"), 0);
    SetCandleCountIndex(count >= 0 && count < TimeAxisNavigation::PresetCount ? count : 0);
    const QColor infoColor = bgr(GetAttrInt(node, QStringLiteral("InfoShapeColor"), 0x808080));
    const int infoTransparency = GetAttrInt(node, QStringLiteral("InfoShapeTrancparency"), 75);
    setInfoLook(InfoShape(), infoColor, infoTransparency);
    setInfoLook(m_indInfoShape, infoColor, infoTransparency);
    const bool autoVert = GetAttrBool(node, QStringLiteral("AutoVertAxis"), true);
    leftAxis()->setAutomatic(autoVert);
    rightAxis()->setAutomatic(autoVert);
    // Starts from an empty record, so no range of an earlier load stays behind when this node is
    // not zoomed.
    SavedZoom = TSavedZoom();
    SavedZoom.Zoomed = GetAttrBool(node, QStringLiteral("Zoomed"), false);
    if (SavedZoom.Zoomed) {
        // The ranges are read for a zoomed chart alone, because ToXML writes zeros for the others.
        for (const SavedRange &r : savedRanges(*this)) {
            SavedZoom.*r.min = GetAttrFloat(node, QLatin1String(r.minName), 0);
            SavedZoom.*r.max = GetAttrFloat(node, QLatin1String(r.maxName), 0);
            // One damaged range drops the whole zoom: the chart shows its bars unzoomed.
            SavedZoom.Zoomed =
                SavedZoom.Zoomed && ChartAxis::canShowSaved(SavedZoom.*r.min, SavedZoom.*r.max);
        }
    }
    SetTitleVisible(GetAttrBool(node, QStringLiteral("TitleVisible"), true));
    // ToXML saves the scale of the right axis, and both value axes take it here so that they stay
    // alike.
    if (GetAttrBool(node, QStringLiteral("Logarithmic"), false)) {
        for (ChartAxis *a : {rightAxis(), leftAxis()}) {
            a->setLogarithmic(true);
            a->setLogarithmicBase(10);
        }
    }

    // Has to come before the progress message, which shows the name of the instrument loaded here.
    Reszveny.FromXML(node.firstChild(QStringLiteral("Reszveny")), instruments);
    SetProgressMessage(QStringLiteral("Grafikon létrehozása: ") + Reszveny.InstData.Name);
    m_currentPrice->FromXML(node.firstChild(QStringLiteral("CurrentPrice")));
    SetProgressMessage(QStringLiteral("Rajzelemek létrehozása..."));
    const ::XmlNode tools = node.firstChild(QStringLiteral("DrawTools"));
    if (!tools.isNull())
        DrawTools().FromXML(tools);
}

// Sets the look of a chart from the user's settings, with the same defaults for title and info
// panels as FromXML.
void TQvChart::LoadIniSettings()
{
    TIndChart::LoadIniSettings();
    title().color = bgr(GlobalIni->readInteger(ContSection, QStringLiteral("TitleFontColor"), 0xFF0000));
    title().font.setFamily(
        GlobalIni->readString(ContSection, QStringLiteral("TitleFontName"), QStringLiteral("Arial")));
    SetTitleVisible(GlobalIni->readBool(ContSection, QStringLiteral("TitleVisible"), true));
    const int transparency = GlobalIni->readInteger(ContSection, QStringLiteral("InfoShapeTrancparency"), 75);
    const QColor color = bgr(GlobalIni->readInteger(ContSection, QStringLiteral("InfoShapeColor"), 0x808080));
    setInfoLook(InfoShape(), color, transparency);
    setInfoLook(m_indInfoShape, color, transparency);
    Reszveny.LoadIniSettings();
    m_currentPrice->LoadIniSettings();
    // Drops the indicator series the chart holds at this point; the price series is kept.
    RemoveIndSeries();
}

// A chart without an instrument name has nothing to hand over, so the null result means no drag
// object.
std::unique_ptr<TCustomDisplayDragControlObject> TQvChart::DoStartDrag()
{
    if (Reszveny.InstData.Name.isEmpty())
        return nullptr;
    return std::make_unique<TMainChartDragControlObject>(this, Reszveny.InstData.Name);
}

// Settles what the drawing methods and overlayArea rely on: which panels are active, where the
// indicator panel stands and whether the credit is shown. It must run before them in each frame.
void TQvChart::prepareFrame()
{
    // The indicator panel needs some text and, inside a container, the container's consent as
    // well.
    m_indInfoShape->setActive(!m_indInfoShape->text().isEmpty() &&
                              (!QvChartContainer() || QvChartContainer()->InfoPanelVisible()));
    TIndChart::prepareFrame();
    // Asks the right axis to leave room in its labels for the last-price label; with the axis
    // hidden, an empty optional removes the gap.
    rightAxis()->setLabelGap(rightAxis()->isVisible() ? m_currentPrice->LabelBand() : std::nullopt);
    fitTitleLine();
    // Right under the bar's panel, or in its place when that is not shown.
    const int above = InfoShape()->isActive() ? int(InfoShape()->boxSize().height()) : 0;
    // The offset is measured from the plot's top left corner. With a bar panel 40 high, this one
    // starts 45 below the plot's top; without it, 5 below.
    placeInfoShape(m_indInfoShape,
                   QPoint(bottomAxis()->iStartPos() + 5, leftAxis()->iStartPos() + 5 + above));
}

void TQvChart::drawBeforeSeries(QPainter &painter)
{
    // The logo stands in the lower left corner, 5 units from the plot's edges. It is painted
    // first, so what follows is drawn over it.
    if (!m_logo.isNull() && LogoVisible)
        painter.drawImage(QPoint(bottomAxis()->iStartPos() + 5, leftAxis()->iEndPos() - 5 - m_logo.height()),
                          m_logo);
    TIndChart::drawBeforeSeries(painter);
    // The colours are taken from Reszveny again at each such drawing, so a changed setting needs a
    // redraw and no rebuilt series.
    colorPriceSeries();
    for (int k = 1; k < seriesCount(); ++k) {
        if (auto *indicator = qobject_cast<TCustomIndSeries *>(series(k)))
            indicator->ApplySavedLook();
    }
}

void TQvChart::colorPriceSeries()
{
    // May be null in a chart without series; qobject_cast then gives null twice and nothing is
    // coloured.
    ChartSeries *prices = series(0);
    if (auto *candles = qobject_cast<CandleSeries *>(prices)) {
        // Types 1 and 3 both use a CandleSeries but have colours of their own, and just type 1
        // sets the pens. With another type, a candle series keeps the colours it has.
        if (Reszveny.SeriesType == 1) {
            candles->setUpCloseColor(bgr(Reszveny.CandleDiagUpColor));
            candles->setDownCloseColor(bgr(Reszveny.CandleDiagDownColor));
            const QColor border = bgr(Reszveny.CandleDiagBorderColor);
            // The pen is fetched, recoloured and set back, which keeps its width and style.
            QPen highLow = candles->highLowPen();
            highLow.setColor(border);
            candles->setHighLowPen(highLow);
            QPen outline = candles->candlePen();
            outline.setColor(border);
            candles->setCandlePen(outline);
        } else if (Reszveny.SeriesType == 3) {
            candles->setUpCloseColor(bgr(Reszveny.BarDiagUpColor));
            candles->setDownCloseColor(bgr(Reszveny.BarDiagDownColor));
        }
    } else if (auto *line = qobject_cast<LineSeries *>(prices)) {
        line->setColor(bgr(Reszveny.LineDiagColor));
        line->setLineWidth(Reszveny.LineDiagWidth);
    }
}

// The last-price line crosses the whole plot and moves with every tick; the readout box and the credit
// line are drawn over it.
void TQvChart::drawOverlay(QPainter &painter)
{
    TIndChart::drawOverlay(painter);
    m_currentPrice->Draw(painter, rightAxis()->isVisible());
    if (m_indInfoShape->isActive()) {
        painter.save();
        m_indInfoShape->DrawShape(painter);
        painter.restore();
    }
    if (m_creditShown)
        drawCredit(painter);
}

// Has to cover whatever drawOverlay paints, under the same conditions. Something new drawn there
// needs its area added here.
QRegion TQvChart::overlayArea() const
{
    QRegion area = TIndChart::overlayArea() + m_currentPrice->Area(rightAxis()->isVisible());
    if (m_indInfoShape->isActive())
        area += m_indInfoShape->paintedArea();
    // One pixel more on each side allows for the rounded text width in creditRect.
    if (m_creditShown)
        area += creditRect().adjusted(-1, -1, 1, 1);
    return area;
}

// Measuring and drawing both use this font, so the reserved room matches the painted text. A font
// scale of 1.5 gives 12 points.
QFont TQvChart::creditFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8 * fontScale());
    return font;
}

// The title, the cursor readout within it and the credit line share the top line. The credit shows only
// where the title without the readout fits beside it; the title is shortened to what is left.
void TQvChart::fitTitleLine()
{
    ChartTitle &t = title();
    QFont titleFont = t.font;
    // Qt reports -1 as the point size of a font set in pixels; such a font is left unscaled.
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * fontScale());
    // The title's texts are measured once: the title stays as it is between most frames.
    const auto width = [&](const QString &text) { return textWidth(titleFont, this, text); };
    // Room from the title's start to the right margin: a panel 600 wide, a title at x 10 and a
    // margin of 5 give 585.
    const double line = panelRect().width() - t.position.x() - margins().right;
    const double credit = textWidth(creditFont(), this, CreditText) + CreditGap;
    // Say the credit with its gap takes 200 of 585. A title of 300 without the readout makes 500,
    // so the credit shows and the title gets 385. A title of 400 makes 600, so the credit goes and
    // the title may use all 585.
    m_creditShown = m_creditVisible && width(ChartTitleText::withoutCursor(t.text)) + credit <= line;
    const QString fitted = ChartTitleText::fit(t.text, line - (m_creditShown ? credit : 0), width);
    // The override is set just when the text was shortened; t.text itself stays whole, so a wider
    // panel brings the full title back.
    t.shownText = fitted == t.text ? std::nullopt : std::optional<QString>(fitted);
}

QRect TQvChart::creditRect() const
{
    const QRect panel = panelRect();
    const int width = qRound(textWidth(creditFont(), this, CreditText));
    // QRect::right is the last pixel inside, hence the + 1. In a panel with pixels 0 to 599, a
    // margin of 5 and a width of 180 give a left edge of 415 and a last pixel of 594.
    return QRect(panel.right() + 1 - margins().right - width, panel.top() + 5, width,
                 QFontMetrics(creditFont(), this).height());
}

void TQvChart::drawCredit(QPainter &painter)
{
    painter.save();
    painter.setFont(creditFont());
    const QColor back = panelColor();
    // XOR flips each colour channel, so the text contrasts with a light or dark panel: white
    // 0xFFFFFF gives black.
    painter.setPen(QColor(back.rgb() ^ 0xFFFFFF));
    painter.setBackground(back);
    // The text is painted on a filled background, so the last-price line does not run through the
    // letters.
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QRect at = creditRect();
    // drawText at a point takes the baseline, so the ascent is added to place the top of the text
    // at the rectangle's top.
    painter.drawText(QPoint(at.left(), at.top() + painter.fontMetrics().ascent()), CreditText);
    painter.restore();
}

// The one test behind the enter, move and drop handlers. It accepts a tree whose dragged item has
// an instrument, or another main chart.
bool TQvChart::acceptsDrag(const QDropEvent *event) const
{
    QObject *source = event->source();
    // A tree's group node and a Yahoo symbol carry no instrument of the provider.
    if (qobject_cast<QTreeView *>(source))
        return InstrumentPages::InstrumentOfDrag(source).has_value();
    // Both conditions are needed. For a drag from another application Qt gives a null source, so
    // the cast fails and the drag is refused.
    return event->mimeData()->hasFormat(DragMimeType) && qobject_cast<TQvChart *>(source);
}

void TQvChart::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
}

void TQvChart::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQvChart::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event))
        return;
    event->acceptProposedAction();
    // The signal carries just the source object, so a receiver has to find out itself whether it
    // is a tree or a chart.
    Q_EMIT OnDragDrop(event->source());
}
