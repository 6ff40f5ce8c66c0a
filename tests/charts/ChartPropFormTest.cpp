// The chart properties dialog on a real chart window with two sub-charts: what it shows when it opens, the
// gradient controls, every colour route, the width fields, the info panels, and its opening from the menu.
#include "charts/ChartPropForm.h"

#include "ChartFixtures.h"
#include "chartengine/ChartColor.h"
#include "charts/CurrentPrice.h"
#include "charts/GrafForm.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/InfoShape.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "controls/GradDirectionButton.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "core/ProgramState.h"
#include "support/WholeTexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Sets values on the charts and reads them from the dialog's controls, then works the controls and
// reads the charts back, so both directions are covered. The fixture builds a chart window with
// two sub-charts; a test prepares the charts first and then calls open(), which creates the
// dialog, hands it the container and shows it. Colours come in two forms: QColor on the charts,
// and integers with blue in the high byte in the pickers and the data record. Modal runs are
// handled by a polling timer, because they hold up the test's own code until the dialog closes.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);

class ChartPropFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the first indicator list is made from one of the kinds.
        RegisterIndicatorKinds();
        window = std::make_unique<TGrafForm>(false);
        window->resize(900, 600);
        container = window->View()->ChartContainer();
        // Removes what the new window brought along, so that the two kinds below are sub-charts 0
        // and 1.
        container->RemoveAllSubCharts();
        container->IndDataLists().clear();
        for (TIndChartType kind : {icForg, icRSI}) {
            // isNone together with a chart kind asks for a panel of its own and not for a series
            // on the main chart.
            TIndDataList *list = container->IndDataLists().append(NewIndicatorList(isNone, kind));
            list->GetItem(container->Period())->SetActive(true);
            container->AddIndChart(list);
        }
        // Later tests reach for sub-chart 1 without checking that it exists.
        ASSERT_EQ(container->SubChartCount(), 2);
    }
    // The dialog goes before the window whose charts it edits. Deferred deletes are then sent by
    // hand, since no event loop runs between tests.
    void TearDown() override
    {
        form.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TQvChart *main() const { return container->MainChart(); }
    // The main chart first, then the sub-charts.
    std::vector<TIndChart *> charts() const
    {
        std::vector<TIndChart *> all{main()};
        for (int i = 0; i < container->SubChartCount(); ++i)
            all.push_back(container->GetIndChart(i));
        return all;
    }
    // An invalid middle colour stands for a gradient of two colours. Mind the argument order of
    // SetGradientColors: the end colour comes second, ahead of the middle flag and the middle
    // colour.
    void setGradient(bool visible, const QColor &start, const QColor &middle, const QColor &end)
    {
        container->SetGradientVisible(visible);
        container->SetGradientColors(start, end, middle.isValid(), middle);
    }
    // The container is set before the dialog is shown. The reference stays valid until the next
    // open() or TearDown, because the fixture owns the dialog. It is not modal, so the test can go
    // on working its controls.
    TChartPropForm &open()
    {
        form = std::make_unique<TChartPropForm>();
        form->SetContainer(container);
        form->show();
        return *form;
    }
    static TQvSelectorItem *tool(TQvOfficeColorSelector *picker, int index)
    {
        return picker->Tools.GetItem(index);
    }

    ScopedGlobalIni ini;
    std::unique_ptr<TGrafForm> window;
    // Belongs to the window and dangles once that is reset; charts() and main() must not be called
    // after that.
    TQvChartContainer *container = nullptr;
    // Declared after the window, so it is destroyed first here too, as in TearDown.
    std::unique_ptr<TChartPropForm> form;
};

// Everything is set on the charts before open(), since this test is about what the dialog reads
// when it opens. Nothing is clicked, so a wrong value points to the reading side.
TEST_F(ChartPropFormTest, OpensOnItsFirstPagesWithTheChartsValues)
{
    container->SetChartColor(QColor(0xEE, 0xEE, 0xDD));
    setGradient(true, Red, QColor(), Blue);
    container->SetGradientDirection(3);
    container->SetGridVisible(false);
    container->SetGridWidth(3);
    container->SetGridStyle(1);
    container->SetAxesVisible(true, false);
    main()->Reszveny.CandleDiagUpColor = 0x00FF00;
    // Unlike 0x00FF00 this number changes when its bytes are reversed, so a needless conversion
    // would show up as 0x563412.
    main()->Reszveny.AdvCandleDiagBorderColor2 = 0x123456;
    main()->InfoShape()->setTransparency(40);
    main()->InfoShape()->setColor(Green);
    main()->CurrentPrice()->SetColor(Blue);
    main()->CurrentPrice()->SetVisible(false);
    main()->CurrentPrice()->Line()->Pen.setStyle(Qt::DashDotLine);
    main()->title().color = Red;
    main()->title().font.setFamily(QStringLiteral("Liberation Serif"));
    main()->SetTitleVisible(false);

    TChartPropForm &f = open();
    EXPECT_EQ(f.objectName(), u"ChartPropForm");
    EXPECT_EQ(f.windowTitle(), u"Chart Tulajdonságok");
    EXPECT_EQ(f.ChartPages->currentWidget(), f.BackPage);
    // The colour route test has one entry for each of these pickers and compares its own count
    // with this list.
    ASSERT_EQ(f.ColorSelectors().size(), 19);
    for (TQvOfficeColorSelector *picker : f.ColorSelectors())
        EXPECT_EQ(tool(picker, TQvCustomOfficeColorSelector::MoreColorsTool)->Caption, u"Több szín...");
    EXPECT_EQ(f.GridStyleSelector->Tools.Count(), 8) << "no \"More Styles\"";

    // The chart colour has red EE, green EE and blue DD. With blue in the high byte that reads
    // 0xDDEEEE.
    EXPECT_EQ(f.BackColorSelector->SelectedColor(), 0xDDEEEEu);
    EXPECT_TRUE(f.GradientCheck->isChecked());
    EXPECT_EQ(f.StartColorSelector->SelectedColor(), ChartColor::toBgr(Red));
    EXPECT_EQ(f.EndColorSelector->SelectedColor(), ChartColor::toBgr(Blue));
    EXPECT_FALSE(f.MiddleColorCheck->isChecked());
    EXPECT_EQ(f.DirectionButtons->Direction(), 3);
    // The chosen swatch is marked by its lowered bevel, so the button is checked as well as the
    // number.
    EXPECT_EQ(f.DirectionButtons->GetButton(3)->BevelOuter(), bvLowered);
    EXPECT_EQ(f.CandleUpSelector->SelectedColor(), 0x00FF00u);
    EXPECT_EQ(f.AdvCandleBorder2Selector->SelectedColor(), 0x123456u);
    EXPECT_EQ(f.ShapeTrack->value(), 40);
    EXPECT_EQ(f.ShapeLabel->text(), u"Százalék: 40");
    EXPECT_EQ(f.InfoColorSelector->SelectedColor(), ChartColor::toBgr(Green));
    EXPECT_TRUE(f.InfoVisible->isChecked());
    EXPECT_FALSE(f.LastPriceCheck->isChecked());
    EXPECT_EQ(f.PriceLineColorSelector->SelectedColor(), ChartColor::toBgr(Blue));
    // The chart holds a Qt pen style and the selector its own ps values, so a translation lies in
    // between. The grid style was set as a bare number, and 1 comes up as psDash below.
    EXPECT_EQ(f.PriceLineStyleSelector->GetSelectedPenStyle(), psDashDot);
    EXPECT_FALSE(f.GridCheck->isChecked());
    EXPECT_EQ(f.GridStyleSelector->GetSelectedPenStyle(), psDash);
    EXPECT_EQ(f.GridWidthSet->value(), 3);
    EXPECT_TRUE(f.LeftAxisCheck->isChecked());
    EXPECT_FALSE(f.RightAxisCheck->isChecked());
    EXPECT_EQ(f.TitleColorSelector->SelectedColor(), ChartColor::toBgr(Red));
    EXPECT_EQ(f.TitleFontSelector->SelectedFontName(), u"Liberation Serif");
    EXPECT_FALSE(f.TitleVisibleCheck->isChecked());
}

// The fields run from 1 to 10 at most, so 0 is shown as 1 and 15 as 10, while 4 stays. The bounded
// number also goes back to the chart: opening the dialog is enough to change a width that lies
// outside.
TEST_F(ChartPropFormTest, WidthsOutsideTheFieldsAreSetToTheNearestBoundOnOpening)
{
    main()->Reszveny.LineDiagWidth = 0;
    main()->CurrentPrice()->Line()->Pen.setWidth(15);
    container->SetGridWidth(4);
    TChartPropForm &f = open();
    EXPECT_EQ(f.WidthSet->value(), 1);
    EXPECT_EQ(main()->Reszveny.LineDiagWidth, 1);
    EXPECT_EQ(f.PriceLineWidth->value(), 10);
    EXPECT_EQ(main()->CurrentPrice()->Line()->Pen.width(), 10);
    EXPECT_EQ(f.GridWidthSet->value(), 4);
    EXPECT_EQ(container->GridWidth(), 4);
}

// The gradient is drawn on the back wall, so the wall has to be opaque while the gradient is on
// and transparent while it is off. The test goes through both states and checks the main chart and
// the sub-charts each time.
TEST_F(ChartPropFormTest, GradientCheckEnablesItsControlsAndMakesEveryBackWallOpaque)
{
    setGradient(true, Red, Green, Blue);
    TChartPropForm &f = open();
    // These depend on the gradient check. The direction swatches are left out because they stay
    // enabled.
    QWidget *const gradientControls[] = {f.StartColorSelector, f.MiddleColorSelector, f.EndColorSelector,
                                         f.MiddleColorCheck, f.ChangeColorButton};
    for (QWidget *control : gradientControls)
        EXPECT_TRUE(control->isEnabled());

    // The dialog opened with the gradient on, so this first click turns it off.
    f.GradientCheck->click();
    for (QWidget *control : gradientControls)
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(f.DirectionButtons->GetButton(0)->isEnabled()) << "the swatches stay enabled";
    for (TIndChart *chart : charts()) {
        EXPECT_FALSE(chart->gradient().visible);
        EXPECT_TRUE(chart->isBackWallTransparent()) << "the chart colour shows";
    }

    f.GradientCheck->click();
    // The gradient opened with a middle colour, so this click removes it. The check itself must
    // stay enabled, or the middle could not be brought back.
    f.MiddleColorCheck->click();
    EXPECT_TRUE(f.StartColorSelector->isEnabled());
    EXPECT_TRUE(f.MiddleColorCheck->isEnabled());
    EXPECT_FALSE(f.MiddleColorSelector->isEnabled()) << "the middle picker needs its check too";
    for (TIndChart *chart : charts()) {
        EXPECT_TRUE(chart->gradient().visible);
        EXPECT_FALSE(chart->isBackWallTransparent());
    }
}

// Starts from two colours and clicks the middle check on and off again. The middle must reach the
// charts and the swatches alike, and leave them again as an invalid colour, which is how a
// gradient without a middle is told.
TEST_F(ChartPropFormTest, MiddleColourCheckAddsWhiteAndRemovesTheMiddleEverywhere)
{
    setGradient(true, Red, QColor(), Blue);
    TChartPropForm &f = open();
    EXPECT_FALSE(f.MiddleColorSelector->isEnabled());

    f.MiddleColorCheck->click();
    EXPECT_TRUE(f.MiddleColorSelector->isEnabled());
    // A gradient that had no middle has no colour to show, so white is put in. The picker has to
    // show it too, or it would disagree with the charts.
    EXPECT_EQ(f.MiddleColorSelector->SelectedColor(), clWhite);
    for (TIndChart *chart : charts()) {
        EXPECT_EQ(chart->gradient().middle, QColor(Qt::white));
        EXPECT_EQ(chart->gradient().start, Red);
    }
    EXPECT_EQ(f.DirectionButtons->GetButton(4)->Gradient().middle, QColor(Qt::white));

    f.MiddleColorCheck->click();
    EXPECT_FALSE(f.MiddleColorSelector->isEnabled());
    for (TIndChart *chart : charts())
        EXPECT_FALSE(chart->gradient().middle.isValid());
    // The swatches hold gradients of their own, so each is checked for a middle left behind.
    for (int k = 0; k < TGradDirectionButtons::Count; ++k)
        EXPECT_FALSE(f.DirectionButtons->GetButton(k)->Gradient().middle.isValid()) << k;
}

// One click exchanges start and end and leaves the middle alone: red, green, blue becomes blue,
// green, red. The pickers and swatches are checked along with the charts, because the second swap
// would go wrong if any of them kept the old order.
TEST_F(ChartPropFormTest, SwapTwiceLeavesTheGradientAsItWas)
{
    setGradient(true, Red, Green, Blue);
    TChartPropForm &f = open();
    f.ChangeColorButton->click();
    for (TIndChart *chart : charts()) {
        EXPECT_EQ(chart->gradient().start, Blue);
        EXPECT_EQ(chart->gradient().middle, Green);
        EXPECT_EQ(chart->gradient().end, Red);
    }
    EXPECT_EQ(f.StartColorSelector->SelectedColor(), ChartColor::toBgr(Blue));
    EXPECT_EQ(f.EndColorSelector->SelectedColor(), ChartColor::toBgr(Red));
    EXPECT_EQ(f.DirectionButtons->GetButton(0)->Gradient().start, Blue);

    f.ChangeColorButton->click();
    for (TIndChart *chart : charts()) {
        EXPECT_EQ(chart->gradient().start, Red);
        EXPECT_EQ(chart->gradient().middle, Green);
        EXPECT_EQ(chart->gradient().end, Blue);
    }
    EXPECT_EQ(f.StartColorSelector->SelectedColor(), ChartColor::toBgr(Red));
    EXPECT_EQ(f.DirectionButtons->GetButton(0)->Gradient().end, Blue);
}

// Each picker gets a colour of its own from the palette, so a route that wrote to another picker's place
// would show at the end.
TEST_F(ChartPropFormTest, EveryColourRouteReachesEveryChartItServes)
{
    setGradient(true, Red, Green, Blue);
    TChartPropForm &f = open();
    const TReszveny &r = main()->Reszveny;
    // Reads the same property from each chart, the main chart first, so a route that serves the
    // main chart alone fails at the second entry.
    const auto all = [this](const std::function<QColor(TIndChart *)> &read) {
        std::vector<QColor> colors;
        for (TIndChart *chart : charts())
            colors.push_back(read(chart));
        return colors;
    };
    // The data record holds its colours as integers with blue in the high byte; they are turned
    // into QColor to be compared like the rest.
    const auto one = [](int bgr) { return std::vector<QColor>{ChartColor::fromBgr(quint32(bgr))}; };
    // Pairs each picker with a function that reads the places its colour must reach. The position
    // in this list also decides which colour the picker is given, so the order matters to the last
    // check of the test. The functions run after the picking and so read the final state.
    const std::vector<std::pair<TQvOfficeColorSelector *, std::function<std::vector<QColor>()>>> routes = {
        {f.BackColorSelector, [&] { return all([](TIndChart *c) { return c->panelColor(); }); }},
        {f.StartColorSelector, [&] { return all([](TIndChart *c) { return c->gradient().start; }); }},
        {f.MiddleColorSelector, [&] { return all([](TIndChart *c) { return c->gradient().middle; }); }},
        {f.EndColorSelector, [&] { return all([](TIndChart *c) { return c->gradient().end; }); }},
        {f.LineColorSelector, [&] { return one(r.LineDiagColor); }},
        {f.CandleUpSelector, [&] { return one(r.CandleDiagUpColor); }},
        {f.CandleDownSelector, [&] { return one(r.CandleDiagDownColor); }},
        {f.CandleBorderSelector, [&] { return one(r.CandleDiagBorderColor); }},
        {f.AdvCandleUpSelector, [&] { return one(r.AdvCandleDiagUpColor); }},
        {f.AdvCandleDownSelector, [&] { return one(r.AdvCandleDiagDownColor); }},
        {f.AdvCandleBorder1Selector, [&] { return one(r.AdvCandleDiagBorderColor1); }},
        {f.AdvCandleBorder2Selector, [&] { return one(r.AdvCandleDiagBorderColor2); }},
        {f.BarUpSelector, [&] { return one(r.BarDiagUpColor); }},
        {f.BarDownSelector, [&] { return one(r.BarDiagDownColor); }},
        {f.InfoColorSelector,
         [&] {
             // The main chart has a second info panel besides the one all charts have, and the
             // same picker colours both.
             std::vector<QColor> colors = all([](TIndChart *c) { return c->InfoShape()->color(); });
             colors.push_back(main()->IndInfoShape()->color());
             return colors;
         }},
        {f.PriceLineColorSelector,
         [&] {
             // The current price keeps a colour of its own next to that of its line's pen, and
             // both must follow the picker.
             return std::vector<QColor>{main()->CurrentPrice()->Color(),
                                        main()->CurrentPrice()->Line()->Pen.color()};
         }},
        {f.GridColorSelector,
         [&] { return all([](TIndChart *c) { return c->bottomAxis()->look().grid.color; }); }},
        {f.AxisColorSelector,
         [&] { return all([](TIndChart *c) { return c->leftAxis()->look().axis.color; }); }},
        {f.TitleColorSelector, [&] { return std::vector<QColor>{main()->title().color}; }},
    };
    // A picker added to the dialog without a route here fails at this line instead of going
    // untested.
    ASSERT_EQ(routes.size(), size_t(f.ColorSelectors().size()));
    for (size_t i = 0; i < routes.size(); ++i) {
        // As the picker does: it shows the tool's colour, then reports the tool.
        TQvOfficeColorSelector *picker = routes[i].first;
        // Tool n shows palette entry n - 1, so route 0 takes tool 2 with Palette[1], and route 3
        // takes tool 5 with Palette[4].
        const int index = int(i) + 2;
        // The selected colour is set before the signal goes out, so the dialog's handler finds the
        // picker already showing the new choice.
        picker->SetSelectedColor(tool(picker, index)->BackGroundColor);
        Q_EMIT picker->OnSelect(index, tool(picker, index));
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        const QColor want = ChartColor::fromBgr(TQvOfficeColorSelector::Palette[i + 1]);
        for (const QColor &got : routes[i].second())
            EXPECT_EQ(got, want) << "route " << i;
    }
    // The end colour is route 3, so it was given Palette[3 + 1]. The swatches are no picker's
    // direct target and need this check of their own.
    EXPECT_EQ(f.DirectionButtons->GetButton(0)->Gradient().end,
              ChartColor::fromBgr(TQvOfficeColorSelector::Palette[4]))
        << "the swatches follow the gradient";
}

// Goes through the colour dialog twice, first cancelled and then accepted. The cancelled run comes
// first, while the start is still red, so a colour that slipped through would be seen.
TEST_F(ChartPropFormTest, MoreColoursReachesEveryChartAndItsCancelChangesNothing)
{
    setGradient(true, Red, QColor(), Blue);
    TChartPropForm &f = open();
    QColorDialog dialog;
    // Lends a local dialog to the program state, which lets the timer recognise it by address. The
    // pointer must be taken back at the end, before the dialog goes out of scope.
    ProgramState::SetColorDialog(&dialog);
    // Emitting the signal opens the colour dialog and does not return until that closes, so the
    // timer makes the choice from within. The seen flag fails the test if the dialog never came
    // up, which would otherwise look just like a cancel.
    const auto pickThroughDialog = [&](bool accept) {
        QTimer poll;
        bool seen = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &dialog)
                return;
            poll.stop();
            seen = true;
            // Green is set in both runs, so on cancel there is a changed colour that must be
            // thrown away.
            dialog.setCurrentColor(Green);
            accept ? dialog.accept() : dialog.reject();
        });
        poll.start(5);
        Q_EMIT f.StartColorSelector->OnSelect(
            TQvCustomOfficeColorSelector::MoreColorsTool,
            tool(f.StartColorSelector, TQvCustomOfficeColorSelector::MoreColorsTool));
        EXPECT_TRUE(seen);
    };

    pickThroughDialog(false);
    EXPECT_EQ(f.StartColorSelector->SelectedColor(), ChartColor::toBgr(Red));
    for (TIndChart *chart : charts())
        EXPECT_EQ(chart->gradient().start, Red);

    pickThroughDialog(true);
    EXPECT_EQ(f.StartColorSelector->SelectedColor(), ChartColor::toBgr(Green));
    for (TIndChart *chart : charts()) {
        EXPECT_EQ(chart->gradient().start, Green);
        // Setting the start through the dialog must leave the other end of the gradient as it was.
        EXPECT_EQ(chart->gradient().end, Blue);
    }
    ProgramState::SetColorDialog(nullptr);
}

// Deleting the text leaves the spin box without a number for a moment. The chart must keep its
// width of 2 then and not fall to the field's minimum, and take 7 as soon as the digit is typed,
// without Enter or a change of focus.
TEST_F(ChartPropFormTest, AnEmptyWidthFieldChangesNothingUntilANumberIsTyped)
{
    // A width of 2 lies within the bounds of all three fields, so opening does not alter it.
    main()->Reszveny.LineDiagWidth = 2;
    main()->CurrentPrice()->Line()->Pen.setWidth(2);
    container->SetGridWidth(2);
    TChartPropForm &f = open();
    const std::vector<std::pair<QSpinBox *, std::function<int()>>> fields = {
        {f.WidthSet, [&] { return main()->Reszveny.LineDiagWidth; }},
        {f.PriceLineWidth, [&] { return main()->CurrentPrice()->Line()->Pen.width(); }},
        {f.GridWidthSet, [&] { return container->GetIndChart(1)->leftAxis()->look().grid.width; }},
    };
    for (const auto &[field, width] : fields) {
        field->setFocus();
        // Select all and delete, as a user would; setting a value from code would never leave the
        // field empty.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), QString());
        EXPECT_EQ(width(), 2);
        QTest::keyClicks(field, QStringLiteral("7"));
        EXPECT_EQ(width(), 7);
    }
}

// The main chart's indicator panel must follow the slider even when there is no sub-chart, so it
// cannot depend on a walk over the sub-charts.
TEST_F(ChartPropFormTest, TransparencyWithoutSubChartsChangesBothMainPanels)
{
    container->RemoveAllSubCharts();
    TChartPropForm &f = open();
    f.ShapeTrack->setValue(30);
    EXPECT_EQ(main()->InfoShape()->transparency(), 30);
    EXPECT_EQ(main()->IndInfoShape()->transparency(), 30);
    EXPECT_EQ(f.ShapeLabel->text(), u"Százalék: 30");
}

// All the checks are put on before opening, so a single click turns each of them off and the
// result does not depend on defaults.
TEST_F(ChartPropFormTest, ChecksStylesAndTitleReachTheCharts)
{
    container->SetGridVisible(true);
    container->SetAxesVisible(true, true);
    container->SetInfoPanelVisible(true);
    main()->CurrentPrice()->SetVisible(true);
    main()->SetTitleVisible(true);
    TChartPropForm &f = open();
    f.GridCheck->click();
    // Only the left axis is switched off. The right one must stay visible, which shows that the
    // two checks do not act on each other.
    f.LeftAxisCheck->click();
    f.InfoVisible->click();
    f.LastPriceCheck->click();
    f.TitleVisibleCheck->click();
    // The style and font selectors are driven through their signals, without opening their lists.
    // The ps value has to arrive on the axes as the matching Qt pen style.
    Q_EMIT f.GridStyleSelector->OnSelectPenStyle(psDashDot);
    Q_EMIT f.PriceLineStyleSelector->OnSelectPenStyle(psSolid);
    Q_EMIT f.TitleFontSelector->OnSelectFontName(QStringLiteral("DejaVu Sans"));
    f.ShapeTrack->setValue(10);
    for (TIndChart *chart : charts()) {
        EXPECT_FALSE(chart->bottomAxis()->look().grid.visible);
        EXPECT_FALSE(chart->leftAxis()->isVisible());
        EXPECT_TRUE(chart->rightAxis()->isVisible());
        EXPECT_EQ(chart->rightAxis()->look().grid.style, Qt::DashDotLine);
        EXPECT_EQ(chart->InfoShape()->transparency(), 10);
    }
    EXPECT_FALSE(container->InfoPanelVisible());
    EXPECT_FALSE(main()->CurrentPrice()->CPVisible());
    EXPECT_EQ(main()->CurrentPrice()->Line()->Pen.style(), Qt::SolidLine);
    EXPECT_FALSE(main()->TitleVisible());
    // The space at the top belongs to the title; with the title hidden the margin is down to 5.
    EXPECT_EQ(main()->margins().top, 5);
    EXPECT_EQ(main()->title().font.family(), u"DejaVu Sans");
}

TEST_F(ChartPropFormTest, DirectionSwatchSetsTheDirectionOfEveryChart)
{
    TChartPropForm &f = open();
    // Swatch 7 stands for the radial gradient. The click has to reach the sub-charts too, not just
    // the chart whose gradient the swatches show.
    f.DirectionButtons->GetButton(7)->Click();
    for (TIndChart *chart : charts())
        EXPECT_EQ(chart->gradient().direction, GradientDirection::Radial);
}

// Triggers the menu item three times and closes the dialog with Escape, Return and the close
// button in turn. trigger() returns after the modal run, so the timer looks at the frame and
// closes the dialog while it is still up.
TEST_F(ChartPropFormTest, MenuItemShowsTheDialogModallyWithTheRedFrameAndFreesIt)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->Bellts1->text(), u"Tulajdonságok...");
    EXPECT_TRUE(window->GraphPopupMenu->actions().contains(window->Bellts1));
    // 0 is no key: it marks the pass that clicks the close button.
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return), 0}) {
        bool framed = false;
        // Becomes null by itself when the widget is deleted, which lets the test check afterwards
        // that closing also freed the dialog.
        QPointer<QWidget> shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            poll.stop();
            shown = modal;
            // Has to be read while the dialog is open, as the frame is off again when trigger()
            // returns.
            framed = window->Highlighted();
            auto *dialog = qobject_cast<TChartPropForm *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (key == 0)
                dialog->CloseButton->click();
            else
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key(key));
        });
        poll.start(5);
        window->Bellts1->trigger();
        EXPECT_TRUE(framed) << key;
        EXPECT_FALSE(window->Highlighted()) << key;
        // Checked right after trigger() with no events processed in between, so the dialog must be
        // gone by then and not just marked for later deletion.
        EXPECT_TRUE(shown.isNull()) << "freed on closing " << key;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Destroys the window while the dialog is open on its charts. The dialog is owned by the fixture
// and outlives them, so it has to hide and drop its container pointer, or a later click would
// reach deleted charts.
TEST_F(ChartPropFormTest, ClosesWhenItsChartsGo)
{
    TChartPropForm &f = open();
    window.reset();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Container(), nullptr);
}

} // namespace

namespace {

TEST_F(ChartPropFormTest, EveryPageShowsItsTextsWhole)
{
    // Kept in a variable so that it lasts until the texts have been measured.
    const ProgramFont pinned;
    TChartPropForm &f = open();
    // Lets the pending layout and paint events run, so the texts are measured at their final
    // sizes.
    QApplication::processEvents();
    // Joined into one string and compared with an empty one, so a failure lists the texts that
    // were cut.
    EXPECT_EQ(CutTexts(&f).join(u'\n').toStdString(), "");
}

} // namespace
