// The save questions of closing and exit, met as a user meets them: the demo workbook and a workspace against
// the stand-in, opened by the login, only viewed sheet by sheet while trades come in, then changed.
#include "StandinService.h"
#include "charts/GrafForm.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChartContainer.h"
#include "core/Reszveny.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/VedazuvFile.h"
#include "documents/WorkbookFixture.h"
#include "platform/SpecialFolders.h"
#include "shell/DemoWorkbookFixture.h"
#include "shell/ProgramRun.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 20000;
const QString kWorkbookQuestion = QStringLiteral("Kívánja menteni a \"demo.mwf\" változásait?");
const QString kWorkspaceQuestion = QStringLiteral("Kívánja menteni a Rurized változásait?");

// The volume sub-chart "Forgalom (5)" of the chart's period.
void addVolume(TGrafForm *chart)
{
    TQvChartContainer *container = chart->View()->ChartContainer();
    const int period = container->Period();
    for (const auto &list : container->IndDataLists().lists()) {
        list->GetItem(period)->SetActive(list->IndChartType == icForg);
        if (list->IndChartType == icForg) {
            ASSERT_EQ(GetIndicatorName(*list, period), u"Forgalom (5)");
        }
    }
    chart->View()->RebuildIndicators();
    ASSERT_EQ(container->SubChartCount(), 1);
}

class SaveQuestion : public DemoWorkbookFixture
{
protected:
    void SetUp() override
    {
        QFile::remove(SpecialFolders::dataDir() + QStringLiteral("/ZevOdiz.xml"));
        DemoWorkbookFixture::SetUp();
        // The feeds poll every half second.
        ASSERT_TRUE(service.control(QStringLiteral("heartbeat"), "intra=0,5&best5=0,5&bettable=0,5"));
    }
};

TEST_F(SaveQuestion, OnlyViewingAsksNothingAndAChangeAsks)
{
    {
        // The demo workbook, saved on another day, gets a sheet of market windows and one of charts, the
        // first maximised, and on its first sheet a daily chart with the volume sub-chart; the workspace gets
        // three sheets of market windows. Both are saved at exit.
        ProgramRun run(book);
        ASSERT_EQ(MainDoc->WorkBook()->GetPageCount(), 1);
        run.main.NewSheetClick();
        run.main.NewTradeListClick();
        run.main.NewQuoteBoardClick();
        run.main.NewSheetClick();
        run.main.NewChartClick();
        MainDoc->OpenInstForm(ftGraf, run.main.Instruments.GetItem(11), false);
        MainDoc->SelectSheet(0);
        auto *daily = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
        ASSERT_NE(daily, nullptr);
        daily->View()->Reszveny().InstData = run.main.Instruments.GetItem(11);
        ASSERT_TRUE(daily->View()->LoadInstrument());
        addVolume(daily);
        ProgramRun::viewTab(0, 0);
        run.main.VedazuvClick();
        run.ved.NewTradeListClick();
        run.ved.NewSheetClick();
        run.ved.NewQuoteBoardClick();
        run.ved.NewsButtonClick();
        run.ved.NewSheetClick();
        run.ved.NewTradeListClick();
        VedazuvDoc->SelectSheet(0);
        DialogDriver driver({"Igen", "Igen"});
        EXPECT_TRUE(run.main.close());
        EXPECT_EQ(driver.messages, QStringList({kWorkbookQuestion, kWorkspaceQuestion}));
    }
    {
        // Reopened on the window it was left on and only viewed, sheet by sheet and back to the first, while
        // the 1-minute chart takes new trades: neither is asked about.
        ProgramRun run;
        ASSERT_EQ(MainDoc->WorkBook()->GetPageCount(), 3);
        const TGrafForm *daily = ProgramRun::chart(0, 2);
        ASSERT_NE(daily, nullptr);
        ASSERT_GT(daily->View()->Reszveny().LoadedCount, 0);
        ASSERT_EQ(daily->View()->ChartContainer()->SubChartCount(), 1);
        EXPECT_TRUE(run.main.WorkBookFile()->IsUnchanged()) << "the chart with its volume is as it was saved";
        TGrafForm *live = ProgramRun::chart(0, 1);
        ASSERT_NE(live, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([live] { return live->View()->Reszveny().LoadedCount > 0; }, WaitMs));
        const int bars = live->View()->Reszveny().LoadedCount;
        ProgramRun::view(MainDoc->WorkBook(), {1, 2, 0});
        EXPECT_EQ(MainDoc->WorkBook()->GetPage(0)->TabSet()->GetActiveTabIndex(), 0);
        ASSERT_TRUE(service.control(QStringLiteral("clock"), "advance=600"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return live->View()->Reszveny().LoadedCount > bars; }, WaitMs));
        run.main.VedazuvClick();
        ASSERT_EQ(VedazuvDoc->WorkBook()->GetPageCount(), 3);
        ProgramRun::view(VedazuvDoc->WorkBook(), {1, 2, 0});
        DialogDriver driver;
        EXPECT_TRUE(run.main.close());
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
    }
    {
        // A window moved and a sheet added: both are asked about.
        ProgramRun run;
        TGrafForm *daily = ProgramRun::chart(0, 0);
        ASSERT_NE(daily, nullptr);
        daily->SetBounds(daily->Bounds().translated(40, 30));
        run.main.VedazuvClick();
        run.ved.NewSheetClick();
        DialogDriver driver({"Nem", "Nem"});
        EXPECT_TRUE(run.main.close());
        EXPECT_EQ(driver.messages, QStringList({kWorkbookQuestion, kWorkspaceQuestion}));
    }
}

} // namespace
