// The indicator panel on a real chart window: the add menu, switching indicators on and off, the pushed
// settings and the recalculation, the controls per kind, colours, deleting, and when the panel closes.
#include "charts/IndPropForm.h"

#include "ChartFixtures.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/ChartSeries.h"
#include "charts/CustomIndChart.h"
#include "charts/CustomIndSeries.h"
#include "charts/GrafForm.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "shell/Form1.h"
#include "support/WholeTexts.h"
#include "support/X11Focus.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <gtest/gtest.h>

namespace {

// Must stay well above 50, the longest average the tests push. The exact loss of 29 points between
// periods 21 and 50 holds only while both averages still have points to draw.
constexpr int Bars = 120;

// Gives each test a real chart window with 120 bars and no indicators. The panel is not opened
// here, because a test may first have to set the container's period or fill its lists, which the
// panel takes over when it is constructed.
class IndPropFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kinds are registered before the window is built. Whatever lists and sub-charts the
        // new window brings are then cleared, so rows, lists and sub-chart counts start from zero
        // in each test.
        RegisterIndicatorKinds();
        window = std::make_unique<TGrafForm>(false);
        container()->IndDataLists().clear();
        container()->RemoveAllSubCharts();
        fillBars();
        window->resize(900, 600);
    }
    void TearDown() override
    {
        // The panel goes first, while the container it works on still exists; if it has already
        // closed itself, the pointer is null and the delete does nothing. The last line delivers
        // pending deleteLater calls, so nothing is carried into the next test.
        delete panel.data();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TQvChartContainer *container() const { return window->View()->ChartContainer(); }
    TIndDataList *list(int row) const { return container()->IndDataLists().at(row); }
    // The period is looked up at each call, so this is the record of the period the container
    // shows at that moment.
    TIndData *record(int row) const { return list(row)->GetItem(container()->Period()); }

    void fillBars()
    {
        TQvChart *main = container()->MainChart();
        TReszveny &r = main->Reszveny;
        auto *candles = new CandleSeries(main);
        for (int i = 0; i < Bars; ++i) {
            // The close climbs for ten bars and then drops, with a slow upward drift: bar 10
            // closes at 116, bar 11 at 101.1. Indicators thus get both gains and losses to work
            // on.
            const double close = 100 + (i % 11) * 1.5 + i * 0.1;
            r.DataList.AddData({.Date = 40546.0 + i,
                                .Low = close - 2,
                                .High = close + 2,
                                .Open = close - 1,
                                .Close = close,
                                .Volume = 1000.0 + i});
            candles->addOHLC(i, close - 1, close + 2, close - 2, close);
        }
        main->addSeries(candles);
        // The counts must agree with the bars just added to both DataList and the candle series,
        // since they are stored separately.
        r.Count = r.SeriesCount = r.LoadedCount = Bars;
    }

    TIndPropForm *open()
    {
        // Constructs the panel without showing it; tests that need it on screen call ShowAt or
        // show. Call it once per test, as a second call would only repoint the member and leave
        // the first panel to its parent window.
        panel = new TIndPropForm(container(), window.get());
        return panel;
    }
    // Adds the menu item's kind and returns its row.
    int add(int position)
    {
        // trigger() runs the menu handler before it returns, so the new row is already last in the
        // list box when it is counted. Positions follow the menu: 0 is the moving average, 5 is
        // RSI.
        panel->IndMenu->actions().at(position)->trigger();
        return panel->IndListBox->count() - 1;
    }
    // The user's tick or untick of a row.
    void tick(int row, bool on)
    {
        // Going through the item's check state takes the same route as a user's click on the box.
        // Without a running event loop, deferred deletes would stay queued, so they are delivered
        // here before a test looks at the list's Chart pointer.
        panel->IndListBox->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void select(int row)
    {
        // The click handler is called by hand after the selection moves, so the controls load the
        // row's values without a mouse event and without touching its tick.
        panel->IndListBox->SetItemIndex(row);
        panel->IndListBoxClick();
    }
    // Finds a panel that the window's button opened, which the panel member does not know about.
    // Returns null when none is left, and so also serves to check that it closed.
    TIndPropForm *findPanel() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("IndPropForm"))
                return qobject_cast<TIndPropForm *>(w);
        }
        return nullptr;
    }

    // Declared first, so it is set up before the window is created and, as members are destroyed
    // in reverse order, outlives it.
    ScopedGlobalIni ini;
    std::unique_ptr<TGrafForm> window;
    // Turns null when the panel deletes itself, which is how the tests see that it closed.
    QPointer<TIndPropForm> panel;
};

} // namespace

TEST_F(IndPropFormTest, TheAddMenuAppendsEveryKindUncheckedWithItsDefaults)
{
    struct Entry
    {
        const char *caption;
        int series, chart;
    };
    // Each entry has exactly one non-zero kind: a series kind draws on the main chart, a chart
    // kind gets its own sub-chart. RSI is 0, 2 and the Bollinger band 4, 0. The order is the
    // menu's, since the loop adds by position.
    const std::array<Entry, 27> menu{{
        {"Mozgóátlag", 1, 0},
        {"Exp. Mozgóátlag", 2, 0},
        {"Súly. Mozgóátlag", 3, 0},
        {"Forgalom", 0, 1},
        {"Bollinger Szalag", 4, 0},
        {"RSI", 0, 2},
        {"Stochastic", 0, 3},
        {"MACD", 0, 4},
        {"MACDexp", 0, 17},
        {"MACDsúly", 0, 18},
        {"MACD Histogram", 0, 5},
        {"TRIX", 0, 6},
        {"PPO", 0, 7},
        {"Momentum", 0, 8},
        {"OBV", 0, 9},
        {"Acc/Dist", 0, 10},
        {"CMF", 0, 11},
        {"PVO", 0, 12},
        {"ATR", 0, 13},
        {"CCI", 0, 14},
        {"Prabolic SAR", 5, 0},
        {"ADX", 0, 15},
        {"Highest High", 6, 0},
        {"Lowest Low", 7, 0},
        {"ATR%", 0, 16},
        {"Gyertya Histogram", 0, 19},
        {"Trend Gyertya", 0, 20},
    }};
    open();
    ASSERT_EQ(panel->IndMenu->actions().size(), 27);
    for (int position = 0; position < 27; ++position) {
        const Entry &e = menu[size_t(position)];
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(panel->IndMenu->actions().at(position)->text(), QString::fromUtf8(e.caption));
        const int row = add(position);
        // Menu position, row and list index coincide here because the items are added in menu
        // order to an empty container.
        ASSERT_EQ(row, position);
        ASSERT_EQ(container()->IndDataLists().count(), position + 1);
        const TIndDataList &added = *list(row);
        EXPECT_EQ(added.IndSeriesType, e.series);
        EXPECT_EQ(added.IndChartType, e.chart);
        EXPECT_EQ(added.Index, -1);
        EXPECT_FALSE(panel->IndListBox->Checked(row));
        EXPECT_EQ(panel->IndListBox->item(row)->text(), GetIndicatorName(added, container()->Period()));
        // The defaults must reach the records of all ten periods, not just the one on screen;
        // otherwise switching the period would show an indicator with bare record values.
        for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
            TIndData defaults;
            SetIndicatorDefaults(defaults, e.series, e.chart);
            const TIndData &r = *added.GetItem(p);
            EXPECT_FALSE(r.Active());
            EXPECT_EQ(r.Period1(), defaults.Period1());
            EXPECT_EQ(r.Period2(), defaults.Period2());
            EXPECT_EQ(r.Period3(), defaults.Period3());
            EXPECT_EQ(r.SeriesColor(), defaults.SeriesColor());
            EXPECT_EQ(r.UpColor(), defaults.UpColor());
        }
    }
    EXPECT_EQ(panel->IndListBox->item(5)->text(), u"RSI (14, 5)");
    // Adding leaves a row unticked, so 27 lists exist and still no sub-chart.
    EXPECT_EQ(container()->SubChartCount(), 0);
}

TEST_F(IndPropFormTest, CheckingShowsTheIndicatorInThePanelsPeriodOnlyAndUncheckingKeepsItsList)
{
    // Set before the panel opens, so that the panel works on period 5 and the check on the Active
    // flags can tell that record from the other nine.
    container()->SetPeriod(5);
    open();
    const int rsi = add(5);
    tick(rsi, true);
    ASSERT_EQ(container()->SubChartCount(), 1);
    auto *chart = qobject_cast<TCustomIndChart *>(container()->GetIndChart(0));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Period1, 14);
    EXPECT_EQ(chart->Period2, 5);
    EXPECT_FALSE(chart->CloseButton()->icon().isNull());
    EXPECT_EQ(list(rsi)->Chart, chart);
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        EXPECT_EQ(list(rsi)->GetItem(p)->Active(), p == 5) << p;
    EXPECT_EQ(panel->IndListBox->ItemIndex(), rsi);
    EXPECT_TRUE(panel->PeriodSet1->isEnabled());

    // Unticking removes the chart but keeps the list and its settings, so the tick that follows
    // brings the same indicator back without adding a row.
    tick(rsi, false);
    EXPECT_EQ(container()->SubChartCount(), 0);
    EXPECT_EQ(container()->IndDataLists().count(), 1);
    EXPECT_FALSE(record(rsi)->Active());
    EXPECT_FALSE(panel->PeriodSet1->isEnabled());

    tick(rsi, true);
    EXPECT_EQ(container()->SubChartCount(), 1);
    EXPECT_TRUE(record(rsi)->Active());

    // An overlay goes onto the main chart.
    const int average = add(0);
    tick(average, true);
    auto *series = qobject_cast<TCustomIndSeries *>(list(average)->Chart.data());
    ASSERT_NE(series, nullptr);
    EXPECT_TRUE(container()->MainChart()->seriesList().contains(series));
    tick(average, false);
    EXPECT_FALSE(list(average)->Chart);
}

TEST_F(IndPropFormTest, APeriodChangePushesEverySetterInOrderAndRecalculatesEachTime)
{
    open();
    const int row = add(0);
    tick(row, true);
    auto *series = qobject_cast<TCustomIndSeries *>(list(row)->Chart.data());
    ASSERT_NE(series, nullptr);
    const int pointsAt21 = series->count();
    EXPECT_EQ(panel->PeriodSet1->value(), 21);

    // The chart's record differs from the panel's in every value, silently: each push brings one more.
    TIndData *target = record(row);
    // Init raises no signal, so neither the chart nor the panel notices the change. The panel's
    // working copy keeps its own values, and the next edit pushes that whole copy over the record.
    target->Init(7, 7, 7.5, 0x123456, 0x654321, 0x111111, true, 9, 3);
    using Values = std::array<double, 9>;
    // The order of the fields is the order in which the panel pushes them; the check below
    // compares by index and depends on it.
    const auto values = [](const TIndData &r) -> Values {
        return {double(r.Width()),     double(r.Period1()),     r.Period2(),
                double(r.Period3()),   double(r.SeriesColor()), double(r.UpColor()),
                double(r.DownColor()), double(r.MVAVisible()),  double(r.MVASeriesType())};
    };
    std::vector<Values> seen;
    std::vector<int> pointCounts;
    // Direct slots run in the order they were connected. The chart was attached when the row was
    // ticked, so this one, connected last, counts the points after the recalculation for the same
    // push.
    QObject::connect(target, &TIndData::OnChange, [&](TIndData *r) {
        seen.push_back(values(*r));
        pointCounts.push_back(series->count());
    });
    panel->PeriodSet1->setValue(50);

    // Read after the edit, so that it holds the new period of 50 along with the panel's other
    // values.
    const Values wanted = values(*panel->WorkingList(row)->GetItem(container()->Period()));
    EXPECT_EQ(wanted[1], 50);
    ASSERT_EQ(seen.size(), 10u);
    for (size_t k = 0; k < seen.size(); ++k) {
        // Push k has exactly the first k fields in place. Push 0 matches none, as it sets
        // something outside the array; push 1 has brought the width and push 2 also Period1, hence
        // the shorter line at pointCounts[2]. A setter moved, skipped or called twice breaks the
        // pattern.
        for (size_t field = 0; field < wanted.size(); ++field)
            EXPECT_EQ(seen[k][field] == wanted[field], field < k) << "push " << k << " field " << field;
    }
    // Recalculated on every push: the line is shorter by 29 points from the third push on.
    EXPECT_EQ(pointCounts[2], pointsAt21 - 29);
    EXPECT_EQ(series->count(), pointsAt21 - 29);
    EXPECT_EQ(series->Period1, 50);
    EXPECT_EQ(panel->IndListBox->item(row)->text(), u"Mozgóátlag (50)");
}

TEST_F(IndPropFormTest, EachKindEnablesItsOwnControls)
{
    struct Case
    {
        int position;
        bool source, width, period1, period2, period2Float, period3, upColor, average;
    };
    // The first number is the menu position, and the flags follow the order of the struct. Rows
    // are numbered by the order of this table, not by the menu: Bollinger is position 4 but row 1.
    const Case cases[] = {
        {0, true, true, true, false, false, false, false, false},    // moving average
        {4, false, true, true, true, true, false, false, false},     // Bollinger
        {20, false, true, true, true, false, false, false, false},   // Parabolic SAR
        {22, false, true, true, false, false, false, false, false},  // Highest High
        {3, false, false, true, false, false, false, true, true},    // volume
        {5, false, true, true, true, false, false, false, false},    // RSI
        {6, false, true, true, true, false, true, false, false},     // Stochastic
        {10, false, false, true, true, false, true, false, false},   // MACD histogram
        {14, false, true, false, false, false, false, false, false}, // OBV
        {16, false, true, true, false, false, false, false, false},  // CMF
        {26, false, true, true, false, false, false, false, false},  // trend candle
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        const int row = add(c.position);
        select(row);
        // Unchecked: nothing but the first colour.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 panel->MvaType, panel->IndWidthSet, panel->PeriodSet1, panel->PeriodSet2, panel->PeriodSet3,
                 panel->ColorSet2, panel->ForgMVA})
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_TRUE(panel->ColorSet1->isEnabled());

        tick(row, true);
        EXPECT_EQ(panel->MvaType->isEnabled(), c.source);
        EXPECT_EQ(panel->IndWidthSet->isEnabled(), c.width);
        EXPECT_EQ(panel->PeriodSet1->isEnabled(), c.period1);
        EXPECT_EQ(panel->PeriodSet2->isEnabled(), c.period2);
        // The second period's box is shared: it shows one decimal for the Bollinger width and
        // whole numbers for the other kinds, so it has to be switched back when the selection
        // moves on.
        EXPECT_EQ(panel->PeriodSet2->decimals() == 1, c.period2Float);
        EXPECT_EQ(panel->PeriodSet3->isEnabled(), c.period3);
        EXPECT_EQ(panel->ColorSet2->isEnabled(), c.upColor);
        EXPECT_EQ(panel->ForgMVA->isEnabled(), c.average);
        EXPECT_TRUE(panel->ColorSet1->isEnabled());
        const TIndData &r = *record(row);
        // Values are compared just for the controls this kind uses; what a disabled one shows is
        // left open.
        if (c.period1) {
            EXPECT_EQ(panel->PeriodSet1->value(), r.Period1());
        }
        if (c.period2) {
            EXPECT_EQ(panel->PeriodSet2->value(), r.Period2());
        }
        if (c.source) {
            EXPECT_EQ(panel->MvaType->currentIndex(), r.MVASeriesType());
        }
    }
    // The Bollinger band's width steps by halves up to 5; editing it pushes the fraction.
    select(1);
    EXPECT_EQ(panel->PeriodSet2->maximum(), 5.0);
    EXPECT_EQ(panel->PeriodSet2->singleStep(), 0.5);
    // One step takes the band from 2.0 to 2.5, and the record must receive the fraction unrounded.
    panel->PeriodSet2->stepUp();
    EXPECT_EQ(record(1)->Period2(), 2.5);
    // The price source of an average.
    select(0);
    panel->MvaType->setCurrentIndex(3);
    EXPECT_EQ(record(0)->MVASeriesType(), 3);
}

TEST_F(IndPropFormTest, TheVolumeChartsPickersEditTheDownAndUpColours)
{
    open();
    const int row = add(3);
    tick(row, true);
    EXPECT_EQ(panel->ColorSet1->SelectedColor(), 255u);
    EXPECT_EQ(panel->ColorSet2->SelectedColor(), 32768u);
    EXPECT_FALSE(panel->ForgMVA->isChecked());
    // Kept to show that neither picker of the volume chart touches the line's own colour.
    const int line = record(row)->SeriesColor();

    panel->ColorSet1->SetSelectedColor(0x00CC99FF);
    // SetSelectedColor changes what the picker shows; the handler called after it carries the
    // colour to the record. For volume the first picker means DownColor and the second UpColor.
    panel->ColorSelect(panel->ColorSet1, 33);
    panel->ColorSet2->SetSelectedColor(0x00FFCC00);
    panel->ColorSelect(panel->ColorSet2, 30);
    EXPECT_EQ(record(row)->DownColor(), 0x00CC99FF);
    EXPECT_EQ(record(row)->UpColor(), 0x00FFCC00);
    EXPECT_EQ(record(row)->SeriesColor(), line);
    panel->ForgMVA->click();
    EXPECT_TRUE(record(row)->MVAVisible());

    // Every other kind: the first picker is the line's colour.
    const int rsi = add(5);
    tick(rsi, true);
    const int down = record(rsi)->DownColor();
    panel->ColorSet1->SetSelectedColor(0x00008000);
    panel->ColorSelect(panel->ColorSet1, 12);
    EXPECT_EQ(record(rsi)->SeriesColor(), 0x00008000);
    EXPECT_EQ(record(rsi)->DownColor(), down);
}

TEST_F(IndPropFormTest, MoreColoursRunsTheDialogWithThePanelHeldOpen)
{
    window->show();
    open()->ShowAt(QPoint(50, 50));
    const int row = add(0);
    tick(row, true);
    const TColor before = panel->ColorSet1->SelectedColor();
    // Starts with the wrong answer, so the check fails if the timer never gets to look while the
    // dialog is up.
    bool heldWhileUp = true;
    int dialogs = 0;
    QColor choice;
    QTimer poll;
    // The dialog is modal and holds ColorSelect until it closes, so a timer running in the
    // dialog's own event loop has to answer it. Ticks that find no dialog do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++dialogs;
        // The panel normally closes on deactivation. It must have its handler removed while the
        // dialog has the focus, or opening the dialog would close it.
        heldWhileUp = panel->DeactivateHandlerInstalled();
        if (choice.isValid()) {
            dialog->setCurrentColor(choice);
            dialog->accept();
        } else {
            // With no colour chosen yet, the first round cancels: the picker and the record must
            // keep the old colour, and the handler must be back in place.
            dialog->reject();
        }
    });
    poll.start(5);
    panel->ColorSelect(panel->ColorSet1, TQvCustomOfficeColorSelector::MoreColorsTool);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(heldWhileUp);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->DeactivateHandlerInstalled());
    EXPECT_EQ(panel->ColorSet1->SelectedColor(), before);
    EXPECT_EQ(record(row)->SeriesColor(), int(before));

    choice = QColor(0x12, 0x34, 0x56);
    panel->ColorSelect(panel->ColorSet1, TQvCustomOfficeColorSelector::MoreColorsTool);
    // The program's colours carry red in the lowest byte, so red 0x12, green 0x34 and blue 0x56
    // become 0x00563412.
    EXPECT_EQ(panel->ColorSet1->SelectedColor(), 0x00563412u);
    EXPECT_EQ(record(row)->SeriesColor(), 0x00563412);
}

TEST_F(IndPropFormTest, DeletingRemovesTheListForEveryPeriodAndKeepsTheRowsInStep)
{
    open();
    const int average = add(0);
    const int rsi = add(5);
    tick(rsi, true);
    ASSERT_EQ(container()->SubChartCount(), 1);
    // The address is compared later: deleting another row must leave this very list in place, not
    // replace it with a copy.
    const TIndDataList *kept = list(average);

    select(rsi);
    panel->IndDelButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(container()->SubChartCount(), 0);
    ASSERT_EQ(container()->IndDataLists().count(), 1);
    EXPECT_EQ(list(0), kept);
    ASSERT_EQ(panel->IndListBox->count(), 1);
    // The panel's working copies must shift together with the rows and the container's lists, or a
    // later tick would drive the wrong indicator.
    EXPECT_EQ(panel->WorkingList(0)->IndSeriesType, isMVA);
    EXPECT_EQ(panel->IndListBox->ItemIndex(), -1);

    // Without a selection nothing goes; the remaining row still drives its own list.
    panel->IndDelButtonClick();
    EXPECT_EQ(container()->IndDataLists().count(), 1);
    // Ticking also selects the row, so the delete below has something to act on.
    tick(0, true);
    EXPECT_TRUE(record(0)->Active());
    ASSERT_TRUE(list(0)->Chart);
    panel->IndDelButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(container()->IndDataLists().count(), 0);
    // The one series left is the candles added by fillBars; the average's line went with its list.
    EXPECT_EQ(container()->MainChart()->seriesList().size(), 1);
}

TEST_F(IndPropFormTest, ATickActsOnItsOwnRowWhichBecomesTheSelectedOne)
{
    open();
    const int first = add(0);
    const int second = add(5);
    // The selected row differs from the one about to be ticked, so a handler that used the
    // selection instead of the ticked row would switch on the moving average.
    select(first);
    tick(second, true);
    EXPECT_EQ(panel->IndListBox->ItemIndex(), second);
    EXPECT_TRUE(record(second)->Active());
    EXPECT_FALSE(record(first)->Active());
    EXPECT_EQ(container()->SubChartCount(), 1);
    EXPECT_FALSE(list(first)->Chart);
}

TEST_F(IndPropFormTest, ThePanelListsTheContainersIndicatorsOfItsPeriod)
{
    container()->IndDataLists().buildDefaultSet();
    // Changed before the panel opens: the tick and the 30 in the caption show that it reads the
    // records of the container's current period.
    record(1)->SetActive(true);
    record(1)->SetPeriod1(30);
    open();
    ASSERT_EQ(panel->IndListBox->count(), container()->IndDataLists().count());
    EXPECT_TRUE(panel->IndListBox->Checked(1));
    EXPECT_FALSE(panel->IndListBox->Checked(0));
    EXPECT_EQ(panel->IndListBox->item(1)->text(), u"Exp. Mozgóátlag (30)");
    // The working copy is the panel's own.
    EXPECT_NE(panel->WorkingList(1), list(1));
}

TEST_F(IndPropFormTest, OneAtATimeAndItClosesOnEnterEscAndTheProgramsDeactivation)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->IndPropButtonDropDown();
    TIndPropForm *first = findPanel();
    ASSERT_NE(first, nullptr);
    // A second click while the panel is up must not produce another one.
    window->IndPropButtonDropDown();
    int panels = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        panels += w->objectName() == QLatin1String("IndPropForm");
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(first->Container(), container());
    // Under the button's lower left corner, kept on the screen.
    const QPoint corner = window->IndPropButton->mapToGlobal(QPoint(0, window->IndPropButton->height()));
    const QRect area = first->screen()->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919, a panel
    // 300 wide may start at x = 1620 at most, so a button at 1700 gets its panel at 1620.
    EXPECT_EQ(first->pos(), QPoint(std::min(corner.x(), area.right() + 1 - first->width()),
                                   std::min(corner.y(), area.bottom() + 1 - first->height())));
    EXPECT_TRUE(area.contains(first->geometry()));

    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        panel = findPanel();
        ASSERT_TRUE(panel);
        // The key goes to a spin box inside the panel, where the focus usually is, so it has to
        // take effect on the panel from there. Each round opens a new panel, and the last of these
        // serves the rest of the test.
        QTest::keyClick(panel->PeriodSet1, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(panel) << key;
        EXPECT_EQ(findPanel(), nullptr);
        window->IndPropButtonDropDown();
    }

    TForm1 main;
    panel = findPanel();
    ASSERT_TRUE(panel);
    // While a picker's drop-down is up, the panel stays.
    panel->ColorStartDropDown(panel->ColorSet1);
    EXPECT_FALSE(panel->ColorSet2->isEnabled());
    // Called directly in place of the program really losing its activation. The drop-down has
    // removed the panel's handler, so nothing closes.
    main.ApplicationEvents1Deactivate();
    EXPECT_TRUE(panel->isVisible());
    panel->ColorDropDownClose(panel->ColorSet1);
    EXPECT_TRUE(panel->DeactivateHandlerInstalled());
    // No indicator is listed here, so closing the drop-down must restore the handler without
    // enabling the second picker.
    EXPECT_FALSE(panel->ColorSet2->isEnabled());
    main.ApplicationEvents1Deactivate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel);
}

// Another program taking the focus while a colour list of the panel is open closes the list and then the
// panel, as it does with no list open: the panel never takes the focus back.
TEST_F(IndPropFormTest, AnotherProgramClosesTheOpenColourListAndThenThePanel)
{
    TForm1 main;
    window->show();
    open()->ShowAt(QPoint(50, 50));
    tick(add(0), true);
    X11Focus::Activate(panel);
    TQvOfficeColorSelector *picker = panel->ColorSet1;
    // The click lands near the right edge of the picker, the part that opens the colour list.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier,
                      QPoint(picker->width() - 4, picker->height() / 2));
    const QPointer<QWidget> list = picker->DropDownWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_FALSE(panel->DeactivateHandlerInstalled()) << "held open by its list";

    // Leaves no window of this program with the focus, as when another program takes it.
    X11Focus::Activate(nullptr);
    // The list and the panel close one after the other, each through posted events, so a single
    // pass may not reach the panel.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(list);
    EXPECT_FALSE(panel);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    // Gives the focus back, so that the test does not end with the program inactive.
    X11Focus::Activate(window.get());
}

namespace {

// At the panel's font the longest names and "Close" need more than the designed width: the panel widens.
TEST_F(IndPropFormTest, EveryNameAndPriceSourceShowsWhole)
{
    // Has to exist before the panel is built and stay until it is measured, as the widths depend
    // on the font.
    const ProgramFont pinned;
    open();
    for (int position = 0; position < TIndPropForm::MenuItemCount; ++position)
        add(position);
    panel->show();
    QApplication::processEvents();
    // Joined into one string, so a failure prints the texts that are cut off rather than just a
    // count.
    EXPECT_EQ(CutTexts(panel).join(u'\n').toStdString(), "");
    EXPECT_GT(panel->width(), TIndPropForm::ClientWidth);
    // Only the width may grow with the texts; the height stays as designed.
    EXPECT_EQ(panel->height(), TIndPropForm::ClientHeight);
}

} // namespace
