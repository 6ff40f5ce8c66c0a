// The settings dialog against windows fed by the stand-in: "Alkalmaz" and Yes give the open windows the new
// look, and new charts start with the new indicator set.
#include "StandinService.h"
#include "charts/GrafForm.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "documents/WorkbookFixture.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/TradeRows.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "shell/Form1.h"
#include "shell/SetupForm.h"
#include "shell/SetupIndicatorPage.h"
#include "shell/SetupPreviewPage.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// An entry counts only when it has a Chart object as well as the wanted kind, so an indicator that
// is listed but has no chart gives false.
bool showsIndicator(TGrafForm *chart, int chartKind)
{
    for (TIndDataList *list : chart->View()->ChartContainer()->IndDataLists().activeIn(7)) {
        if (list->IndChartType == chartKind && list->Chart)
            return true;
    }
    return false;
}

// Logged in to the stand-in with no settings or indicator file of its own; both go again at the end.
class SetupStandin : public testing::Test
{
protected:
    // The old files go before the environment is made, so it cannot start from settings an earlier
    // run left behind. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(service.isRunning());
        removeFiles();
        environment.emplace();
        RegisterIndicatorKinds();
        ASSERT_TRUE(LogInAsDemo(conn, service));
    }
    void TearDown() override
    {
        // The environment ends first, so anything it might still write on its way out is removed
        // with the rest.
        environment.reset();
        removeFiles();
    }
    static void removeFiles()
    {
        QFile::remove(TQvIniFile::defaultFileName());
        QFile::remove(IndicatorSettingsFile::defaultFileName());
    }

    // Members are destroyed in reverse order, so the connection goes before the service it is
    // logged in to.
    StandinService service;
    // Optional, because a plain member would be constructed before SetUp has removed the files.
    std::optional<StartupEnvironment> environment;
    THttpConn conn;
};

TEST_F(SetupStandin, OpenWindowsTakeTheNewSettings)
{
    TForm1 main;
    QStringList tools;
    for (QAction *menu : main.menuBar()->actions()) {
        if (menu->text() == "Eszközök") {
            for (QAction *item : menu->menu()->actions())
                tools << item->text();
        }
    }
    // indexOf gives -1 for a missing item, and -1 is below every valid position, so this check
    // alone would pass without "Beállítások...". The next one rules that out.
    EXPECT_LT(tools.indexOf("Beállítások..."), tools.indexOf("Fájl konvertálás"));
    EXPECT_GE(tools.indexOf("Beállítások..."), 0);
    main.NewSheetClick();
    MainDoc->SetRefDate(DayNumber::dayOf(DayNumber::today()));
    auto *chart = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
    TInstrumentList one;
    TInstData record;
    record.Id = 11;
    record.Name = "OTP";
    one.Add(record);
    auto *trades = qobject_cast<TKotesListForm *>(MainDoc->OpenListForm(ftKotesList, one));
    ASSERT_TRUE(chart && trades);
    // The starting state: without it, the same check after applying would prove no change.
    EXPECT_FALSE(showsIndicator(chart, icRSI));

    {
        // The dialog lives only in this block. ApplyToExistingWindows is static and runs after it
        // is gone, so the new look has to reach the windows without the dialog object.
        TSetupForm form;
        form.BackColor->SetSelectedColor(0x00CC00);
        // StoreColor takes no row, so the row is selected first. Row 0 is the colour read back
        // below as UpColor.
        form.TradeListPage->SelectRow(0);
        form.TradeListPage->StoreColor(0x0000AA);
        TSetupIndicatorPage &page = *form.IndicatorPage;
        // The row is found by its kind, so the test does not depend on the order of the list.
        for (int row = 0; row < page.List->count(); ++row) {
            if (page.ListAt(row)->IndChartType == icRSI)
                page.List->item(row)->setCheckState(Qt::Checked);
        }
        // Made before the click, because the click returns only after the question has been
        // answered.
        DialogDriver driver({"Igen"});
        form.OKBtn->click();
        ASSERT_TRUE(form.ApplyRequested());
    }
    TSetupForm::ApplyToExistingWindows();

    EXPECT_EQ(chart->View()->MainChart()->panelColor(), QColor(0x00, 0xCC, 0x00));
    EXPECT_TRUE(showsIndicator(chart, icRSI)) << "the chart takes the default indicator set again";
    EXPECT_EQ(trades->Rows()->UpColor, 0x0000AA);

    auto *fresh = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(showsIndicator(fresh, icRSI));
    EXPECT_EQ(fresh->View()->MainChart()->panelColor(), QColor(0x00, 0xCC, 0x00));
    // The workers stop and the global pointer is cleared while the main window still exists, so
    // its windows are destroyed with no connection to reach for.
    conn.StopWorkers();
    HttpConn = nullptr;
}

// Every whole number of the settings file at the limits of its type (colours, widths, styles, sizes,
// views, the cursor, transparency): new windows of every kind and open ones taking the settings again read
// them and draw without overflow. The main window's and VedAzuv's placement is read elsewhere.
TEST_F(SetupStandin, EveryWholeNumberOfTheSettingsAtTheLimits)
{
    TForm1 main;
    main.resize(1200, 900);
    main.NewSheetClick();
    MainDoc->SetRefDate(DayNumber::dayOf(DayNumber::today()));
    {
        // SetUp removed the settings file, so OK is pressed once before the loops below look for
        // values to overwrite.
        TSetupForm form;
        DialogDriver driver({"Nem"});
        form.OKBtn->click();
    }
    TInstrumentList one;
    TInstData record;
    record.Id = 11;
    record.Name = "OTP";
    one.Add(record);
    // The smallest and largest 32-bit integers, then -1 and 0. Each limit is itself a whole
    // number, so the next round finds and replaces it: "-2147483648" becomes "2147483647", then
    // "-1", then "0".
    for (const char *limit : {"-2147483648", "2147483647", "-1", "0"}) {
        SCOPED_TRACE(limit);
        for (const QString &section : GlobalIni->readSections()) {
            if (section == u"MForm" || section == u"KForm")
                continue;
            for (const QString &key : GlobalIni->readSection(section)) {
                int number = 0;
                // A value that does not parse as a whole number keeps its text.
                if (HunFormat::tryStrToInt(GlobalIni->readString(section, key, QString()), number))
                    GlobalIni->writeString(section, key, QLatin1String(limit));
            }
        }
        // Opened after the values are written, so they start with the limits. Nothing here closes
        // them between rounds, so later rounds also apply settings to the windows of earlier ones.
        QList<TQvForm *> windows{MainDoc->OpenForm(ftGraf),
                                 MainDoc->OpenListForm(ftKotesList, one),
                                 MainDoc->OpenListForm(ftBetTabla, one),
                                 MainDoc->OpenOfferBook(record),
                                 MainDoc->OpenIntradayChart(record),
                                 MainDoc->OpenForm(ftTeenForgalom)};
        EXPECT_FALSE(windows.contains(nullptr));
        TSetupForm::ApplyToExistingWindows();
        // grab() renders the window with its children into a pixmap, which makes them paint
        // although the main window is never shown.
        EXPECT_FALSE(main.grab().isNull());
    }
    conn.StopWorkers();
    HttpConn = nullptr;
}

} // namespace
