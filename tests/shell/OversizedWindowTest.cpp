// The demo workbook with its first chart's window far larger than any screen, or of no size, as a damaged or
// hand-made file holds it, opened by the login as a user opens it.
#include "charts/ChartPicture.h"
#include "charts/PreviewForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/Reszveny.h"
#include "documents/FloatFormList.h"
#include "documents/WorkbookFixture.h"
#include "platform/XmlDocument.h"
#include "shell/DemoWorkbookFixture.h"
#include "shell/ProgramRun.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 20000;

class OversizedWindow : public DemoWorkbookFixture
{
protected:
    // The first window's element in a workbook.
    static XmlNode firstForm(const XmlDocument &doc)
    {
        return doc.documentElement()
            .firstChild(QStringLiteral("Pages"))
            .firstChild(QStringLiteral("Page0"))
            .firstChild(QStringLiteral("Form0"));
    }

    // The demo workbook, its first window's sides and normal sides set to side.
    bool writeWorkbook(const QString &side) const
    {
        XmlDocument doc;
        if (!doc.load(QStringLiteral(QV_DEMO_WORKBOOK)))
            return false;
        XmlNode form = firstForm(doc);
        for (const char *name : {"Width", "Height", "OldWidth", "OldHeight"})
            form.setAttribute(QLatin1String(name), side);
        return doc.save(book);
    }

    static int darkPixels(const QImage &image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        }
        return dark;
    }

    // Dark pixels in the chart's plot: its candles. A chart without bars has none there.
    static int darkPixelsInPlot(const TGrafForm *chart)
    {
        Chart *main = chart->View()->MainChart();
        return darkPixels(main->grab(main->plotRect()).toImage());
    }

    // The window, its frame too, lies within the free area of its screen.
    static void expectWithinItsScreen(const QWidget *window)
    {
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(window->screen()->availableGeometry().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }

    // Once on the screen with its frame, the window comes to lie within the free area of its screen.
    static void expectFramedWithinItsScreen(QWidget *window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        if (!QTest::qWaitFor(
                [window] { return window->screen()->availableGeometry().contains(window->frameGeometry()); }))
            expectWithinItsScreen(window);
    }

    // The workbook opened, its first chart shown with its bars.
    static TGrafForm *loadedFirstChart()
    {
        TGrafForm *chart = ProgramRun::chart(0, 0);
        if (!chart || !QTest::qWaitFor([chart] { return chart->View()->Reszveny().LoadedCount > 0; }, WaitMs))
            return nullptr;
        ProgramRun::viewTab(0, 0);
        return chart;
    }
};

// A window of no size, or of less.
class UnsizedWindow : public OversizedWindow
{
};

// No message comes up: the window is brought to the longest side a screen shows, its chart too large for a
// frame of its own is left blank, the other chart shows its bars, and the menus open.
TEST_F(OversizedWindow, TheWorkbookOpensAndTheOtherChartShowsItsBars)
{
    for (const char *side : {"100000", "2147483647"}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(writeWorkbook(QLatin1String(side)));
        DialogDriver driver;
        ProgramRun run(book);
        TGrafForm *huge = ProgramRun::chart(0, 0);
        TGrafForm *other = ProgramRun::chart(0, 1);
        ASSERT_TRUE(huge && other);
        EXPECT_EQ(huge->Bounds().size(), QSize(32767, 32767));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return huge->View()->Reszveny().LoadedCount > 0 && other->View()->Reszveny().LoadedCount > 0;
            },
            WaitMs));
        run.main.repaint();
        QCoreApplication::processEvents();
        EXPECT_FALSE(run.main.grab().isNull());
        EXPECT_GT(darkPixelsInPlot(other), 1000);

        QMenuBar *menus = run.main.menuBar();
        ASSERT_TRUE(menus->isEnabled());
        QAction *window = menus->actions().value(2);
        ASSERT_EQ(window->text(), QStringLiteral("Ablak"));
        QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(window).center());
        EXPECT_TRUE(QTest::qWaitFor([window] { return window->menu()->isVisible(); }, WaitMs));
        window->menu()->close();
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
    }
}

// "Leválaszt" floats the window at the screen's top-left no larger than the screen has room for.
TEST_F(OversizedWindow, DetachedItFitsTheScreen)
{
    ASSERT_TRUE(writeWorkbook(QStringLiteral("100000")));
    DialogDriver driver;
    ProgramRun run(book);
    TGrafForm *huge = loadedFirstChart();
    ASSERT_NE(huge, nullptr);
    run.main.Detach->trigger();
    ASSERT_EQ(huge->Host(), FormHost::Floating);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(huge));
    EXPECT_EQ(FloatForms->IndexOf(huge), 0);
    expectWithinItsScreen(huge);
    EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
}

// A floating window read from the file at that size, normal at a place that would put most of it off the
// screen, or minimised or maximised, opens and restores whole on its screen.
TEST_F(OversizedWindow, AFloatingWindowReadFromTheFileOpensAndRestoresWithinItsScreen)
{
    for (const char *state : {"0", "1", "2"}) {
        SCOPED_TRACE(state);
        XmlDocument doc;
        ASSERT_TRUE(doc.load(QStringLiteral(QV_DEMO_WORKBOOK)));
        XmlNode floating =
            doc.documentElement().firstChild(QStringLiteral("FloatForms")).appendCopy(firstForm(doc));
        for (const char *name : {"Width", "Height", "OldWidth", "OldHeight"})
            floating.setAttribute(QLatin1String(name), QStringLiteral("100000"));
        for (const char *name : {"Left", "OldLeft"})
            floating.setAttribute(QLatin1String(name), QStringLiteral("660"));
        floating.setAttribute(QStringLiteral("WindowState"), QLatin1String(state));
        ASSERT_TRUE(doc.save(book));
        DialogDriver driver;
        ProgramRun run(book);
        ASSERT_EQ(FloatForms->Count(), 1) << driver.messages.join(u'|').toStdString();
        TQvForm *form = FloatForms->Items(0);
        if (form->WindowStateCode() == 0)
            expectFramedWithinItsScreen(form);
        form->ShowNormalState();
        expectFramedWithinItsScreen(form);
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
    }
}

// The print preview's picture of the chart takes no more than a picture may, and its page shows the candles.
TEST_F(OversizedWindow, ThePrintPreviewShowsTheChartWithinThePicturesMemory)
{
    ASSERT_TRUE(writeWorkbook(QStringLiteral("100000")));
    DialogDriver driver;
    ProgramRun run(book);
    TGrafForm *huge = loadedFirstChart();
    ASSERT_NE(huge, nullptr);
    TQvChartContainer *container = huge->View()->ChartContainer();
    const QRect shown = container->geometry();
    TPreviewForm form;
    form.ChartContainer = container;
    form.CreatePages();
    ASSERT_FALSE(form.Picture().isNull());
    EXPECT_LE(form.Picture().sizeInBytes(), ChartPicture::LargestBytes);
    EXPECT_NEAR(double(form.Picture().width()) / form.Picture().height(),
                double(shown.width()) / shown.height(), 0.01);
    EXPECT_EQ(container->geometry(), shown);

    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);
    QImage page(printer.pageLayout().fullRectPixels(printer.resolution()).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        form.DrawChartPage(painter, &printer);
    }
    EXPECT_GT(darkPixels(page), 200);
    EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
}

// A stored side of 0 or less opens the window at 400 x 300, which "Mentés" writes back.
TEST_F(UnsizedWindow, OpensAndIsSavedAtTheDefaultSize)
{
    for (const char *side : {"0", "-1"}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(writeWorkbook(QLatin1String(side)));
        DialogDriver driver;
        ProgramRun run(book);
        TGrafForm *chart = loadedFirstChart();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->Bounds().size(), QSize(400, 300));
        EXPECT_TRUE(chart->isVisible());
        ASSERT_TRUE(run.main.SaveWorkBookClick());
        XmlDocument saved;
        ASSERT_TRUE(saved.load(book));
        const XmlNode form = firstForm(saved);
        for (const char *name : {"Width", "OldWidth"})
            EXPECT_EQ(form.attribute(QLatin1String(name)).toStdString(), "400") << name;
        for (const char *name : {"Height", "OldHeight"})
            EXPECT_EQ(form.attribute(QLatin1String(name)).toStdString(), "300") << name;
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
    }
}

} // namespace
