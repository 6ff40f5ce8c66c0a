/*
 * Draws one instrument's trades of the day as a price line above a volume strip and keeps them
 * current. A ckIntra notice enters at DataChanged, which takes the previous close, runs BuildChart
 * on a first build and then AppendTrades for lines not yet consumed. Both series get one point per
 * trade, so an index means the same trade in each. Mouse moves arrive through the event filter and
 * switch the cursors, whose signal fills the annotation. Settings, workbook and CopyProp share the
 * same setters, which need the chart and menus to be built.
 */
#include "marketwindows/SmallGrafForm.h"

#include "chartengine/AnnotationTool.h"
#include "chartengine/Chart.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/CursorTool.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "marketwindows/InstrumentIds.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/SetSGrafForm.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

const QString TSmallGrafForm::DefaultTitleFont = QStringLiteral("Arial");
const QString TSmallGrafForm::NoDataText = QStringLiteral("Nincs még napon belüli adat!");

namespace {

// Every small chart that exists, in the order made.
std::vector<TSmallGrafForm *> &liveCharts()
{
    // Made on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<TSmallGrafForm *> charts;
    return charts;
}

// Per cent of the plot's height: the price axis ends where the volume axis begins.
constexpr double PriceAxisEnd = 75;
const QColor Silver = ToQColor(clSilver);

QString section()
{
    return QString::fromUtf8(TSmallGrafForm::Section);
}

TColor iniColor(const QString &key, TColor fallback)
{
    // Before the settings file is open, the fallback is the answer; the two readers below do the
    // same.
    return GlobalIni ? TColor(GlobalIni->readInteger(section(), key, int(fallback))) : fallback;
}

int iniInt(const QString &key, int fallback)
{
    return GlobalIni ? GlobalIni->readInteger(section(), key, fallback) : fallback;
}

bool iniBool(const QString &key, bool fallback)
{
    return GlobalIni ? GlobalIni->readBool(section(), key, fallback) : fallback;
}

TColor fromQColor(const QColor &color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

void colorAxisLines(ChartAxis *axis, const QColor &color, bool withTitle)
{
    // Colours the line, labels and both kinds of ticks but leaves the grid, which has its own
    // setter. The title changes only on request.
    AxisLook &look = axis->look();
    look.axis.color = color;
    look.labelColor = color;
    look.ticks.color = color;
    look.minorTicks.color = color;
    if (withTitle)
        look.titleColor = color;
}

} // namespace

TSmallGrafForm::TSmallGrafForm(int formType, const TInstData &record, QMdiArea *parentPanel, bool isVedazuv)
    : TQvForm(formType, parentPanel, isVedazuv)
{
    // The trade reader's id is set along with the record, so the first read already filters for
    // this instrument.
    SetInstrument(record);
    m_reader = [](QStringList &lines, int fromIndex, quint32 *generation) {
        // Checked at each read, as the connection is not held here. Without one, lines and
        // generation stay as they were and the read yields no points.
        if (HttpConn)
            HttpConn->KoteslistGet2(lines, fromIndex, generation);
    };
    setWindowTitle(QStringLiteral("SmallGrafForm"));
    // The chart comes first and the menus second: the layout needs both, and LoadSettings writes
    // into the axes, series and cursors that buildChart makes.
    buildChart();
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(AdvMainMenu1);
    layout->addWidget(Chart1, 1);
    // The menu bar's height is added, so the chart area itself starts out 299 by 235.
    SetContentSize(QSize(299, 235 + AdvMainMenu1->sizeHint().height()));
    LoadSettings(0);
    // Subscribed last, when everything DataChanged touches exists.
    ChangeMgr->Subscribe(this, ckIntra, this, &TSmallGrafForm::DataChanged);
    liveCharts().push_back(this);
}

TSmallGrafForm::~TSmallGrafForm()
{
    // Taken off the list at once, so HideAllCursors cannot reach a chart that is being destroyed.
    std::erase(liveCharts(), this);
    ChangeMgr->Unsubscribe(this, ckAll, &TSmallGrafForm::DataChanged);
}

void TSmallGrafForm::buildChart()
{
    Chart1 = new Chart(this);
    Chart1->setPanelColor(Qt::white);
    Chart1->setBackWallColor(Qt::white);
    Chart1->setPanning(PanDirection::None);
    Chart1->zoomSettings().allow = false;
    ChartMargins &margins = Chart1->margins();
    margins.left = 1;
    margins.right = 15;
    margins.top = 0;
    ChartTitle &title = Chart1->title();
    title.text.clear();
    title.font.setBold(true);

    ChartAxis *bottom = Chart1->bottomAxis();
    bottom->setDateTimeFormat(QStringLiteral("h:mm"));
    bottom->setLabelStyle(AxisLabelStyle::Value);
    bottom->look().grid.color = Silver;
    // The fixed trading-day range, matching the static menu item that buildMenus checks.
    bottom->setMinMax(DayStart, DayEnd);

    ChartAxis *left = Chart1->leftAxis();
    left->setValuesFormat(QStringLiteral("###0"));
    left->setLabelsSize(35);
    left->setMinimumOffset(5);
    left->setMaximumOffset(5);
    left->look().grid.color = Silver;
    left->look().titleVisible = false;
    left->setEndPosition(PriceAxisEnd);

    VolumeAxis = Chart1->addCustomAxis();
    VolumeAxis->setValuesFormat(QStringLiteral("0"));
    // The strip from 75 per cent up belongs to the volume, below it the left axis shows the
    // prices.
    VolumeAxis->setStartPosition(PriceAxisEnd);
    VolumeAxis->setMaximumOffset(5);
    VolumeAxis->look().titleAngle = 90;
    VolumeAxis->look().titleFont.setBold(true);
    VolumeAxis->look().grid.color = Silver;

    ChartAxis *right = Chart1->rightAxis();
    right->setValuesFormat(QStringLiteral("###0"));
    right->look().title = QStringLiteral("Forgalom db");
    right->look().titleFont.setBold(true);
    right->look().titleAngle = 90;
    // Prepared here but hidden; SetRightAxis shows it when the volume moves over from the custom
    // axis.
    right->setVisible(false);

    IntraForg = new VolumeSeries(Chart1);
    IntraForg->setColor(Qt::blue);
    IntraForg->setUseYOrigin(true);
    // The axis must exist before the series is bound to it. SetRightAxis later switches this
    // binding back and forth.
    IntraForg->setCustomAxis(VolumeAxis);
    Chart1->addSeries(IntraForg);
    IntraGraf = new LineSeries(Chart1);
    Chart1->addSeries(IntraGraf);

    // A fixed line at volume 0, the floor of the volume strip. It is switched off when the strip
    // is given up.
    Nulla = new ColorLineTool(Chart1);
    Nulla->setAxis(VolumeAxis);
    Nulla->setValue(0);
    Nulla->setPen(QPen(Qt::black, 2));
    Nulla->setAllowDrag(false);

    for (CursorTool **cursor : {&Curs1, &Curs2}) {
        *cursor = new CursorTool(Chart1);
        (*cursor)->setStyle(CursorStyle::Vertical);
        (*cursor)->setSnap(true);
        (*cursor)->setFollowMouse(true);
        (*cursor)->setActive(false);
        // Each connection holds its own tool pointer, so cursorMoved knows which of the two
        // cursors gave the position.
        connect(*cursor, &CursorTool::changed, this,
                [this, moved = *cursor](double, double, int index) { cursorMoved(moved, index); });
    }
    // Each cursor snaps to its own series. Their point indexes agree because addPoints fills both
    // alike.
    Curs1->setSeries(IntraGraf);
    Curs2->setSeries(IntraForg);

    ArfAnno = new AnnotationTool(Chart1);
    ArfAnno->setActive(false);
    ArfAnno->setPosition(AnnotationPosition::Custom);
    ArfAnno->setColor(ToQColor(0xB3FFFF));
    ArfAnno->setFramePen(QPen(ToQColor(0x7A7A7A)));

    // Hooked in before the series are drawn, so the trades are painted over the previous-close
    // line; the no-data text comes after everything else.
    connect(Chart1, &Chart::beforeDrawSeries, this, [this](QPainter *painter) { drawLastZaro(*painter); });
    connect(Chart1, &Chart::afterDraw, this, [this](QPainter *painter) { drawNoData(*painter); });
    // Without tracking, Qt sends moves only while a button is down, and the cursors would not
    // follow a hovering mouse.
    Chart1->setMouseTracking(true);
    Chart1->installEventFilter(this);
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(Chart1->mapToGlobal(pos)); });
}

void TSmallGrafForm::buildMenus()
{
    AdvMainMenu1 = new QMenuBar(this);
    QMenu *menu = AdvMainMenu1->addMenu(QStringLiteral("Intra grafikon"));
    const MainWindowActions *main = ProgramState::MainActions();
    // Without main window actions the detach and attach items are never made, which is why their
    // pointers are tested wherever they are used.
    if (main) {
        // An item of its own that passes the click on, so it can be enabled or disabled for this
        // window without touching the main window's action. The last item of this menu is the
        // shared action itself.
        Levalaszt1 = menu->addAction(main->Detach->text());
        connect(Levalaszt1, &QAction::triggered, main->Detach, &QAction::trigger);
        // Attaching needs a floating window: the item is enabled only while this one floats.
        Csatlakoztat1 = menu->addAction(main->IntoFrame->text());
        Csatlakoztat1->setEnabled(Host() == FormHost::Floating);
        connect(Csatlakoztat1, &QAction::triggered, main->IntoFrame, &QAction::trigger);
        menu->addAction(main->IntoFrameVedazuv);
    }

    PopupMenu = new QMenu(this);
    // A QActionGroup is exclusive by default: checking one of the two unchecks the other.
    auto *timeAxis = new QActionGroup(this);
    Dinamikus1 = PopupMenu->addAction(QStringLiteral("Dinamikus"), this, [this] { SetDinamikus(true); });
    Statikus1 = PopupMenu->addAction(QStringLiteral("Statikus"), this, [this] { SetDinamikus(false); });
    for (QAction *action : {Dinamikus1, Statikus1}) {
        action->setCheckable(true);
        timeAxis->addAction(action);
    }
    // Checking by code emits toggled, not triggered, so SetDinamikus does not run here. The axis
    // already has the static range from buildChart.
    Statikus1->setChecked(true);
    PopupMenu->addAction(QStringLiteral("Ajánlati könyv"), this, &TSmallGrafForm::Ajnlatiknyv1Click);
    PopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TSmallGrafForm::Ktslistaszrve1Click);
    Forgalomajobbtengelyen1 = PopupMenu->addAction(QStringLiteral("Forgalom a jobb tengelyen"));
    Forgalomajobbtengelyen1->setCheckable(true);
    // Connected to toggled, so a change by code counts like a click. SetRightAxis depends on this.
    connect(Forgalomajobbtengelyen1, &QAction::toggled, this, [this](bool on) { SetRightAxis(on); });
    PopupMenu->addSeparator();
    if (main) {
        PopupMenu->addAction(Levalaszt1);
        PopupMenu->addAction(Csatlakoztat1);
        PopupMenu->addAction(main->IntoFrameVedazuv);
    }
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TSmallGrafForm::Tulajdonsgok1Click);
}

void TSmallGrafForm::SetInstrument(const TInstData &record)
{
    m_inst.Assign(record);
    // Also makes the next read a first build, which drops the former instrument's points.
    m_trades.SetInstrumentId(m_inst.Id);
}

void TSmallGrafForm::DataChanged(int kind)
{
    // The connection is tested here once for all the calls below.
    if (kind != ckIntra || !MarketRefresh::MayRefresh(*this) || !HttpConn)
        return;
    if (HttpConn->NoIntraData()) {
        showNoData();
        return;
    }
    m_noData = false;
    // Taken before any drawing, because the title's percentage, the price range and the caption
    // all depend on it.
    LastZaro.Value = HttpConn->Arfolyam_GetEvzaroValue(m_inst.Id);
    refreshCaption();
    if (m_trades.FirstBuild())
        BuildChart();
    // Runs after a first build too. The list is then consumed up to its end, so this reads only
    // what has arrived since.
    AppendTrades();
}

void TSmallGrafForm::showNoData()
{
    // A new day's first trades are then drawn by a first build.
    m_trades.Restart();
    // Repainting is held back while the series are emptied and the flag is set, and a single
    // redraw follows.
    Chart1->setAutoRepaint(false);
    IntraForg->clear();
    IntraGraf->clear();
    m_noData = true;
    Chart1->setAutoRepaint(true);
    Chart1->invalidate();
}

void TSmallGrafForm::BuildChart()
{
    // A first read of the trade list clears the series and takes every line of the day.
    m_trades.Restart();
    AppendTrades();
    if (IntraGraf->count() > 0 && HttpConn) {
        const int last = IntraGraf->count() - 1;
        // The volume is passed as 0 because this title does not show it. It replaces the one
        // AppendTrades has just set, using the quote board's change text instead of a computed
        // percentage.
        setTitle(SmallGrafText::BuildTitle({IntraGraf->xValue(last), IntraGraf->yValue(last), 0},
                                           HttpConn->Arfolyam_GetValtozas(m_inst.Id)));
    }
    // AppendTrades fitted the axis to the value held until now, so after this refresh the axis and
    // the caption are done again.
    if (HttpConn)
        LastZaro.Value = HttpConn->Arfolyam_GetEvzaroValue(m_inst.Id);
    FitPriceAxis();
    refreshCaption();
    Chart1->invalidate();
}

void TSmallGrafForm::AppendTrades()
{
    // Read before the update brackets open, so the series are locked only while points go in.
    const SmallGrafTrades::Update update = m_trades.Read(m_reader);
    IntraForg->beginUpdate();
    IntraGraf->beginUpdate();
    // On a rebuild the points read cover the whole day again; added to the old ones they would
    // appear twice.
    if (update.Rebuild) {
        IntraForg->clear();
        IntraGraf->clear();
    }
    addPoints(update.Points);
    IntraGraf->endUpdate();
    IntraForg->endUpdate();
    // An instrument without trades keeps the title it had.
    if (IntraGraf->count() > 0) {
        const int last = IntraGraf->count() - 1;
        setTitle(SmallGrafText::Title({IntraGraf->xValue(last), IntraGraf->yValue(last), 0}, LastZaro.Value));
    }
    FitPriceAxis();
    Chart1->invalidate();
}

void TSmallGrafForm::addPoints(const std::vector<TradePoint> &points)
{
    IntraForg->reserve(IntraForg->count() + int(points.size()));
    IntraGraf->reserve(IntraGraf->count() + int(points.size()));
    // Every trade adds one point to each series. cursorMoved reads price and volume by one common
    // index, so the two must never be filled separately.
    for (const TradePoint &point : points) {
        IntraForg->addXY(point.Time, point.Volume);
        IntraGraf->addXY(point.Time, point.Price);
    }
}

void TSmallGrafForm::FitPriceAxis()
{
    ChartAxis *left = Chart1->leftAxis();
    // The lowest and highest price are asked for only when there are points.
    const std::optional<std::pair<double, double>> range =
        IntraGraf->count() > 0 ? FitPriceRange(LastZaro.Value, IntraGraf->minYValue(), IntraGraf->maxYValue())
                               : std::nullopt;
    if (range)
        left->setMinMax(range->first, range->second);
    else
        left->setAutomatic(true);
}

void TSmallGrafForm::refreshCaption()
{
    setWindowTitle(SmallGrafText::Caption(m_inst.Name, LastZaro.Value));
}

void TSmallGrafForm::setTitle(const QString &text)
{
    Chart1->title().text = text;
    Chart1->invalidate();
}

void TSmallGrafForm::drawLastZaro(QPainter &painter)
{
    if (!LastZaro.Visible)
        return;
    const ChartAxis *left = Chart1->leftAxis();
    const ChartAxis *bottom = Chart1->bottomAxis();
    // Moves the line to the middle of a pixel row: 120.7 becomes 120.5, so a thin line is not
    // smeared over two rows.
    const double y = std::floor(left->toPixel(LastZaro.Value)) + 0.5;
    painter.save();
    painter.setPen(QPen(ToQColor(LastZaro.PenColor), LastZaro.PenWidth));
    // A close outside the axis range maps to a place outside the plot, and the clip keeps it from
    // being drawn over labels or title.
    painter.setClipRect(Chart1->plotRect().adjusted(0, 0, 1, 1));
    painter.drawLine(QLineF(bottom->iStartPos(), y, bottom->iEndPos(), y));
    painter.restore();
}

void TSmallGrafForm::drawNoData(QPainter &painter)
{
    if (!m_noData)
        return;
    painter.save();
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    const QRect box =
        painter.fontMetrics().boundingRect(NoDataText).translated(5, 5 + painter.fontMetrics().ascent());
    // Clears the grid lines behind the text with the chart's own background, against which the
    // text colour is chosen.
    painter.fillRect(box, ToQColor(m_color));
    painter.setPen(ToQColor(NoDataTextColor(m_color)));
    painter.drawText(QPoint(5, 5 + painter.fontMetrics().ascent()), NoDataText);
    painter.restore();
}

// ---- Look ----

void TSmallGrafForm::SetArfAxisColor(TColor color)
{
    // Kept apart because ToXML and CopyProp read the colour from here, not from the axes.
    m_arfAxisColor = color;
    const QColor c = ToQColor(color);
    colorAxisLines(Chart1->leftAxis(), c, true);
    colorAxisLines(Chart1->bottomAxis(), c, false);
    colorAxisLines(VolumeAxis, c, false);
    // Works on a copy of the pen, so the zero line keeps its width and only its colour changes.
    QPen nulla = Nulla->pen();
    nulla.setColor(c);
    Nulla->setPen(nulla);
    Chart1->setFramePen(QPen(c));
    Curs1->setPen(QPen(c));
    Curs2->setPen(QPen(c));
}

void TSmallGrafForm::SetForgAxisColor(TColor color)
{
    m_forgAxisColor = color;
    const QColor c = ToQColor(color);
    // The bars and the right axis share one colour, as that axis measures the volume. The custom
    // volume axis follows the price axis colour instead.
    IntraForg->setColor(c);
    colorAxisLines(Chart1->rightAxis(), c, true);
}

void TSmallGrafForm::SetGridColor(TColor color)
{
    // The same three axes are used in the next two setters, so they always agree and the getters
    // can ask the left axis alone.
    for (ChartAxis *axis : {Chart1->leftAxis(), Chart1->bottomAxis(), VolumeAxis})
        axis->look().grid.color = ToQColor(color);
}

void TSmallGrafForm::SetGridWidth(int width)
{
    for (ChartAxis *axis : {Chart1->leftAxis(), Chart1->bottomAxis(), VolumeAxis})
        axis->look().grid.width = width;
}

void TSmallGrafForm::SetGridVisible(bool visible)
{
    for (ChartAxis *axis : {Chart1->leftAxis(), Chart1->bottomAxis(), VolumeAxis})
        axis->look().grid.visible = visible;
}

TColor TSmallGrafForm::GridColor() const
{
    // as_const picks the read-only look(), so asking for a value does not go through the access
    // meant for changes.
    return fromQColor(std::as_const(*Chart1->leftAxis()).look().grid.color);
}

int TSmallGrafForm::GridWidth() const
{
    return std::as_const(*Chart1->leftAxis()).look().grid.width;
}

bool TSmallGrafForm::GridVisible() const
{
    return std::as_const(*Chart1->leftAxis()).look().grid.visible;
}

void TSmallGrafForm::SetChartColor(TColor color)
{
    // Also the background that drawNoData fills and picks its text colour for.
    m_color = color;
    Chart1->setPanelColor(ToQColor(color));
    Chart1->setBackWallColor(ToQColor(color));
}

void TSmallGrafForm::SetArfColor(TColor color)
{
    m_arfColor = color;
    IntraGraf->setColor(ToQColor(color));
}

int TSmallGrafForm::ArfWidth() const
{
    return IntraGraf->lineWidth();
}

void TSmallGrafForm::SetArfWidth(int width)
{
    IntraGraf->setLineWidth(width);
}

void TSmallGrafForm::SetTitleColor(TColor color)
{
    m_titleColor = color;
    Chart1->title().color = ToQColor(color);
    Chart1->invalidate();
}

QString TSmallGrafForm::TitleFontName() const
{
    return std::as_const(*Chart1).title().font.family();
}

void TSmallGrafForm::SetTitleFontName(const QString &name)
{
    Chart1->title().font.setFamily(name);
    Chart1->invalidate();
}

bool TSmallGrafForm::GradientVisible() const
{
    return std::as_const(*Chart1).gradient().visible;
}

void TSmallGrafForm::SetGradientVisible(bool visible)
{
    Chart1->gradient().visible = visible;
    Chart1->invalidate();
}

void TSmallGrafForm::RedrawChart()
{
    Chart1->invalidate();
}

bool TSmallGrafForm::RightAxis() const
{
    return Chart1->rightAxis()->isVisible();
}

void TSmallGrafForm::SetRightAxis(bool on)
{
    // The menu item leads. Called with true while it is unchecked, this checks it; its toggled
    // signal calls back with true, the states now agree, and that inner call does the work. When
    // they agree from the start, the settings are simply applied again.
    if (Forgalomajobbtengelyen1->isChecked() != on) {
        // The menu item's toggle comes back here.
        Forgalomajobbtengelyen1->setChecked(on);
        return;
    }
    VolumeAxis->setVisible(!on);
    Nulla->setActive(!on);
    // The volume series moves between the right axis and its strip; the strip's axis and zero line
    // go with it.
    if (on)
        IntraForg->setVerticalAxis(VerticalAxis::Right);
    else
        IntraForg->setCustomAxis(VolumeAxis);
    Chart1->rightAxis()->setVisible(on);
    // Without the strip the prices take the full height, 100 instead of 75 per cent.
    Chart1->leftAxis()->setEndPosition(on ? 100 : PriceAxisEnd);
    // The volume cursor is shown only with the strip, and only while the price cursor is on.
    Curs2->setActive(!on && Curs1->isActive());
    Chart1->invalidate();
}

bool TSmallGrafForm::Dinamikus() const
{
    return Chart1->bottomAxis()->isAutomatic();
}

void TSmallGrafForm::SetDinamikus(bool on)
{
    (on ? Dinamikus1 : Statikus1)->setChecked(true);
    // Checking the item above does not emit triggered, so this function is not entered again.
    if (on)
        Chart1->bottomAxis()->setAutomatic(true);
    else
        Chart1->bottomAxis()->setMinMax(DayStart, DayEnd);
    Chart1->invalidate();
}

// ---- Mouse ----

bool TSmallGrafForm::inPlot(const QPoint &pos) const
{
    const ChartAxis *bottom = Chart1->bottomAxis();
    const QRect plot = Chart1->plotRect();
    // All four edges count as inside.
    return pos.x() >= bottom->iStartPos() && pos.x() <= bottom->iEndPos() && pos.y() >= plot.top() &&
           pos.y() <= plot.bottom();
}

bool TSmallGrafForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Chart1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Another button clears the flag, so only a left press on the chart can start a drag.
            m_pressed = mouse->button() == Qt::LeftButton;
            m_pressGlobal = mouse->globalPosition().toPoint();
            // Both start points stay fixed for the whole drag. Pressed at (500, 300) with the
            // window at (100, 50), a move to (520, 310) puts it at (120, 60); as global
            // coordinates are used, the window's own movement does not disturb the sum.
            m_pressWindowPos = HostWindow()->pos();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            break;
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The button state is tested as well, in case the release never reached the chart.
            if (m_pressed && (mouse->buttons() & Qt::LeftButton)) {
                // The window is dragged by its chart.
                HostWindow()->move(m_pressWindowPos + mouse->globalPosition().toPoint() - m_pressGlobal);
                // The move ends here, so cursors and annotation stay as they are during a drag.
                return true;
            }
            chartMouseMove(mouse->position().toPoint(), mouse->buttons());
            break;
        }
        default:
            break;
        }
    }
    return TQvForm::eventFilter(watched, event);
}

void TSmallGrafForm::chartMouseMove(const QPoint &pos, Qt::MouseButtons)
{
    // Stored even when nothing switches, because cursorMoved places the annotation by it.
    m_mouse = pos;
    const bool inside = inPlot(pos) && IntraGraf->count() > 0;
    // Acts only on entering or leaving the plot. In between the cursors follow the mouse by
    // themselves and report through cursorMoved.
    if (inside == Curs1->isActive())
        return;
    if (!inside) {
        HideCursors();
        return;
    }
    Curs1->setActive(true);
    ArfAnno->setActive(true);
    // With the volume on the right axis there is no strip for the second cursor.
    Curs2->setActive(!RightAxis());
}

void TSmallGrafForm::cursorMoved(CursorTool *moved, int index)
{
    // The index can be negative or lie past the end of the price series; no point is read then.
    if (index < 0 || IntraGraf->count() == 0 || index >= IntraGraf->count())
        return;
    const double x = moved->xValue();
    // Puts both cursors on the same time, whichever of them moved.
    Curs1->setXValue(x);
    Curs2->setXValue(x);
    const TradePoint point{IntraGraf->xValue(index), IntraGraf->yValue(index), IntraForg->yValue(index)};
    ArfAnno->setText(SmallGrafText::Annotation(point, LastZaro.Value));
    const QSizeF box = ArfAnno->boxSize();
    double left = m_mouse.x();
    // Flips the box to the left of the mouse when it would pass the right edge: at x = 250 in a
    // chart 299 wide, a box of 90 would end at 340 and so starts at 160.
    if (left + box.width() > Chart1->width())
        left -= box.width();
    ArfAnno->setCustomPosition(left, m_mouse.y());
    Chart1->invalidate();
}

void TSmallGrafForm::HideCursors()
{
    Curs1->setActive(false);
    Curs2->setActive(false);
    ArfAnno->setActive(false);
    // The next trade under the cursor then starts from an empty annotation, not from old values.
    ArfAnno->setText(QString());
    Chart1->invalidate();
}

void TSmallGrafForm::HideAllCursors()
{
    // By the charts' own list, not the MDI area's: closing a window can show another while the area's
    // sub-windows are being destroyed.
    for (TSmallGrafForm *chart : liveCharts()) {
        // Floating charts are left alone; they clear their own cursors in leaveEvent.
        if (chart->Host() == FormHost::Mdi)
            chart->HideCursors();
    }
}

void TSmallGrafForm::enterEvent(QEnterEvent *event)
{
    TQvForm::enterEvent(event);
    // Clears what is still shown on the other charts in the frame when the mouse comes straight
    // from one of them.
    HideAllCursors();
}

void TSmallGrafForm::leaveEvent(QEvent *event)
{
    TQvForm::leaveEvent(event);
    HideCursors();
}

// ---- Menus ----

void TSmallGrafForm::Ajnlatiknyv1Click()
{
    // Without a document of its own the click does nothing.
    if (TQuorvelDoc *doc = MarketRefresh::OwnDocument(*this))
        doc->OpenOfferBook(m_inst);
}

void TSmallGrafForm::Ktslistaszrve1Click()
{
    TQuorvelDoc *doc = MarketRefresh::OwnDocument(*this);
    if (!doc)
        return;
    // The trade list window takes a list of instruments, so the filter is a list with this single
    // one.
    TInstrumentList one;
    one.Add(m_inst);
    doc->OpenFilteredTradeList(one);
}

void TSmallGrafForm::Tulajdonsgok1Click()
{
    // Made anew for each call, so its controls show the chart's present values. It is gone when
    // ShowFor returns.
    TSetSGrafForm dialog(this);
    TSetSGrafForm::ShowFor(this, dialog);
}

void TSmallGrafForm::EnableDockMenuItems(bool enabled)
{
    // The two items are opposites: enabled means that the window can be detached, and then it
    // cannot be attached.
    if (Levalaszt1)
        Levalaszt1->setEnabled(enabled);
    if (Csatlakoztat1)
        Csatlakoztat1->setEnabled(!enabled);
}

// ---- Settings and workbook ----

void TSmallGrafForm::LoadSettings(int)
{
    // Runs through the public setters, so members and chart objects are set together. Without a
    // settings file each value falls back to its default.
    SetChartColor(iniColor(QStringLiteral("Color"), DefaultColor));
    SetForgAxisColor(iniColor(QStringLiteral("VolumeColor"), DefaultVolumeColor));
    SetArfAxisColor(iniColor(QStringLiteral("AxisColor"), DefaultAxisColor));
    SetGridColor(iniColor(QStringLiteral("GridColor"), DefaultGridColor));
    SetGridWidth(iniInt(QStringLiteral("GridWidth"), 1));
    SetGridVisible(iniBool(QStringLiteral("GridVisible"), true));
    SetArfColor(iniColor(QStringLiteral("ArfColor"), DefaultArfColor));
    SetArfWidth(iniInt(QStringLiteral("ArfWidth"), 1));
    SetTitleColor(iniColor(QStringLiteral("TitleColor"), DefaultTitleColor));
    SetTitleFontName(GlobalIni
                         ? GlobalIni->readString(section(), QStringLiteral("TitleFontName"), DefaultTitleFont)
                         : DefaultTitleFont);
    LastZaro.LoadFromIni();
    Chart1->invalidate();
}

void TSmallGrafForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    // The base comes first, because the chart's element is hung under FormNode().
    TQvForm::ToXML(doc, parent, index);
    XmlNode element = FormNode().appendChild(QStringLiteral("SmallGraf"));
    SetAttrInt(element, QStringLiteral("RvNev"), m_inst.Id);
    // Colours with a member are saved from it; grid, widths and font are read back from the chart
    // objects.
    SetAttrInt(element, QStringLiteral("Color"), int(m_color));
    SetAttrInt(element, QStringLiteral("GridColor"), int(GridColor()));
    SetAttrInt(element, QStringLiteral("IntraGrafColor"), int(m_arfColor));
    SetAttrInt(element, QStringLiteral("IntraForgColor"), int(m_forgAxisColor));
    SetAttrInt(element, QStringLiteral("GridWidth"), GridWidth());
    SetAttrBool(element, QStringLiteral("GridVisible"), GridVisible());
    SetAttrInt(element, QStringLiteral("IntraGrafWidth"), ArfWidth());
    SetAttrInt(element, QStringLiteral("ArfAxisColor"), int(m_arfAxisColor));
    SetAttrInt(element, QStringLiteral("TitleColor"), int(m_titleColor));
    SetAttrStr(element, QStringLiteral("TitleFont"), TitleFontName());
    SetAttrBool(element, QStringLiteral("RightAxis"), RightAxis());
    SetAttrBool(element, QStringLiteral("Dinamikus"), Dinamikus());
    // Written as a child of the chart's element; FromXML expects it as the first child there.
    LastZaro.ToXML(element);
}

void TSmallGrafForm::FromXML(const XmlNode &node, int dayShift)
{
    TQvForm::FromXML(node, dayShift);
    const QList<XmlNode> children = node.childElements();
    // Only the first child is looked at. Without children an empty node takes its place, and the
    // reads below go on with their defaults.
    const XmlNode element = children.isEmpty() ? XmlNode() : children.first();
    const InstrumentsById &table = ProgramState::Instruments();
    const int id = InstrumentIdOfPiece(GetAttrStr(element, QStringLiteral("RvNev"), QString()), table);
    // The saved text is resolved to an id against the current instrument table and then to a
    // record, so the name comes from the table and not from the workbook.
    SetInstrument(CheckedInstrument(id, table));
    setWindowTitle(m_inst.Name);
    SetProgressMessage(QStringLiteral("Intraday grafikon létrehozása: ") + m_inst.Name);

    SetChartColor(TColor(GetAttrInt(element, QStringLiteral("Color"), int(DefaultColor))));
    SetGridColor(TColor(GetAttrInt(element, QStringLiteral("GridColor"), int(DefaultGridColor))));
    SetGridWidth(GetAttrInt(element, QStringLiteral("GridWidth"), 1));
    SetGridVisible(GetAttrBool(element, QStringLiteral("GridVisible"), true));
    SetArfColor(TColor(GetAttrInt(element, QStringLiteral("IntraGrafColor"), int(DefaultArfColor))));
    SetForgAxisColor(TColor(GetAttrInt(element, QStringLiteral("IntraForgColor"), int(DefaultVolumeColor))));
    SetArfWidth(GetAttrInt(element, QStringLiteral("IntraGrafWidth"), 1));
    SetArfAxisColor(TColor(GetAttrInt(element, QStringLiteral("ArfAxisColor"), int(DefaultAxisColor))));
    SetTitleColor(TColor(GetAttrInt(element, QStringLiteral("TitleColor"), int(DefaultTitleColor))));
    SetTitleFontName(GetAttrStr(element, QStringLiteral("TitleFont"), DefaultTitleFont));
    // Goes through the menu item, so its check mark matches the loaded state.
    SetRightAxis(GetAttrBool(element, QStringLiteral("RightAxis"), false));
    SetDinamikus(GetAttrBool(element, QStringLiteral("Dinamikus"), false));
    SetGradientVisible(GetAttrBool(element, QStringLiteral("GradientVisible"), false));
    const QList<XmlNode> lastZaro = element ? element.childElements() : QList<XmlNode>();
    LastZaro.FromXML(lastZaro.isEmpty() ? XmlNode() : lastZaro.first());
    Chart1->invalidate();
    // SetInstrument has asked for a first build, so the chart is filled now instead of at the next
    // notice, provided a refresh is allowed.
    DataChanged(ckIntra);
}

void TSmallGrafForm::CopyProp(TQvForm *source)
{
    TQvForm::CopyProp(source);
    // A form of another kind gives null, and only the base's part is copied.
    const auto *other = qobject_cast<TSmallGrafForm *>(source);
    if (!other)
        return;
    LastZaro.Assign(other->LastZaro);
    // Trades are not copied: the new instrument id makes the DataChanged call at the end read them
    // again.
    SetInstrument(other->m_inst);
    SetChartColor(other->m_color);
    SetGridColor(other->GridColor());
    SetGridWidth(other->GridWidth());
    SetGridVisible(other->GridVisible());
    SetArfColor(other->m_arfColor);
    SetForgAxisColor(other->m_forgAxisColor);
    SetArfWidth(other->ArfWidth());
    SetArfAxisColor(other->m_arfAxisColor);
    SetTitleColor(other->m_titleColor);
    SetTitleFontName(other->TitleFontName());
    SetRightAxis(other->RightAxis());
    SetDinamikus(other->Dinamikus());
    Chart1->invalidate();
    DataChanged(ckIntra);
}
