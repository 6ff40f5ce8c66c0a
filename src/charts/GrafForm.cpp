/*
 * Builds the chart window: menus and a toolbar around a TQuorvelView, which holds the charts, the
 * instrument and the history. Commands run from an action or combo box to a handler here and on to
 * m_view; changes come back through signals joined in connectView, and controls that only have to
 * show a value are set with their signals blocked. History steps, dropped charts and workbooks all
 * come in through ReadView as XML. Loading can wait long enough for the window to be destroyed, so
 * several paths test a QPointer before using members again.
 */
#include "charts/GrafForm.h"

#include "chartengine/ChartAxis.h"
#include "charts/ChartPropForm.h"
#include "charts/ChartTitleText.h"
#include "charts/DrawTypePicture.h"
#include "charts/HistoryForm.h"
#include "charts/HistoryList.h"
#include "charts/IndPropForm.h"
#include "charts/PreviewForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/QvCursorTool.h"
#include "core/CustomHistItem.h"
#include "core/DialogForm.h"
#include "core/DrawToolHistoryList.h"
#include "core/InstrumentPages.h"
#include "core/ProgramState.h"
#include "core/QuorvelLogo.h"
#include "documents/FormHighlight.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvOfficeMDITabSet.h"
#include "drawing/DrawTool.h"
#include "drawing/PropFormFactory.h"
#include "platform/DayNumber.h"
#include "platform/ScreenFit.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The main window's drawing buttons follow the active chart window; without a main window there are none.
void ShowMainDrawButtons(bool visible)
{
    const MainWindowActions *main = ProgramState::MainActions();
    if (main && main->ShowDrawButtons)
        main->ShowDrawButtons(visible);
}

// Days before the reference date of the time span items "1 nap" to "2 év"; the last item is "Mind".
constexpr std::array<int, 7> TimeLagSpans = {0, 7, 30, 91, 183, 365, 730};
const QString NoInstrumentMessage = QStringLiteral("Nincs kiválasztva instrumentum");

// Drawing menu position -> draw type code.
constexpr std::array<quint8, 15> DrawTypes = {0, 1, 4, 3, 2, 14, 11, 12, 6, 9, 18, 8, 10, 7, 13};

// Days before the end date that a period's start date lies.
int periodSpanDays(int period)
{
    // The period is the index in the period box. 0 to 4, up to 15 minutes, give 5 days, as does -1
    // for no selection; 30 and 60 minutes give 30.
    if (period <= 4)
        return 5;
    if (period <= 6)
        return 30;
    // Daily (7) reads entry 0, 183 days; weekly reads 730 and monthly 1825. The min keeps a larger
    // code on the last entry.
    constexpr std::array<int, 3> longSpans = {183, 730, 1825};
    return longSpans[size_t(std::min(period, 9) - 7)];
}

QDate dateOfDay(int day)
{
    return DayNumber::toDateTime(day).date();
}

int dayOfDate(const QDate &date)
{
    return int(DayNumber::fromDate(date));
}

// A 16-pixel picture drawn by painter: our own toolbar pictures.
QIcon drawnIcon(const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(pixmap);
}

QIcon cursorIcon(int mode)
{
    return drawnIcon([mode](QPainter &p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        // Mode 0 is a crossed circle for no cursor, 1 a vertical line, and 2 adds the horizontal
        // line of the crosshair.
        if (mode == 0) {
            p.drawEllipse(QRectF(3, 3, 10, 10));
            p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
            return;
        }
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
        if (mode == 2)
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
    });
}

QIcon seriesIcon(int type)
{
    return drawnIcon([type](QPainter &p) {
        p.setPen(QPen(QColor(0, 60, 160), 1.4));
        if (type == 0) {
            p.drawPolyline(QPolygonF({QPointF(1, 12), QPointF(5, 7), QPointF(9, 10), QPointF(15, 3)}));
            return;
        }
        // Type 1 draws white candles and type 2 green ones, both with a red one in the middle.
        // Type 3 replaces the bodies with open and close ticks.
        const QColor up = type == 2 ? QColor(0, 150, 0) : Qt::white;
        for (int i = 0; i < 3; ++i) {
            const qreal x = 2.5 + i * 5;
            p.setPen(QColor(20, 20, 20));
            p.drawLine(QPointF(x, 2 + i), QPointF(x, 14 - i));
            if (type == 3) {
                p.drawLine(QPointF(x - 2, 6), QPointF(x, 6));
                p.drawLine(QPointF(x, 10), QPointF(x + 2, 10));
            } else {
                p.setBrush(i == 1 ? QColor(200, 30, 30) : up);
                p.drawRect(QRectF(x - 1.5, 5 + i, 3, 5));
            }
        }
    });
}

// A framed picture with a hill: saving the chart as an image.
QIcon imageIcon()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QColor(40, 40, 40));
        p.setBrush(QColor(200, 230, 255));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        p.drawPolygon(
            QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(14, 6), QPointF(14, 13)}));
    });
}

// A printer; with a magnifier for the print preview.
QIcon printIcon(bool preview)
{
    return drawnIcon([preview](QPainter &p) {
        p.setPen(QColor(40, 40, 40));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        if (!preview)
            return;
        p.setPen(QPen(QColor(0, 60, 160), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8, 7, 5, 5));
        p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14));
    });
}

// The picture of a sub-chart's close button: a white cross.
QIcon closeImage()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

// Holds a widget's painting while it lives; the widget may be gone by then (a download waits inside).
class PaintingHold
{
public:
    // Used as a local variable, so painting comes back on every way out of the function.
    explicit PaintingHold(QWidget *widget) : m_widget(widget) { widget->setUpdatesEnabled(false); }
    ~PaintingHold()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    PaintingHold(const PaintingHold &) = delete;
    PaintingHold &operator=(const PaintingHold &) = delete;

private:
    QPointer<QWidget> m_widget;
};

QComboBox *comboOf(const QStringList &items, int selected, const QString &hint)
{
    auto *combo = new QComboBox;
    combo->addItems(items);
    // Selected before the caller connects to the combo box, so building the toolbar runs no change
    // handler while other controls or m_view do not exist yet.
    combo->setCurrentIndex(selected);
    combo->setToolTip(hint);
    return combo;
}

// A command with a drop-down takes the enabled state of its menu: the menu hands its own state to the
// action whenever it changes, as it does when the window is enabled again after a download.
void enableCommand(QAction *action, bool enabled)
{
    if (QMenu *menu = action->menu())
        menu->setEnabled(enabled);
    else
        action->setEnabled(enabled);
}

} // namespace

void TGrafForm::Register()
{
    // Makes this form the one the tab set creates for ftGraf. The flag for a form read from a file
    // arrives in the constructor as restoring; the instrument is not passed on.
    TQvOfficeMDITabSet::RegisterInstForm(
        ftGraf, [](int formType, const TInstData &, bool fromFile, QMdiArea *panel, bool isVedazuv) {
            return new TGrafForm(fromFile, formType, panel, isVedazuv);
        });
    TDrawTool::RegisterPopupFactory(OpenDrawPropForm);
}

TGrafForm::TGrafForm(bool restoring, int formType, QMdiArea *parentPanel, bool isVedazuv)
    : TQvForm(formType, parentPanel, isVedazuv), m_restoring(restoring),
      m_logo(QuorvelLogo::Picture().toImage()), m_closeImage(closeImage())
{
    setWindowTitle(QStringLiteral("Grafikon"));
    // The menus come first because the toolbar puts their actions and menus on its buttons. The
    // toolbar in turn creates the action ShowDrawSelector works on and the date fields filled
    // below.
    createMenus();
    createToolBar();
    // In a sheet the main window's drawing buttons pick the tools.
    ShowDrawSelector(Host() == FormHost::Floating);
    const int refDay = TQuorvelView::ReferenceDay();
    // Setting the dates also runs showTimeLag: with both set, the span is 183 days and the
    // selector stands on its fifth item, \"6 hó\".
    StartDatePick->setDate(dateOfDay(refDay - 183));
    EndDatePick->setDate(dateOfDay(refDay));
    m_view = std::make_unique<TQuorvelView>(this, refDay - 183, refDay, restoring);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(AdvMainMenu1);
    layout->addWidget(AdvToolBar1);
    layout->addWidget(m_view->ChartContainer(), 1);
    // Needs both sides in place: it joins the view's signals to toolbar buttons and gives the
    // chart its pop-up menu.
    connectView();
    SetCloseButtonImages();
    setAcceptDrops(true);
    m_view->MainChart()->setFocus();
}

TGrafForm::~TGrafForm()
{
    // Destroys the view while the form's other members and its toolbar still exist, so signals
    // sent during the teardown still find them.
    m_view.reset();
}

// Buttons go on the toolbar as actions, not as widgets: a narrow window's toolbar lists the actions that no
// longer fit under its ">>" button, where a widget could not follow.
QToolButton *TGrafForm::toolButton(QAction *action, QMenu *menu, QToolButton::ToolButtonPopupMode popup)
{
    if (menu)
        action->setMenu(menu);
    AdvToolBar1->addAction(action);
    // For a plain action the toolbar makes a QToolButton whose default action is that action.
    // Other methods rely on this when they reach the action through defaultAction().
    auto *button = qobject_cast<QToolButton *>(AdvToolBar1->widgetForAction(action));
    button->setPopupMode(popup);
    return button;
}

QToolButton *TGrafForm::toolButton(const QString &hint, const QIcon &icon, QMenu *menu,
                                   QToolButton::ToolButtonPopupMode popup)
{
    return toolButton(new QAction(icon, hint, this), menu, popup);
}

void TGrafForm::createMenus()
{
    // These actions are shared: the same object stands in the menu bar, the chart's pop-up menu
    // and the toolbar, so one state and one handler serve all places.
    SaveImage = new QAction(imageIcon(), QStringLiteral("Mentés képként"), this);
    Print = new QAction(printIcon(false), QStringLiteral("Nyomtat..."), this);
    PrintImage = new QAction(printIcon(true), QStringLiteral("Nyomtatási kép"), this);
    connect(SaveImage, &QAction::triggered, this, &TGrafForm::SaveImageExecute);
    connect(Print, &QAction::triggered, this, &TGrafForm::PrintExecute);
    connect(PrintImage, &QAction::triggered, this, &TGrafForm::PrintImageExecute);
    HistListSort = new QAction(QStringLiteral("Előzmények rendezése"), this);
    Log = new QAction(QStringLiteral("Log skála"), this);
    connect(HistListSort, &QAction::triggered, this, &TGrafForm::HistListSortExecute);
    connect(Log, &QAction::triggered, this, &TGrafForm::LogExecute);

    AdvMainMenu1 = new QMenuBar(this);
    Fjl1 = AdvMainMenu1->addMenu(QStringLiteral("Grafikon"));
    Fjl1->addActions({SaveImage, Print, PrintImage});
    Fjl1->addSeparator();
    Fjl1->addAction(HistListSort);
    Fjl1->addSeparator();
    // Without a main window the two docking items are not created, which is why
    // EnableDockMenuItems tests them. Each triggers the main window's own action instead of
    // repeating its work.
    if (const MainWindowActions *main = ProgramState::MainActions()) {
        Levlaszt1 = Fjl1->addAction(main->Detach->text());
        connect(Levlaszt1, &QAction::triggered, main->Detach, &QAction::trigger);
        // Attaching needs a floating window: the item is enabled only while this one floats.
        Csatlakoztat1 = Fjl1->addAction(main->IntoFrame->text());
        Csatlakoztat1->setEnabled(false);
        connect(Csatlakoztat1, &QAction::triggered, main->IntoFrame, &QAction::trigger);
    }

    GraphPopupMenu = new QMenu(this);
    MenuItem1 =
        GraphPopupMenu->addAction(QStringLiteral("IntraDay Grafikon"), this, &TGrafForm::MenuItem1Click);
    Ajnlatiknyv1 =
        GraphPopupMenu->addAction(QStringLiteral("Ajánlati könyv"), this, &TGrafForm::Ajnlatiknyv1Click);
    Ktslistaszrve1 =
        GraphPopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TGrafForm::Ktslistaszrve1Click);
    GraphPopupMenu->addSeparator();
    GraphPopupMenu->addActions({SaveImage, PrintImage, Print});
    GraphPopupMenu->addSeparator();
    GraphPopupMenu->addAction(HistListSort);
    InfoPanel1 = GraphPopupMenu->addAction(QStringLiteral("Info Panel"), this, &TGrafForm::InfoPanel1Click);
    InfoPanel1->setCheckable(true);
    GraphPopupMenu->addSeparator();
    Bellts1 = GraphPopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TGrafForm::Bellts1Click);
    connect(GraphPopupMenu, &QMenu::aboutToShow, this, &TGrafForm::GraphPopupMenuPopup);

    SeriesTypeMenu = new QMenu(this);
    const QStringList seriesItems = {QStringLiteral("Vonal"), QStringLiteral("Gyetya"),
                                     QStringLiteral("Haladó Gyertya"), QStringLiteral("Bar Chart")};
    // The item's position is the series type code: it selects the icon and is stored as SeriesType
    // by Vonal1Click. Reordering the items would change the meaning of saved charts.
    for (int i = 0; i < seriesItems.size(); ++i)
        SeriesTypeMenu->addAction(seriesIcon(i), seriesItems[i], this, [this, i] { Vonal1Click(i); });

    DrawTypeMenu = new QMenu(this);
    const QStringList drawItems = {QStringLiteral("Rajz ki"),
                                   QStringLiteral("Vonal"),
                                   QStringLiteral("Vízszintes Párhuzamos"),
                                   QStringLiteral("Vízszintes Vonal"),
                                   QStringLiteral("Függőleges Vonal"),
                                   QStringLiteral("Háromszög"),
                                   QStringLiteral("Téglalap"),
                                   QStringLiteral("Ellipszis"),
                                   QStringLiteral("Fibonacci"),
                                   QStringLiteral("Fibonacci Körök"),
                                   QStringLiteral("Fibonacci Extension"),
                                   QStringLiteral("Fibonacci Legyező"),
                                   QStringLiteral("Fibonacci Időzónák"),
                                   QStringLiteral("Függőleges Fibonacci"),
                                   QStringLiteral("Szöveg")};
    // The position indexes the names here, the pictures and the DrawTypes table, so the three must
    // keep the same order. The delete item after the loop has the last picture and no entry in
    // DrawTypes.
    for (int i = 0; i < drawItems.size(); ++i)
        DrawTypeMenu->addAction(DrawTypePicture(i), drawItems[i], this, [this, i] { Rajzki1Click(i); });
    DrawTypeMenu->addAction(DrawTypePicture(DrawTypePictureCount - 1), QStringLiteral("Mindet törli"), this,
                            &TGrafForm::Mindettrli1Click);

    PrevMenu = new QMenu(this);
    NextMenu = new QMenu(this);
    // The history menus stay empty until opened and are filled anew each time, so they need no
    // update when the lists change.
    connect(PrevMenu, &QMenu::aboutToShow, this, &TGrafForm::PrevMenuPopup);
    connect(NextMenu, &QMenu::aboutToShow, this, &TGrafForm::NextMenuPopup);
}

void TGrafForm::createToolBar()
{
    AdvToolBar1 = new QToolBar(this);
    AdvToolBar1->setIconSize(QSize(16, 16));
    const QStyle *look = style();
    RefreshButton = toolButton(QStringLiteral("Frissít"), look->standardIcon(QStyle::SP_BrowserReload));
    connect(RefreshButton->defaultAction(), &QAction::triggered, this, &TGrafForm::RefreshButtonClick);

    PeriodComboBox = comboOf({QStringLiteral("Mind"), QStringLiteral("1 perc"), QStringLiteral("5 perc"),
                              QStringLiteral("10 perc"), QStringLiteral("15 perc"), QStringLiteral("30 perc"),
                              QStringLiteral("60 perc"), QStringLiteral("Napi"), QStringLiteral("Heti"),
                              QStringLiteral("Havi")},
                             7, {});
    connect(PeriodComboBox, &QComboBox::currentIndexChanged, this, &TGrafForm::PeriodComboBoxChange);
    AdvToolBar1->addWidget(PeriodComboBox);

    // Loops over the addresses of the members because the widgets are created here. The event
    // filter lets Enter in either field reload the chart.
    for (QDateEdit **pick : {&StartDatePick, &EndDatePick}) {
        *pick = new QDateEdit;
        (*pick)->setCalendarPopup(true);
        (*pick)->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        (*pick)->setMinimumDate(QDate(1899, 12, 30));
        (*pick)->installEventFilter(this);
        AdvToolBar1->addWidget(*pick);
    }

    TimeLagCombo = comboOf({QStringLiteral("1 nap"), QStringLiteral("1 hét"), QStringLiteral("1 hó"),
                            QStringLiteral("3 hó"), QStringLiteral("6 hó"), QStringLiteral("1 év"),
                            QStringLiteral("2 év"), QStringLiteral("Mind")},
                           4, QStringLiteral("Idotáv"));
    connect(TimeLagCombo, &QComboBox::currentIndexChanged, this, &TGrafForm::TimeLagComboChange);
    // Any change of a date, typed or set by code, brings the span selector into line.
    for (QDateEdit *pick : {StartDatePick, EndDatePick})
        connect(pick, &QDateEdit::dateChanged, this, &TGrafForm::showTimeLag);
    AdvToolBar1->addWidget(TimeLagCombo);

    AdatDbCombo =
        comboOf({QStringLiteral("Mind"), QStringLiteral("5"), QStringLiteral("15"), QStringLiteral("30"),
                 QStringLiteral("60"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                 QStringLiteral("500")},
                0, QStringLiteral("Itt beállíthatja, hogy a grafikonon mennyi adat legyen látható."));
    connect(AdatDbCombo, &QComboBox::currentIndexChanged, this, &TGrafForm::AdatDbComboChange);
    AdvToolBar1->addWidget(AdatDbCombo);
    AdvToolBar1->addSeparator();

    SeriesSelectorButton = toolButton(QStringLiteral("Grafikon Típus"), seriesIcon(1), SeriesTypeMenu,
                                      QToolButton::InstantPopup);
    addDrawButtons();
    AdvToolBar1->addSeparator();

    // An action group is exclusive by default, so checking one cursor button releases the others;
    // SetCursorButton depends on that.
    auto *cursors = new QActionGroup(this);
    const QStringList cursorHints = {QStringLiteral("Kurzor ki"), QStringLiteral("Függőleges kurzor"),
                                     QStringLiteral("Kereszt kurzor")};
    QToolButton **cursorButtons[] = {&NoCursButton, &VertCursButton, &CrossCursButton};
    for (int mode = 0; mode < 3; ++mode) {
        auto *action = new QAction(cursorIcon(mode), cursorHints[mode], cursors);
        action->setCheckable(true);
        // triggered comes from a user's click and not from setChecked, so SetCursorButton can
        // update the buttons without setting the cursor again.
        connect(action, &QAction::triggered, this, [this, mode] { m_view->SetCursorMode(mode); });
        *cursorButtons[mode] = toolButton(action);
    }

    Log->setCheckable(true);
    LogButton = toolButton(Log);
    IndPropButton = toolButton(QStringLiteral("Indikátorok"), {});
    connect(IndPropButton->defaultAction(), &QAction::triggered, this, &TGrafForm::IndPropButtonDropDown);
    SaveImageButton = toolButton(SaveImage);
    PrintButton = toolButton(Print);
    AdvGlowButton1 = toolButton(PrintImage);
    addHistoryButtons();
}

void TGrafForm::addDrawButtons()
{
    DrawSelectorButton = toolButton(QStringLiteral("Rajzeszközök"), DrawTypePicture(0), DrawTypeMenu,
                                    QToolButton::InstantPopup);
    // Kept because the action carries both the icon of the chosen tool and the visibility of the
    // button.
    m_drawSelectorAction = DrawSelectorButton->defaultAction();
    const QStyle *look = style();
    PrevDrawButton = toolButton(QStringLiteral("Visszavon"), look->standardIcon(QStyle::SP_ArrowLeft));
    NextDrawButton = toolButton(QStringLiteral("Újra"), look->standardIcon(QStyle::SP_ArrowRight));
    // Undo and redo start disabled; the lists' OnNotEmpty signals, joined in connectView, enable
    // them.
    for (QToolButton *button : {PrevDrawButton, NextDrawButton})
        enableCommand(button->defaultAction(), false);
    connect(PrevDrawButton->defaultAction(), &QAction::triggered, this, &TGrafForm::PrevDrawButtonClick);
    connect(NextDrawButton->defaultAction(), &QAction::triggered, this, &TGrafForm::NextDrawButtonClick);
}

void TGrafForm::addHistoryButtons()
{
    const QStyle *look = style();
    PrevButton = toolButton(QStringLiteral("Vissza"), look->standardIcon(QStyle::SP_ArrowBack), PrevMenu,
                            QToolButton::MenuButtonPopup);
    NextButton = toolButton(QStringLiteral("Előre"), look->standardIcon(QStyle::SP_ArrowForward), NextMenu,
                            QToolButton::MenuButtonPopup);
    for (QToolButton *button : {PrevButton, NextButton})
        enableCommand(button->defaultAction(), false);
    connect(PrevButton->defaultAction(), &QAction::triggered, this, &TGrafForm::PrevButtonClick);
    connect(NextButton->defaultAction(), &QAction::triggered, this, &TGrafForm::NextButtonClick);
    if (const MainWindowActions *main = ProgramState::MainActions())
        AdvGlowButton2 = toolButton(main->PrevSize);
}

void TGrafForm::connectView()
{
    TQvChartContainer *container = m_view->ChartContainer();
    TQvChart *chart = m_view->MainChart();
    connect(chart, &TQvChart::OnDragDrop, this, &TGrafForm::ChartDragDrop);
    chart->SetLogo(m_logo);
    chart->SetGraphPopUpMenu(GraphPopupMenu);
    // When the container reports the end of drawing, the selector returns to the picture of item
    // 0, drawing off.
    connect(container, &TQvChartContainer::OnDrawOut, this,
            [this] { m_drawSelectorAction->setIcon(DrawTypeMenu->actions().value(0)->icon()); });
    connect(container, &TQvChartContainer::CaptionChanged, this, &QWidget::setWindowTitle);
    connect(container, &TQvChartContainer::IndicatorFileError, this,
            [](const QString &message) { ShowDialog(message, dtError, mbOK); });
    connect(container, &TQvChartContainer::DataCountShown, this, [this](int index) {
        // The container has already settled the count; without the blocker, AdatDbComboChange
        // would send it back to the view.
        const QSignalBlocker quiet(AdatDbCombo);
        AdatDbCombo->setCurrentIndex(index);
    });

    // A generic lambda, because the view history and the drawing history use different list
    // classes with signals of the same names. The action is the context object, so the connections
    // end with it.
    const auto follow = [](auto *list, QToolButton *button) {
        using List = std::remove_pointer_t<decltype(list)>;
        QAction *action = button->defaultAction();
        connect(list, &List::OnEmpty, action, [action] { enableCommand(action, false); });
        connect(list, &List::OnNotEmpty, action, [action] { enableCommand(action, true); });
    };
    follow(m_view->HistoryList()->PrevList(), PrevButton);
    follow(m_view->HistoryList()->NextList(), NextButton);
    follow(container->DrawToolHistList()->UndoList(), PrevDrawButton);
    follow(container->DrawToolHistList()->RedoList(), NextDrawButton);

    // The cursor buttons follow the cursor however it changes: a click, a workbook read, a copied chart.
    const auto showCursor = [this](TQvCursorTool *tool) {
        SetCursorButton(!tool->isActive() ? 0 : tool->style() == CursorStyle::Both ? 2 : 1);
    };
    connect(chart->CursorTool(), &TQvCursorTool::OnActivate, this, showCursor);
    connect(chart->CursorTool(), &TQvCursorTool::OnDeactivate, this, showCursor);
}

void TGrafForm::SetPeriodChoice(int period)
{
    // Unblocked, the change would run PeriodComboBoxChange and overwrite the start date with the
    // period's default span.
    const QSignalBlocker quiet(PeriodComboBox);
    PeriodComboBox->setCurrentIndex(period);
}

void TGrafForm::ShowDates(int startDay, int endDay)
{
    // Not blocked on purpose of the selector: each changed date runs showTimeLag, which then names
    // the new span.
    StartDatePick->setDate(dateOfDay(startDay));
    EndDatePick->setDate(dateOfDay(endDay));
}

void TGrafForm::EnableDateControls(bool enabled)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{StartDatePick, EndDatePick, TimeLagCombo, PeriodComboBox})
        control->setEnabled(enabled);
}

void TGrafForm::SetCursorButton(int mode)
{
    QToolButton *buttons[] = {NoCursButton, VertCursButton, CrossCursButton};
    // Any other mode leaves the buttons as they are.
    if (mode >= 0 && mode <= 2)
        buttons[mode]->defaultAction()->setChecked(true);
}

void TGrafForm::SetCloseButtonImage(TIndChart *chart)
{
    chart->CloseButton()->setIcon(m_closeImage);
}

void TGrafForm::SetCloseButtonImages()
{
    // Sub-charts are created anew when a view is read or copied, so this runs again after those
    // steps.
    TQvChartContainer *container = m_view->ChartContainer();
    for (int i = 0; i < container->SubChartCount(); ++i)
        SetCloseButtonImage(container->GetIndChart(i));
}

void TGrafForm::RefreshButtonClick()
{
    // A view with a file name reloads without an instrument. Otherwise hasNamedInstrument decides,
    // and shows the warning itself when there is none.
    if (m_view->FileName().isEmpty() && !hasNamedInstrument())
        return;
    m_view->Reload(dayOfDate(StartDatePick->date()), dayOfDate(EndDatePick->date()));
}

bool TGrafForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool datePick = watched == StartDatePick || watched == EndDatePick;
    if (datePick && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so the date field does not handle Enter as well.
            RefreshButtonClick();
            return true;
        }
    }
    return TQvForm::eventFilter(watched, event);
}

void TGrafForm::PeriodComboBoxChange(int index)
{
    // Moves only the start date and loads nothing; the new period and dates take effect with the
    // refresh button or Enter.
    StartDatePick->setDate(EndDatePick->date().addDays(-periodSpanDays(index)));
}

void TGrafForm::TimeLagComboChange(int index)
{
    const int refDay = TQuorvelView::ReferenceDay();
    // Each setDate can run showTimeLag, and between the two calls the selector may briefly match
    // no item. index is a copy, so that does not disturb the choice, and the second date brings
    // the selector back to it.
    EndDatePick->setDate(dateOfDay(refDay));
    // "Mind" asks for the whole history.
    StartDatePick->setDate(index >= 0 && index < int(TimeLagSpans.size())
                               ? dateOfDay(refDay - TimeLagSpans[size_t(index)])
                               : dateOfDay(1));
}

// The time span selector names the span the date fields show, and nothing when no item fits it.
void TGrafForm::showTimeLag()
{
    const int start = dayOfDate(StartDatePick->date());
    const int span = dayOfDate(EndDatePick->date()) - start;
    // A span of 30 days finds item 2, \"1 hó\"; 31 days finds nothing and gives -1, which clears
    // the selection. A start at day 1 or earlier gives 7, the item after the table, \"Mind\".
    const auto found = std::find(TimeLagSpans.begin(), TimeLagSpans.end(), span);
    const int index = start <= 1                    ? int(TimeLagSpans.size())
                      : found != TimeLagSpans.end() ? int(found - TimeLagSpans.begin())
                                                    : -1;
    // Unblocked, the selection would run TimeLagComboChange, which moves the end date to the
    // reference day and so would undo a date the user typed.
    const QSignalBlocker quiet(TimeLagCombo);
    TimeLagCombo->setCurrentIndex(index);
}

void TGrafForm::AdatDbComboChange(int index)
{
    // With no series there are no bars to limit, so the choice is not passed on.
    if (m_view->MainChart()->seriesCount() > 0)
        m_view->SetDataCount(index);
}

void TGrafForm::Vonal1Click(int position)
{
    ShowSeriesType(position);
    // The type is kept in the view's record, which Redraw then works from; the icon alone would
    // not change the chart.
    m_view->Reszveny().SeriesType = position;
    m_view->Redraw();
}

void TGrafForm::ShowSeriesType(int position)
{
    // value() returns null for a position outside the menu, and the icon then stays.
    if (const QAction *item = SeriesTypeMenu->actions().value(position))
        SeriesSelectorButton->defaultAction()->setIcon(item->icon());
}

void TGrafForm::Rajzki1Click(int position)
{
    m_drawSelectorAction->setIcon(DrawTypeMenu->actions().value(position)->icon());
    TQvChart *chart = m_view->MainChart();
    // The menu position is translated to the tool's own code: position 2, the horizontal parallel,
    // becomes 4, and position 8, Fibonacci, becomes 6.
    chart->ActiveDrawTool()->SetDrawType(DrawTypes[size_t(position)]);
    // Read back from the tool, so the sub-charts get the type the main chart's tool really has.
    const quint8 type = chart->ActiveDrawTool()->DrawType();
    // Zooming is allowed only with drawing off, since both use the mouse on the chart.
    chart->zoomSettings().allow = type == 0;
    TQvChartContainer *container = m_view->ChartContainer();
    for (int i = 0; i < container->SubChartCount(); ++i) {
        TIndChart *sub = container->GetIndChart(i);
        sub->ActiveDrawTool()->SetDrawType(type);
        sub->zoomSettings().allow = type == 0;
    }
}

void TGrafForm::Mindettrli1Click()
{
    if (ShowDialog(QStringLiteral("A grafikonra rajzolt összes elem törléséhez kattintson az Igen gombra!"),
                   dtWarning, mbYes | mbNo) == mrYes)
        m_view->DeleteAllDrawings();
}

void TGrafForm::IndPropButtonDropDown()
{
    // Searches all top-level windows of the program, so a panel opened from another chart window
    // also prevents a second one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(),
                    [](const QWidget *w) { return w->objectName() == QLatin1String("IndPropForm"); }))
        return;
    auto *panel = new TIndPropForm(m_view->ChartContainer(), QApplication::activeWindow());
    // Chosen from the toolbar's overflow, the panel opens under the toolbar's left end.
    const QWidget *anchor = IndPropButton->isVisible() ? static_cast<QWidget *>(IndPropButton) : AdvToolBar1;
    // The point is the anchor's lower left corner in screen coordinates.
    panel->ShowAt(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void TGrafForm::LogExecute()
{
    m_view->ToggleLogScale();
    // The box follows the axis, not the click: Qt has already flipped the check mark, and this
    // corrects it if the axis did not change.
    Log->setChecked(m_view->MainChart()->rightAxis()->isLogarithmic());
}

void TGrafForm::runModal(QDialog &dialog)
{
    ScreenFit::CentreOver(&dialog, QApplication::activeWindow());
    // Lives until the function returns, so the form stays marked for as long as the dialog runs.
    const FormHighlight marked(this);
    dialog.exec();
}

void TGrafForm::SaveImageExecute()
{
    m_view->SaveImage();
}

void TGrafForm::PrintExecute()
{
    PrintChart(this);
}

void TGrafForm::PrintImageExecute()
{
    ShowPrintPreview(this);
}

void TGrafForm::HistListSortExecute()
{
    THistoryForm dialog(this);
    dialog.SetHistoryList(m_view->HistoryList());
    connect(&dialog, &THistoryForm::OpenInNewWindow, this, [](const THistItem &item) {
        // Without a document, or when no chart form results, the request is dropped.
        auto *chart = MainDoc ? qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf)) : nullptr;
        if (!chart)
            return;
        // LoadHistItem does not clear the indicator lists, so the new window's own ones are
        // emptied before the entry is read.
        chart->View()->ChartContainer()->IndDataLists().clear();
        chart->LoadHistItem(item);
    });
    runModal(dialog);
}

void TGrafForm::stepHistory(THistList *from, THistList *to)
{
    if (from->IsEmpty())
        return;
    // The view on screen goes to the opposite list first, because the steps after it replace the
    // charts. The bars are restored next, while the entry still exists: RestoreFromHistory deletes
    // it at the end.
    m_view->PushHistory(to);
    m_view->RestoreHistoryBars(from);
    RestoreFromHistory(from);
}

void TGrafForm::PrevButtonClick()
{
    stepHistory(m_view->HistoryList()->PrevList(), m_view->HistoryList()->NextList());
}

void TGrafForm::NextButtonClick()
{
    stepHistory(m_view->HistoryList()->NextList(), m_view->HistoryList()->PrevList());
}

void TGrafForm::fillHistoryMenu(QMenu *menu, THistList *list, bool prevMenu)
{
    menu->clear();
    // An empty list still gets one blank item without a handler, so the menu has something to
    // show.
    if (list->IsEmpty())
        menu->addAction(QString());
    // The position is captured by value and stays valid while the menu is open, because the menu
    // is rebuilt on each opening.
    for (int k = 0; k < list->Count(); ++k)
        menu->addAction(list->GetItem(k)->Caption(), this,
                        [this, prevMenu, k] { HistMenuItemClick(prevMenu, k); });
}

void TGrafForm::PrevMenuPopup()
{
    fillHistoryMenu(PrevMenu, m_view->HistoryList()->PrevList(), true);
}

void TGrafForm::NextMenuPopup()
{
    fillHistoryMenu(NextMenu, m_view->HistoryList()->NextList(), false);
}

void TGrafForm::HistMenuItemClick(bool prevMenu, int k)
{
    THistoryList *history = m_view->HistoryList();
    THistList *from = prevMenu ? history->PrevList() : history->NextList();
    // The list may have changed since the menu was filled, so a position that no longer exists is
    // ignored.
    if (k < 0 || k >= from->Count())
        return;
    // The current view goes to the list opposite the chosen one, so k still means the same entry
    // in the move below. Restoring then reads position 0 of from, where the move has to have left
    // the chosen entry.
    m_view->PushHistory(prevMenu ? history->NextList() : history->PrevList());
    if (prevMenu)
        history->MovePrevToNext(k);
    else
        history->MoveNextToPrev(k);
    m_view->RestoreHistoryBars(from);
    RestoreFromHistory(from);
}

void TGrafForm::emptyCharts()
{
    m_view->MainChart()->FreeAllSeries();
    m_view->ChartContainer()->RemoveAllSubCharts();
}

void TGrafForm::RestoreFromHistory(THistList *list)
{
    // Declared before the load, which may wait for data while the user closes the window.
    // PaintingHold has the same test inside, so its destructor also copes with a form that is
    // gone.
    const QPointer<TGrafForm> alive(this);
    const PaintingHold hold(this);
    emptyCharts();
    m_view->DeleteAllDrawings();
    m_view->ChartContainer()->IndDataLists().clear();
    // The document's root has one child for the saved form, and ReadView looks for \"View\" below
    // it. No day shift applies, as history entries keep their own dates.
    ReadView(list->GetItem(0)->Document().documentElement().childElements().value(0), 0);
    // The list belongs to the view, so alive is tested before the list is touched. The entry goes
    // only after it was read, since the nodes come from its document.
    if (alive && !list->IsEmpty())
        list->Delete(0);
}

void TGrafForm::LoadHistItem(const THistItem &item)
{
    const PaintingHold hold(this);
    // Unlike RestoreFromHistory, this leaves drawings, indicator lists and the history entry
    // alone; the caller clears what it needs to.
    emptyCharts();
    ReadView(item.Document().documentElement().childElements().value(0), 0);
}

void TGrafForm::ReadView(const XmlNode &node, int dayShift)
{
    const QPointer<TGrafForm> alive(this);
    m_view->FromXML(node.firstChild(QStringLiteral("View")), dayShift);
    if (!alive)
        return;
    // The controls are set from what was read, after the load, and the close buttons get their
    // picture because reading creates the sub-charts.
    SetPeriodChoice(m_view->ChartContainer()->Period());
    StartDatePick->setDate(dateOfDay(m_view->StartDay()));
    SetCloseButtonImages();
}

void TGrafForm::RestoreDrawings(const TCustomHistItem &snapshot)
{
    m_view->DeleteAllDrawings();
    const XmlNode history = snapshot.Document().documentElement().childElements().value(0);
    TQvChartContainer *container = m_view->ChartContainer();
    const auto restore = [&](TIndChart *chart) {
        // A snapshot has an element for each chart, named by the container, with the drawings in
        // \"DrawTool0\" whatever the chart's period is. They go to the tool that is active now.
        const XmlNode tool =
            history.firstChild(container->SnapshotElementName(chart)).firstChild(QStringLiteral("DrawTool0"));
        // The drawings were cleared above, so a chart missing from the snapshot stays empty.
        if (!tool)
            return;
        chart->ActiveDrawTool()->FromXML(tool);
        // Reading may bring back a drawing type; idle keeps the next click from starting a new
        // drawing.
        chart->ActiveDrawTool()->SetDrawType(0);
    };
    restore(container->MainChart());
    for (int i = 0; i < container->SubChartCount(); ++i)
        restore(container->GetIndChart(i));
}

void TGrafForm::stepDrawings(bool undo)
{
    TDrawToolHistoryList *history = m_view->ChartContainer()->DrawToolHistList();
    TDrawToolHistList *from = undo ? history->UndoList() : history->RedoList();
    TDrawToolHistList *to = undo ? history->RedoList() : history->UndoList();
    if (from->Count() == 0)
        return;
    // The present drawings are saved to the opposite list before they are replaced, so an undo can
    // be redone and the other way round. The entry used is then removed from its own list.
    m_view->ChartContainer()->TakeSnapshot(to);
    RestoreDrawings(*from->GetItem(0));
    from->Delete(0);
}

void TGrafForm::PrevDrawButtonClick()
{
    stepDrawings(true);
}

void TGrafForm::NextDrawButtonClick()
{
    stepDrawings(false);
}

void TGrafForm::GraphPopupMenuPopup()
{
    // The panel can change by other ways than this item, so the check mark is read afresh on each
    // opening.
    InfoPanel1->setChecked(m_view->ChartContainer()->InfoPanelVisible());
}

bool TGrafForm::hasNamedInstrument()
{
    // A question with a side effect: when the name is empty the user is warned here, so callers
    // only have to return.
    if (!m_view->Reszveny().InstData.Name.isEmpty())
        return true;
    ShowDialog(NoInstrumentMessage, dtWarning, mbOK);
    return false;
}

void TGrafForm::MenuItem1Click()
{
    // The instrument is tested first, so the warning appears even when there is no document.
    if (hasNamedInstrument() && MainDoc)
        MainDoc->OpenIntradayChart(m_view->Reszveny().InstData);
}

void TGrafForm::Ajnlatiknyv1Click()
{
    if (hasNamedInstrument() && MainDoc)
        MainDoc->OpenOfferBook(m_view->Reszveny().InstData);
}

void TGrafForm::Ktslistaszrve1Click()
{
    if (!hasNamedInstrument() || !MainDoc)
        return;
    // The trade list takes a list of instruments; here it holds just the one of this chart.
    TInstrumentList list;
    list.Add(m_view->Reszveny().InstData);
    MainDoc->OpenFilteredTradeList(list);
}

void TGrafForm::InfoPanel1Click()
{
    // Qt flips a checkable action before sending triggered, so isChecked() is already the wanted
    // state.
    m_view->ChartContainer()->SetInfoPanelVisible(InfoPanel1->isChecked());
}

void TGrafForm::Bellts1Click()
{
    ShowChartProperties(this);
}

void TGrafForm::ChartDragDrop(QObject *source)
{
    // A tree view as source means an instrument was dragged. A drag that carries no instrument
    // number ends here.
    if (qobject_cast<QTreeView *>(source)) {
        if (const std::optional<int> id = InstrumentPages::InstrumentOfDrag(source))
            dropInstrument(*id);
        return;
    }
    auto *chart = qobject_cast<TQvChart *>(source);
    if (!chart || chart == m_view->MainChart())
        return;
    // The dragged chart does not name its window, so the parents are climbed until a chart form is
    // found. A chart dropped on itself was refused above.
    for (QWidget *w = chart->parentWidget(); w; w = w->parentWidget()) {
        if (auto *other = qobject_cast<TGrafForm *>(w)) {
            dropChart(other);
            return;
        }
    }
}

void TGrafForm::dropInstrument(int id)
{
    THistList *back = m_view->HistoryList()->PrevList();
    // The result is kept because only a view that was really pushed can be brought back after a
    // failed load.
    const bool pushed = m_view->PushHistory(back);
    m_view->DeleteAllDrawings();
    const QPointer<TGrafForm> alive(this);
    if (LoadTreeInstrument(id) || !alive || !pushed)
        return;
    // The drop did not happen: the view it would have replaced comes back, drawings and all.
    m_view->RestoreHistoryBars(back);
    RestoreFromHistory(back);
}

bool TGrafForm::LoadTreeInstrument(int id)
{
    TInstData &instrument = m_view->Reszveny().InstData;
    // A copy is needed: instrument refers to the view's own record, which the next line overwrites
    // before the load is known to work.
    const TInstData kept = instrument;
    instrument = ProgramState::Instruments().GetItem(id);
    const QPointer<TGrafForm> alive(this);
    if (m_view->LoadInstrument())
        return true;
    // If the form was destroyed during the load, no member may be touched, not even to put the old
    // instrument back.
    if (!alive)
        return false;
    // The chart goes back to the instrument it had, and its caption says so.
    m_view->Reszveny().InstData = kept;
    setWindowTitle(ChartTitleText::caption(kept.Name, m_view->ChartContainer()->Period()));
    return false;
}

void TGrafForm::dropChart(TGrafForm *other)
{
    THistList *back = m_view->HistoryList()->PrevList();
    // This form's view is pushed first and the dropped one on top of it. Restoring takes the top
    // entry off again, so Back then leads to the view that was here before the drop.
    m_view->PushHistory(back);
    TQuorvelView *otherView = other->View();
    // Refreshing stops before the view is written out, so it does not change while it is being
    // copied.
    StopViewRefresh(otherView);
    XmlDocument &document = back->Push(other->windowTitle(), &otherView->Reszveny());
    otherView->ToXML(document, document.documentElement().childElements().value(0));
    m_view->DeleteAllDrawings();
    m_view->RestoreHistoryBars(back);
    RestoreFromHistory(back);
    // Emptied last, after its contents have been written to the history entry and read from there:
    // the chart moves rather than being duplicated.
    other->View()->ChartContainer()->Clear();
}

void TGrafForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    // The base class writes first; the history and the view are then added below its FormNode().
    TQvForm::ToXML(doc, parent, index);
    m_view->HistoryList()->ToXML(FormNode().appendChild(QStringLiteral("HistList")));
    m_view->ToXML(doc, FormNode());
}

void TGrafForm::FromXML(const XmlNode &node, int dayShift)
{
    TQvForm::FromXML(node, dayShift);
    TQvChart *chart = m_view->MainChart();
    Fjl1->setEnabled(false);
    const QPointer<TGrafForm> alive(this);
    // Runs on each way out, the early return included, so the menu disabled above does not stay
    // disabled. The zoom comes last because the data count set at the end also changes the visible
    // range.
    const auto finish = qScopeGuard([this, alive] {
        if (!alive)
            return;
        Fjl1->setEnabled(true);
        m_view->MainChart()->RestoreZoom(m_view->MainChart()->SavedZoom);
    });
    if (const XmlNode history = node.firstChild(QStringLiteral("HistList")))
        m_view->HistoryList()->FromXML(history);
    // May outlast the form. The chart pointer taken above belongs to it and is used again only
    // after the test.
    ReadView(node, dayShift);
    if (!alive)
        return;
    Log->setChecked(chart->rightAxis()->isLogarithmic());
    // With the signal blocked, the combo box only shows the saved index; the container is given it
    // directly below.
    const QSignalBlocker quiet(AdatDbCombo);
    AdatDbCombo->setCurrentIndex(chart->CandleCountIndex());
    m_view->ChartContainer()->SetDataCount(chart->CandleCountIndex());
}

void TGrafForm::LoadSettings(int restoring)
{
    m_view->ChartContainer()->LoadIniSettings(restoring != 0);
    m_view->ApplyCursorSetting();
    m_view->Redraw();
    SetCloseButtonImages();
}

void TGrafForm::CopyProp(TQvForm *source)
{
    TQvForm::CopyProp(source);
    // A source of another form type has no chart view to copy, so only the base class's properties
    // are taken from it.
    if (auto *other = qobject_cast<TGrafForm *>(source))
        m_view->CopyFrom(*other->View());
    SetCloseButtonImages();
}

void TGrafForm::EnableDockMenuItems(bool enabled)
{
    // The two items exclude each other: detaching makes sense while docked, attaching while
    // floating.
    if (Levlaszt1)
        Levlaszt1->setEnabled(enabled);
    if (Csatlakoztat1)
        Csatlakoztat1->setEnabled(!enabled);
}

void TGrafForm::ShowDrawSelector(bool visible)
{
    // Hidden through the action, because a toolbar shows or hides a button according to its
    // action.
    m_drawSelectorAction->setVisible(visible);
}

void TGrafForm::FormActivate()
{
    // A docked chart shows the main window's drawing buttons when it becomes active, and a
    // floating one hides them.
    ShowMainDrawButtons(Host() != FormHost::Floating);
}

void TGrafForm::changeEvent(QEvent *event)
{
    TQvForm::changeEvent(event);
    // The main window's buttons work on its own active chart: a floating chart, active or left, has them
    // hidden and picks its tools with its own selector. In a sheet the tab set shows and hides them.
    if (event->type() == QEvent::ActivationChange && Host() == FormHost::Floating)
        ShowMainDrawButtons(false);
}
