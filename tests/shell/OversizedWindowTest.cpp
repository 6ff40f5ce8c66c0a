// The demo workbook with its first chart's window far larger than any screen, as a damaged or hand-made file
// holds it, opened by the login as a user opens it.
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "core/Reszveny.h"
#include "documents/WorkbookFixture.h"
#include "platform/XmlDocument.h"
#include "shell/DemoWorkbookFixture.h"
#include "shell/ProgramRun.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 20000;

class OversizedWindow : public DemoWorkbookFixture
{
protected:
    // The demo workbook, its first window's sides and normal sides set to side.
    bool writeWorkbook(const QString &side) const
    {
        XmlDocument doc;
        if (!doc.load(QStringLiteral(QV_DEMO_WORKBOOK)))
            return false;
        XmlNode form = doc.documentElement()
                           .firstChild(QStringLiteral("Pages"))
                           .firstChild(QStringLiteral("Page0"))
                           .firstChild(QStringLiteral("Form0"));
        for (const char *name : {"Width", "Height", "OldWidth", "OldHeight"})
            form.setAttribute(QLatin1String(name), side);
        return doc.save(book);
    }

    // Dark pixels in the chart's plot: its candles. A chart without bars has none there.
    static int darkPixelsInPlot(const TGrafForm *chart)
    {
        Chart *main = chart->View()->MainChart();
        const QImage image = main->grab(main->plotRect()).toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        }
        return dark;
    }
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

} // namespace
