// The small intraday chart window: its workbook element, its axis states, its copy and its cursors.
#include "marketwindows/SmallGrafForm.h"

#include "chartengine/AnnotationTool.h"
#include "chartengine/Chart.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/CursorTool.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/ListIndexError.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/SetSGrafForm.h"
#include "support/DialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the chart form through its public members with no market feed behind it. Each test builds
// forms over a fixed instrument table, changes them by setters, menu actions, XML elements or
// hand-made Qt events, and then reads back the form, its axes and its chart tools. The fixture
// gives both ends of the XML path: written() produces a form's element and element() builds one
// for FromXML. Mouse tests first need withTwoTrades(), because pixel positions exist only once the
// chart has trades and a layout.
TInstrumentList market()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX index"), 2, QStringLiteral("index")));
    list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
    list.Add(Instrument(11, QStringLiteral("Tiszai Olaj")));
    return list;
}

class SmallGraf : public testing::Test
{
protected:
    // Stores the form as number 0 under a new "Page" root and returns the child named "Form0", the
    // same node and number that FromXML takes back.
    XmlNode written(TQvForm &form)
    {
        XmlNode root = doc.createDocumentElement(QStringLiteral("Page"));
        form.ToXML(doc, root, 0);
        return root.firstChild(QStringLiteral("Form0"));
    }
    // A "Form"0 element holding a "SmallGraf" element with the attributes given.
    XmlNode element(const QList<QPair<QString, QString>> &attributes)
    {
        XmlNode form = doc.createDocumentElement(QStringLiteral("Form0"));
        XmlNode own = form.appendChild(QStringLiteral("SmallGraf"));
        for (const auto &[name, value] : attributes)
            own.setAttribute(name, value);
        return form;
    }
    // GetItem goes by instrument id, not by position: 10 gives "Dunamenti Bank", the second entry
    // of a list of three. The reference points into the fixture's table, which outlives the forms
    // local to a test.
    const TInstData &dunamenti() const { return instruments.table.GetItem(10); }

    InstrumentTable instruments{market()};
    XmlDocument doc;
};

TEST_F(SmallGraf, StartsAsDesigned)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SmallGrafForm"));
    EXPECT_EQ(form.InstData().Id, 10);
    // The chart gets its final size only when the window is shown and the pending layout events
    // have run, so both must come before the size check.
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Chart1->size(), QSize(299, 235));
    EXPECT_FALSE(form.Dinamikus());
    EXPECT_DOUBLE_EQ(form.Chart1->bottomAxis()->minimum(), TSmallGrafForm::DayStart);
    EXPECT_DOUBLE_EQ(form.Chart1->bottomAxis()->maximum(), TSmallGrafForm::DayEnd);
    EXPECT_TRUE(form.Statikus1->isChecked());
    EXPECT_FALSE(form.RightAxis());
    EXPECT_FALSE(form.Curs1->isActive());
    EXPECT_FALSE(form.ArfAnno->isActive());
    EXPECT_TRUE(form.FirstBuild());
}

TEST_F(SmallGraf, RoundTripKeepsLookAxesAndPreviousCloseLine)
{
    TSmallGrafForm source(ftSmallGraf, dunamenti(), nullptr, false);
    // Every colour and width set here is different, so two attributes swapped in writing or
    // reading would show up below.
    source.SetChartColor(0x101010);
    source.SetGridColor(0x202020);
    source.SetGridWidth(3);
    source.SetGridVisible(false);
    source.SetArfColor(0x303030);
    source.SetForgAxisColor(0x404040);
    source.SetArfWidth(2);
    source.SetArfAxisColor(0x505050);
    source.SetTitleColor(0x606060);
    source.SetTitleFontName(QStringLiteral("Verdana"));
    source.SetRightAxis(true);
    source.SetDinamikus(true);
    source.LastZaro.PenColor = 0x707070;
    source.LastZaro.PenWidth = 4;
    source.LastZaro.Visible = false;

    const XmlNode node = written(source);
    // value(0) gives a default node when there is no child, so the name assertion that follows
    // also stops the test on an empty element.
    const XmlNode own = node.childElements().value(0);
    ASSERT_EQ(own.name(), QStringLiteral("SmallGraf"));
    QStringList names;
    for (const auto &attribute : own.attributes())
        names << attribute.first;
    // List equality covers order as well as names: adding, dropping or moving an attribute in
    // ToXML fails here.
    EXPECT_EQ(names, (QStringList{"RvNev", "Color", "GridColor", "IntraGrafColor", "IntraForgColor",
                                  "GridWidth", "GridVisible", "IntraGrafWidth", "ArfAxisColor", "TitleColor",
                                  "TitleFont", "RightAxis", "Dinamikus"}));
    EXPECT_EQ(own.attribute(QStringLiteral("RvNev")), QStringLiteral("10"));
    // A true flag is stored as "-1" and a false one as "0", as the hidden previous-close line
    // shows below.
    EXPECT_EQ(own.attribute(QStringLiteral("RightAxis")), QStringLiteral("-1"));
    const XmlNode lastZaro = own.childElements().value(0);
    EXPECT_EQ(lastZaro.name(), QStringLiteral("LastZaro"));
    EXPECT_EQ(lastZaro.attribute(QStringLiteral("Visible")), QStringLiteral("0"));

    // The reading form starts with an empty instrument, so id 10 can only have come from the
    // "RvNev" attribute.
    TSmallGrafForm read(ftSmallGraf, {}, nullptr, false);
    read.FromXML(node, 0);
    EXPECT_EQ(read.InstData().Id, 10);
    EXPECT_EQ(read.ChartColor(), 0x101010u);
    EXPECT_EQ(read.GridColor(), 0x202020u);
    EXPECT_EQ(read.GridWidth(), 3);
    EXPECT_FALSE(read.GridVisible());
    EXPECT_EQ(read.ArfColor(), 0x303030u);
    EXPECT_EQ(read.ForgAxisColor(), 0x404040u);
    EXPECT_EQ(read.ArfWidth(), 2);
    EXPECT_EQ(read.ArfAxisColor(), 0x505050u);
    EXPECT_EQ(read.TitleColor(), 0x606060u);
    EXPECT_EQ(read.TitleFontName(), QStringLiteral("Verdana"));
    EXPECT_TRUE(read.RightAxis());
    // The menu actions must follow the loaded state too, otherwise the next click would start from
    // the wrong check mark.
    EXPECT_TRUE(read.Forgalomajobbtengelyen1->isChecked());
    EXPECT_TRUE(read.Dinamikus());
    EXPECT_TRUE(read.Dinamikus1->isChecked());
    EXPECT_EQ(read.LastZaro.PenColor, 0x707070u);
    EXPECT_EQ(read.LastZaro.PenWidth, 4);
    EXPECT_FALSE(read.LastZaro.Visible);
}

TEST_F(SmallGraf, ReaderDefaultsAndInstrumentByName)
{
    TSmallGrafForm form(ftSmallGraf, {}, nullptr, false);
    // Set away from the defaults first: attributes absent from the element must reset these
    // values, not leave the old ones standing.
    form.SetChartColor(0x010101);
    form.SetRightAxis(true);
    // "RvNev" holds a name here, where the writer stores an id; the reader accepts both, and this
    // name resolves to id 11.
    form.FromXML(element({{QStringLiteral("RvNev"), QStringLiteral("Tiszai Olaj")},
                          {QStringLiteral("GradientVisible"), QStringLiteral("-1")}}),
                 0);
    EXPECT_EQ(form.InstData().Id, 11);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tiszai Olaj"));
    EXPECT_EQ(form.ChartColor(), TSmallGrafForm::DefaultColor);
    EXPECT_EQ(form.GridColor(), TSmallGrafForm::DefaultGridColor);
    EXPECT_EQ(form.ForgAxisColor(), TSmallGrafForm::DefaultVolumeColor);
    EXPECT_EQ(form.TitleFontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(form.GradientVisible());
    // A stored false sets the state; it does not toggle it.
    EXPECT_FALSE(form.RightAxis());
    EXPECT_EQ(form.LastZaro.PenColor, TLastZaro::DefaultPenColor);
    EXPECT_TRUE(form.LastZaro.Visible);

    // A name not in the table ends at instrument 1 without an error, while a number not in the
    // table, such as 99, throws ListIndexError.
    form.FromXML(element({{QStringLiteral("RvNev"), QStringLiteral("Nincs ilyen")}}), 0);
    EXPECT_EQ(form.InstData().Id, 1);
    EXPECT_THROW(form.FromXML(element({{QStringLiteral("RvNev"), QStringLiteral("99")}}), 0), ListIndexError);
}

TEST_F(SmallGraf, VolumeOnTheRightAxisAndBack)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    // The second pass starts from a state reached by switching back, so anything left over from
    // the first switch would be noticed.
    for (int pass = 0; pass < 2; ++pass) {
        form.Forgalomajobbtengelyen1->trigger();
        ASSERT_TRUE(form.RightAxis());
        EXPECT_EQ(form.IntraForg->verticalAxis(), VerticalAxis::Right);
        EXPECT_FALSE(form.VolumeAxis->isVisible());
        EXPECT_FALSE(form.Nulla->isActive());
        // With the volume on the right axis the price axis takes the full 100 percent; after
        // switching back it ends at 75, leaving a quarter free while the volume axis is visible.
        EXPECT_DOUBLE_EQ(form.Chart1->leftAxis()->endPosition(), 100);
        // Setting the state it already has must change nothing; a setter that merely toggled would
        // clear the check mark here.
        form.SetRightAxis(true);
        EXPECT_TRUE(form.Forgalomajobbtengelyen1->isChecked());

        form.Forgalomajobbtengelyen1->trigger();
        ASSERT_FALSE(form.RightAxis());
        EXPECT_EQ(form.Chart1->verticalAxisOf(form.IntraForg), form.VolumeAxis);
        EXPECT_TRUE(form.VolumeAxis->isVisible());
        EXPECT_TRUE(form.Nulla->isActive());
        EXPECT_DOUBLE_EQ(form.Chart1->leftAxis()->endPosition(), 75);
    }
}

TEST_F(SmallGraf, StatikusAfterDinamikusShowsTheTradingDayAgain)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    form.Dinamikus1->trigger();
    EXPECT_TRUE(form.Chart1->bottomAxis()->isAutomatic());
    // The axis is already dynamic after the menu action, so this repeated call checks that the
    // setter does not flip it back.
    form.SetDinamikus(true);
    EXPECT_TRUE(form.Dinamikus());
    form.Statikus1->trigger();
    // Read through the TTimeAxisSwitch base, so that callers who know only this interface get the
    // same state as the form itself.
    EXPECT_FALSE(static_cast<TTimeAxisSwitch &>(form).TimeAxisAutomatic());
    // The axis counts in fractions of a day: 0.375 * 24 is 9:00 and 0.71527... * 24 is 17:10.
    // Literal values are used here, so a change to DayStart or DayEnd is noticed as well.
    EXPECT_DOUBLE_EQ(form.Chart1->bottomAxis()->minimum(), 0.375);
    EXPECT_DOUBLE_EQ(form.Chart1->bottomAxis()->maximum(), 0.7152777777777778);
}

TEST_F(SmallGraf, CopyTakesInstrumentLookAndStates)
{
    TSmallGrafForm source(ftSmallGraf, dunamenti(), nullptr, false);
    source.SetArfAxisColor(0x123456);
    source.SetForgAxisColor(0x654321);
    source.SetRightAxis(true);
    source.SetDinamikus(true);
    source.LastZaro.PenWidth = 3;
    // The pen of the previous-close line belongs to the look and is copied, but its value is
    // market data: the copy stays at 0 and does not take over 99.
    source.LastZaro.Value = 99;
    // The target starts on another instrument, so finding id 10 afterwards proves that CopyProp
    // replaced it.
    TSmallGrafForm copy(ftSmallGraf, instruments.table.GetItem(11), nullptr, false);
    copy.CopyProp(&source);
    EXPECT_EQ(copy.InstData().Id, 10);
    EXPECT_EQ(copy.ArfAxisColor(), 0x123456u);
    EXPECT_EQ(copy.ForgAxisColor(), 0x654321u);
    EXPECT_TRUE(copy.RightAxis());
    EXPECT_TRUE(copy.Dinamikus());
    EXPECT_EQ(copy.LastZaro.PenWidth, 3);
    EXPECT_EQ(copy.LastZaro.Value, 0);
    EXPECT_EQ(copy.FormInstrument().Id, 10);
}

TEST_F(SmallGraf, SettingsDialogColourPickersStandAsTallAsEachOther)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    TSetSGrafForm dialog(&form);
    dialog.show();
    // Measured after show(), when the layout has set the heights. One picker serves as the
    // yardstick, and it must itself be at least as tall as a spin box wants to be.
    const int height = dialog.RacsColor->height();
    EXPECT_GE(height, dialog.RacsWidth->sizeHint().height());
    for (const TQvOfficeColorSelector *picker :
         {dialog.HatterColor, dialog.ForgalomColor, dialog.TengelyColor, dialog.ArfColor, dialog.ZaroColor,
          dialog.CimColor})
        EXPECT_EQ(picker->height(), height);
}

TEST_F(SmallGraf, SettingsDialogAppliesEveryChangeAtOnce)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    TSetSGrafForm dialog(&form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Intaday Grafikon tulajdonságok"));
    // The dialog loads its controls from the form on construction, before any of them is touched.
    EXPECT_EQ(dialog.TengelyColor->SelectedColor(), form.ArfAxisColor());
    // Each control writes to the form from its own change signal, so the values are there without
    // closing or accepting the dialog.
    dialog.ZaroWidth->setValue(3);
    dialog.ZaroVisible->setChecked(false);
    dialog.RacsVisible->setChecked(false);
    dialog.RacsWidth->setValue(4);
    dialog.ArfWidth->setValue(2);
    EXPECT_EQ(form.LastZaro.PenWidth, 3);
    EXPECT_FALSE(form.LastZaro.Visible);
    EXPECT_FALSE(form.GridVisible());
    EXPECT_EQ(form.GridWidth(), 4);
    EXPECT_EQ(form.ArfWidth(), 2);

    // A swatch applies its colour; "Több szín..." the colour dialog's, only on its OK.
    dialog.TengelyColor->SetSelectedColor(0x00FF00);
    // The signal is emitted by hand and passes no colour here, so the picker must already hold the
    // new one. MoreColorsTool as first argument opens the colour dialog instead.
    Q_EMIT dialog.TengelyColor->OnSelect(5, nullptr);
    EXPECT_EQ(form.ArfAxisColor(), 0x00FF00u);
    {
        DialogDriver driver;
        // The answer is registered before the signal, because the colour dialog opens and closes
        // inside the emit.
        driver.answer<QColorDialog>([](QColorDialog *colours) {
            colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
            colours->accept();
        });
        Q_EMIT dialog.ForgalomColor->OnSelect(TQvCustomOfficeColorSelector::MoreColorsTool, nullptr);
    }
    EXPECT_EQ(form.ForgAxisColor(), RGBColor(0x12, 0x34, 0x56));
    // The picked colour must also return to the picker, or its display would differ from the
    // chart.
    EXPECT_EQ(dialog.ForgalomColor->SelectedColor(), RGBColor(0x12, 0x34, 0x56));
    {
        DialogDriver driver;
        driver.answer<QColorDialog>([](QColorDialog *colours) { colours->reject(); });
        Q_EMIT dialog.HatterColor->OnSelect(TQvCustomOfficeColorSelector::MoreColorsTool, nullptr);
    }
    EXPECT_EQ(form.ChartColor(), TSmallGrafForm::DefaultColor);
}

TEST_F(SmallGraf, PropertiesShowTheDialogWhileTheWindowIsMarked)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    bool marked = false;
    DialogDriver driver;
    driver.answer<TSetSGrafForm>([&](TSetSGrafForm *dialog) {
        // The highlight has to be sampled inside the callback: Tulajdonsgok1Click returns only
        // after the dialog has closed, and by then the mark is gone again.
        marked = form.Highlighted();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form.Tulajdonsgok1Click();
    EXPECT_TRUE(marked);
    EXPECT_FALSE(form.Highlighted());
}

// Over a window at the screen's top-left corner, the settings centred on it would reach above and left of the
// screen: they open wholly on it.
TEST_F(SmallGraf, PropertiesOverAWindowAtTheCornerOpenWhollyOnTheScreen)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form.move(screen.topLeft());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QRect frame;
    DialogDriver driver;
    driver.answer<TSetSGrafForm>([&](TSetSGrafForm *dialog) {
        // The frame is measured only once the dialog is exposed. If that times out, frame stays
        // empty and the assertion below fails, while Escape is still sent so that the test does
        // not hang.
        if (QTest::qWaitForWindowExposed(dialog))
            frame = dialog->frameGeometry();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form.Tulajdonsgok1Click();
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

// Two trades drawn and the chart laid out at its window size; returns the pixel of the second trade.
QPoint withTwoTrades(TSmallGrafForm &form)
{
    form.show();
    QApplication::processEvents();
    form.LastZaro.Value = 100;
    // Each trade goes into both series at the same time value, so that one index finds the price
    // and its volume.
    form.IntraGraf->addXY(0.40, 100);
    form.IntraForg->addXY(0.40, 5);
    form.IntraGraf->addXY(0.45, 102);
    form.IntraForg->addXY(0.45, 7);
    // The image is thrown away; drawing it computes the axis scales and the plot rectangle that
    // toPixel and plotRect rely on.
    form.Chart1->toImage(form.Chart1->size());
    return {int(form.Chart1->bottomAxis()->toPixel(0.45)), form.Chart1->plotRect().center().y()};
}

// Sends a move with no button held straight to the chart, in chart coordinates, so it counts as
// hovering and not as dragging.
void moveMouse(TSmallGrafForm &form, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, form.Chart1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.Chart1, &move);
}

TEST_F(SmallGraf, CursorsAndAnnotationFollowTheMouseInsideThePlotOnly)
{
    TSmallGrafForm form(ftSmallGraf, dunamenti(), nullptr, false);
    const QPoint at = withTwoTrades(form);
    moveMouse(form, at);
    EXPECT_TRUE(form.Curs1->isActive());
    EXPECT_TRUE(form.Curs2->isActive());
    EXPECT_TRUE(form.ArfAnno->isActive());
    // The pixel was cut to an integer, yet the cursor stands exactly at 0.45: it snaps to the
    // trade and not to the mouse.
    EXPECT_DOUBLE_EQ(form.Curs2->xValue(), 0.45);
    // The expected text comes from the same function the form's texts use, so this checks the
    // trade and previous close handed to it, not the wording.
    EXPECT_EQ(form.ArfAnno->text(), SmallGrafText::Annotation({0.45, 102, 7}, 100));

    form.SetRightAxis(true);
    // One pixel lower is still inside the plot. With the volume on the right axis the second
    // cursor stays off.
    moveMouse(form, at + QPoint(0, 1));
    EXPECT_FALSE(form.Curs2->isActive());

    // The x position is still that of a trade; only the height, 5 pixels below the plot, takes the
    // mouse outside.
    moveMouse(form, QPoint(at.x(), form.Chart1->plotRect().bottom() + 5));
    EXPECT_FALSE(form.Curs1->isActive());
    EXPECT_FALSE(form.ArfAnno->isActive());
    EXPECT_TRUE(form.ArfAnno->text().isEmpty());
}

TEST_F(SmallGraf, EnteringAnotherSmallChartSwitchesTheFirstOnesCursorsOff)
{
    QMdiArea area;
    TQvForm::SetMdiClientArea(&area);
    // The MDI area is static state shared by all forms, so it is reset even when an assertion
    // leaves the test early. Declared after the area, the guard runs before the area is destroyed.
    const auto unset = qScopeGuard([] { TQvForm::SetMdiClientArea(nullptr); });
    auto *first = new TSmallGrafForm(ftSmallGraf, dunamenti(), nullptr, false);
    auto *second = new TSmallGrafForm(ftSmallGraf, dunamenti(), nullptr, false);
    moveMouse(*first, withTwoTrades(*first));
    ASSERT_TRUE(first->Curs1->isActive());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), second->mapToGlobal(QPointF(5, 5)));
    // The enter event goes to the second window only; the first must lose its cursors without
    // receiving any event itself.
    QApplication::sendEvent(second, &enter);
    EXPECT_FALSE(first->Curs1->isActive());
    EXPECT_FALSE(first->ArfAnno->isActive());
    first->Free();
    second->Free();
}

// The buttons argument is the state after the event: the left button for a press or drag, none for
// a release.
void sendMouse(TSmallGrafForm &form, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, form.Chart1->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(form.Chart1, &event);
}

TEST_F(SmallGraf, DraggingTheChartMovesTheWindowInItsPanel)
{
    QMdiArea panel;
    panel.resize(800, 600);
    auto *form = new TSmallGrafForm(ftSmallGraf, dunamenti(), &panel, true);
    form->SetBounds(QRect(20, 30, 320, 280));
    const QPoint at(60, 60);
    sendMouse(*form, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(*form, QEvent::MouseMove, at + QPoint(40, 25), Qt::LeftButton);
    sendMouse(*form, QEvent::MouseButtonRelease, at + QPoint(40, 25), Qt::NoButton);
    // The window moves by the mouse's path, (20, 30) + (40, 25) = (60, 55), and keeps its size.
    EXPECT_EQ(form->Bounds(), QRect(60, 55, 320, 280));
    // After the release, moving the mouse only moves the cursors.
    sendMouse(*form, QEvent::MouseMove, at + QPoint(90, 25), Qt::NoButton);
    EXPECT_EQ(form->Bounds().topLeft(), QPoint(60, 55));
    form->Free();
}

} // namespace
