/*
 * Tests the indicator page of the settings dialog, from the list and its controls down to the XML
 * file that OK writes. A row of the list stands for a TIndDataList, which keeps a separate
 * TIndData for each chart period; the controls show and edit the entry for the selected row and
 * the selected period. Rows are sorted by their displayed names, so the tests look them up with
 * rowOf() instead of relying on fixed numbers. A form built later reads the stored file back, or
 * falls back to 25 default indicators when the file is absent or cannot be read.
 */
#include "shell/SetupIndicatorPage.h"

#include "charts/IndicatorCatalog.h"
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "documents/WorkbookFixture.h"
#include "shell/SetupFixture.h"
#include "shell/SetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using SetupIndicators = SetupFixture;

// Needs both kinds, as an indicator is identified by the pair. Returns the first match from the
// top, so of a kind that was added twice the upper row is found, and -1 when the list has none.
int rowOf(const TSetupIndicatorPage &page, int seriesKind, int chartKind)
{
    for (int row = 0; row < page.List->count(); ++row) {
        const TIndDataList *list = page.ListAt(row);
        if (list->IndSeriesType == seriesKind && list->IndChartType == chartKind)
            return row;
    }
    return -1;
}

QStringList texts(const TSetupIndicatorPage &page)
{
    QStringList all;
    for (int row = 0; row < page.List->count(); ++row)
        all << page.List->item(row)->text();
    return all;
}

TEST_F(SetupIndicators, DefaultSetSortedAndUnchecked)
{
    TSetupForm form;
    TSetupIndicatorPage &page = *form.IndicatorPage;
    ASSERT_EQ(page.List->count(), 25);
    EXPECT_EQ(page.Period(), 7);
    EXPECT_EQ(page.PeriodCombo->currentText(), "Napi");
    int overlays = 0;
    for (int row = 0; row < 25; ++row) {
        EXPECT_FALSE(page.List->Checked(row));
        const TIndDataList *list = page.ListAt(row);
        overlays += list->IndSeriesType != isNone;
        EXPECT_LE(list->IndChartType, icMACDWeight);
    }
    EXPECT_EQ(overlays, 7);
    // Hungarian order: "Exp. Mozgóátlag" before "Forgalom", "MACDsúly" after "MACDexp", "Súly." near the end.
    const QStringList shown = texts(page);
    EXPECT_TRUE(shown.first().startsWith("Accumlation/Dist."));
    // indexOf() wants the expression to match the whole text, so the trailing .* has to cover
    // whatever follows the name, such as parameters.
    EXPECT_LT(shown.indexOf(QRegularExpression("^Exp\\..*")),
              shown.indexOf(QRegularExpression("^Forgalom.*")));
    EXPECT_LT(shown.indexOf(QRegularExpression("^MACDexp.*")),
              shown.indexOf(QRegularExpression("^MACDsúly.*")));
    EXPECT_LT(shown.indexOf(QRegularExpression("^Stochastic.*")),
              shown.indexOf(QRegularExpression("^Súly.*")));

    EXPECT_FALSE(page.ColorPicker2->isEnabled());
    EXPECT_FALSE(page.WidthEdit->isEnabled());
    EXPECT_FALSE(page.Param1->isEnabled());
    EXPECT_FALSE(page.HeightEdit->isEnabled());
    const QList<QAction *> menu = page.AddButton->menu()->actions();
    ASSERT_EQ(menu.size(), 27);
    EXPECT_EQ(menu[3]->text(), "Forgalom");
    EXPECT_EQ(menu[12]->text(), "PPO");
    EXPECT_EQ(menu[13]->text(), "Momentum");
    EXPECT_EQ(menu[20]->text(), "Prabolic SAR");
    EXPECT_EQ(menu[26]->text(), "Trend Gyertya");
}

TEST_F(SetupIndicators, EnableTablePerKind)
{
    // The expected state of the controls for a kind. In the table the overlays, given by a series
    // kind, have no height, and the chart kinds do; Param2 takes a decimal for isBoll and whole
    // numbers for the others.
    struct Case
    {
        int series, chart;
        bool width, picker2, mva, p1, p2, p3, height;
        int decimals;
    };
    const Case cases[] = {
        {isMVA, 0, true, false, false, true, false, false, false, 0},
        {isBoll, 0, true, false, false, true, true, false, false, 1},
        {isSar, 0, true, false, false, true, true, false, false, 0},
        {isHH, 0, true, false, false, true, false, false, false, 0},
        {0, icForg, false, true, true, true, false, false, true, 0},
        {0, icRSI, true, false, false, true, true, false, true, 0},
        {0, icMAHI, false, false, false, true, true, true, true, 0},
        {0, icOBV, true, false, false, false, false, false, true, 0},
        {0, icCandleHist, true, false, false, false, false, false, true, 0},
        {0, icTrendCandle, true, false, false, true, false, false, true, 0},
    };
    TSetupForm form;
    TSetupIndicatorPage &page = *form.IndicatorPage;
    for (const Case &c : cases) {
        // Both kinds in one number for the failure text: series kinds come out as multiples of
        // 100, chart kinds as they are.
        SCOPED_TRACE(c.series * 100 + c.chart);
        int row = rowOf(page, c.series, c.chart);
        if (row < 0)
            row = page.AddIndicator(c.series, c.chart);
        page.SelectItem(row);
        EXPECT_EQ(page.WidthEdit->isEnabled(), c.width);
        EXPECT_EQ(page.WidthLabel->isEnabled(), c.width);
        EXPECT_EQ(page.ColorPicker2->isEnabled(), c.picker2);
        EXPECT_EQ(page.MvaCheck->isEnabled(), c.mva);
        EXPECT_EQ(page.Param1->isEnabled(), c.p1);
        EXPECT_EQ(page.Param2->isEnabled(), c.p2);
        EXPECT_EQ(page.Param3->isEnabled(), c.p3);
        EXPECT_EQ(page.HeightEdit->isEnabled(), c.height);
        EXPECT_EQ(page.Param2->decimals(), c.decimals);
        EXPECT_TRUE(page.SourceCombo->isEnabled());
        EXPECT_EQ(page.SourceCombo->currentIndex(), c.series == isMVA ? 0 : -1);
    }

    // Volume: the first picker edits the falling colour.
    page.SelectItem(rowOf(page, 0, icForg));
    TIndData *volume = page.ListAt(rowOf(page, 0, icForg))->GetItem(7);
    EXPECT_EQ(page.ColorPicker1->SelectedColor(), TColor(volume->DownColor()));
    page.ColorPicker1->SetSelectedColor(0x123456);
    Q_EMIT page.ColorPicker1->OnSelect(3, nullptr);
    EXPECT_EQ(volume->DownColor(), 0x123456);
    EXPECT_NE(volume->SeriesColor(), 0x123456);

    // A stored second parameter shows rounded in integer mode.
    const int sar = rowOf(page, isSar, 0);
    // Put into the data before the row is selected, because selecting loads the fields. 2.5 shows
    // as 2 and not 3.
    page.ListAt(sar)->GetItem(7)->SetPeriod2(2.5);
    page.SelectItem(sar);
    EXPECT_EQ(page.Param2->value(), 2.0);
    // The height is stored as a fraction and shown in whole percent: 0.155 is 15.5 percent and
    // shows as 16.
    page.ListAt(rowOf(page, 0, icRSI))->GetItem(7)->SetProportion(0.155);
    page.SelectItem(rowOf(page, 0, icRSI));
    EXPECT_EQ(page.HeightEdit->value(), 16);
}

TEST_F(SetupIndicators, EditsBelongToTheSelectedPeriod)
{
    TSetupForm form;
    TSetupIndicatorPage &page = *form.IndicatorPage;
    const int rsi = rowOf(page, 0, icRSI);
    TIndDataList *list = page.ListAt(rsi);
    page.SelectItem(rsi);
    page.Param1->setValue(30);
    EXPECT_EQ(list->GetItem(7)->Period1(), 30);
    EXPECT_EQ(page.List->item(rsi)->text(), GetIndicatorName(*list, 7));
    // Sorting during an edit would move the row away from under the user and make the row number
    // held here point at another indicator.
    EXPECT_EQ(rowOf(page, 0, icRSI), rsi) << "a changed text does not move the item";
    page.WidthEdit->setValue(3);
    page.HeightEdit->setValue(20);
    EXPECT_EQ(list->GetItem(7)->Width(), 3);
    EXPECT_DOUBLE_EQ(list->GetItem(7)->Proportion(), 0.2);

    page.SetPeriod(8);
    EXPECT_EQ(page.Param1->value(), list->GetItem(8)->Period1());
    EXPECT_NE(page.Param1->value(), 30);
    EXPECT_EQ(page.List->item(rsi)->text(), GetIndicatorName(*list, 8));
    page.SetPeriod(7);
    EXPECT_EQ(page.Param1->value(), 30);

    // A check mark stores Active on its own item for the selected period, whichever item is selected.
    const int mva = rowOf(page, isMVA, 0);
    // The selected row is still rsi, so a page that stored the mark through its selection would
    // activate the wrong list.
    page.List->item(mva)->setCheckState(Qt::Checked);
    EXPECT_TRUE(page.ListAt(mva)->GetItem(7)->Active());
    EXPECT_FALSE(list->GetItem(7)->Active());
    page.SetPeriod(9);
    EXPECT_FALSE(page.List->Checked(mva));
    page.SetPeriod(7);
    EXPECT_TRUE(page.List->Checked(mva));
}

TEST_F(SetupIndicators, AddAndDelete)
{
    TSetupForm form;
    TSetupIndicatorPage &page = *form.IndicatorPage;
    page.AddButton->menu()->actions()[25]->trigger(); // "Gyertya Histogram"
    EXPECT_EQ(page.List->count(), 26);
    const int row = page.List->ItemIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(page.ListAt(row)->IndChartType, icCandleHist);
    EXPECT_FALSE(page.List->Checked(row));
    const QStringList shown = texts(page);
    // The new name lies between those of its neighbours, which shows that the row was sorted in
    // and not appended.
    EXPECT_TRUE(shown[row - 1] < shown[row] && shown[row] < shown[row + 1]) << shown.join('|').toStdString();
    page.AddIndicator(isMVA, 0);
    EXPECT_EQ(page.List->count(), 27) << "a kind may be added again";

    page.SelectItem(rowOf(page, isEMA, 0));
    page.DeleteSelected();
    EXPECT_EQ(page.List->count(), 26);
    EXPECT_EQ(page.List->ItemIndex(), -1);
    EXPECT_EQ(rowOf(page, isEMA, 0), -1);
    // With no row selected the box has nothing to write to; index 2 must not leak into one of the
    // 26 lists.
    page.SourceCombo->setCurrentIndex(2);
    for (int r = 0; r < page.List->count(); ++r)
        EXPECT_EQ(page.ListAt(r)->GetItem(7)->MVASeriesType(), 0);
    page.DeleteSelected(); // nothing selected: nothing happens
    EXPECT_EQ(page.List->count(), 26);
}

TEST_F(SetupIndicators, FileRoundTripWithAllPeriods)
{
    {
        TSetupForm form;
        TSetupIndicatorPage &page = *form.IndicatorPage;
        const int boll = rowOf(page, isBoll, 0);
        page.SetPeriod(8);
        page.SelectItem(boll);
        page.Param2->setValue(2.5);
        page.List->item(boll)->setCheckState(Qt::Checked);
        // Checked after the edits, which were made under period 8 alone; the file must still carry
        // them in all ten periods.
        page.AllPeriodsCheck->setChecked(true);
        DialogDriver driver({"Nem"});
        form.OKBtn->click();
    }
    IndicatorSettingsFile file;
    ASSERT_EQ(file.load(IndicatorSettingsFile::defaultFileName()), IndicatorSettingsFile::Status::Loaded);
    const IndDataListVector lists = file.lists(IndicatorSettingsFile::Reader::Dialog);
    ASSERT_EQ(lists.size(), 25u);
    const TIndDataList *boll = nullptr;
    for (const auto &list : lists) {
        if (list->IndSeriesType == isBoll)
            boll = list.get();
    }
    ASSERT_NE(boll, nullptr);
    for (int p = 0; p < 10; ++p) {
        EXPECT_DOUBLE_EQ(boll->GetItem(p)->Period2(), 2.5) << p;
        EXPECT_TRUE(boll->GetItem(p)->Active()) << p;
    }
    // The first list was not checked, and attribute() gives an empty string for a missing
    // attribute, so this also proves that an inactive flag is written out.
    EXPECT_EQ(file.periodElement(0, 0).attribute("Active"), "0");

    // The dialog reads it back in its order, checked by the selected period.
    TSetupForm again;
    EXPECT_EQ(again.IndicatorPage->List->count(), 25);
    const int row = rowOf(*again.IndicatorPage, isBoll, 0);
    // The new form opens with period 7, so seeing the mark that was set under period 8 shows that
    // it was copied.
    EXPECT_TRUE(again.IndicatorPage->List->Checked(row));
    EXPECT_TRUE(again.IndicatorPage->List->item(row)->text().contains("2,5"));
}

TEST_F(SetupIndicators, FileKindsAndEmptySet)
{
    QFile out(IndicatorSettingsFile::defaultFileName());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Series kind 9 and chart kind 21 are not known: their lists are kept, with the kind turned
    // into none, so the count stays 3. The element names A, X, Y, B and C play no part; the reader
    // goes by nesting and attributes.
    out.write(R"(<SetupIndikatorFile><A IndSeriesType="9" IndChartType="0"><B Period1="12"/></A>
                 <X IndSeriesType="0" IndChartType="21"/><Y IndSeriesType="0" IndChartType="2"><C Period1="5"/></Y>
                 </SetupIndikatorFile>)");
    out.close();
    IndicatorSettingsFile file;
    ASSERT_EQ(file.load(out.fileName()), IndicatorSettingsFile::Status::Loaded);
    const IndDataListVector lists = file.lists(IndicatorSettingsFile::Reader::Chart);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0]->IndSeriesType, isNone);
    EXPECT_EQ(lists[1]->IndChartType, icNone);
    EXPECT_EQ(lists[2]->IndChartType, icRSI);
    EXPECT_EQ(lists[2]->GetItem(0)->Period1(), 5);

    {
        TSetupForm form;
        TSetupIndicatorPage &page = *form.IndicatorPage;
        EXPECT_EQ(page.List->count(), 3);
        // Row 0 is deleted until none is left, as the rows behind it move up; DeleteSelected()
        // clears the selection, so it has to be set anew in each round.
        while (page.List->count() > 0) {
            page.SelectItem(0);
            page.DeleteSelected();
        }
        DialogDriver driver({"Nem"});
        form.OKBtn->click();
    }
    // A set emptied by the user is a valid file without lists. It has to stay apart from a missing
    // file, or the 25 defaults would come back in the next form.
    ASSERT_EQ(file.load(out.fileName()), IndicatorSettingsFile::Status::Loaded);
    EXPECT_TRUE(file.lists(IndicatorSettingsFile::Reader::Dialog).empty());
    TSetupForm empty;
    EXPECT_EQ(empty.IndicatorPage->List->count(), 0);
}

TEST_F(SetupIndicators, BrokenFileShowsTheDefaultsAndSaysSoOnce)
{
    QFile out(IndicatorSettingsFile::defaultFileName());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<SetupIndikatorFile><Ind0>");
    out.close();
    // Declared outside the block so that it gathers the messages of both forms; the second one
    // must show the defaults again without another message.
    DialogDriver driver;
    {
        TSetupForm form;
        EXPECT_EQ(form.IndicatorPage->List->count(), 25);
    }
    TSetupForm again;
    EXPECT_EQ(again.IndicatorPage->List->count(), 25);
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_EQ(driver.messages[0], "Nem sikerült beolvasni az indikátorok beállításait!\r" +
                                      IndicatorSettingsFile::defaultFileName() +
                                      "\rAz alapértelmezett indikátorok jelennek meg.");
}

TEST_F(SetupIndicators, FailedWriteIsShown)
{
    TSetupForm form;
    // Made after the form, so loading is not disturbed and just the write fails, since a file
    // cannot be opened where a folder stands.
    QDir().mkpath(IndicatorSettingsFile::defaultFileName()); // a folder where the file should be
    // The answers follow the order of the boxes: the error first, then the question.
    DialogDriver driver({"OK", "Nem"});
    form.OKBtn->click();
    // The fixture removes files, not folders, so the folder would be left in the way of later
    // tests.
    QDir().rmdir(IndicatorSettingsFile::defaultFileName());
    ASSERT_EQ(driver.messages.size(), 2);
    EXPECT_TRUE(driver.messages[0].startsWith("Nem sikerült menteni a fájlt!\r" +
                                              IndicatorSettingsFile::defaultFileName() + "\r"));
    EXPECT_TRUE(ini().sectionExists("Ajánlat")) << "the other settings are stored all the same";
}

} // namespace
