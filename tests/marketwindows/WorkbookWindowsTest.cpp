// The market windows in a workbook fed by the stand-in: saved and reopened, refreshed only on the active
// sheet, moved to another sheet, detached and attached.
#include "core/QvIniFile.h"
#include "documents/QuorvelFile.h"
#include "documents/WorkbookFixture.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/FeedLine.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/RSSForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The workbook's test windows are registered first, the market windows over them.
class MarketWorkbook : public testing::Test, public WorkbookFixture, public StandinMarket
{
protected:
    // Leaves two empty sheets with the first one active. Windows open on the active sheet, so the
    // tests choose the target by switching sheets.
    void SetUp() override
    {
        ASSERT_TRUE(ready);
        doc.NewSheet(QString());
        doc.NewSheet(QString());
        doc.SetActiveSheet(0);
    }
    // Gives null when the tab holds a window of another class, so a caller's check for null also
    // tests the type.
    template <class T> T *window(int sheet, int tab) const
    {
        const TQvOfficeMDITabSet *set = book.GetPage(sheet)->TabSet();
        return qobject_cast<T *>(TQvOfficeMDITabSet::TabForm(set->GetTab(tab)));
    }
    TInstrumentList only(int id) const
    {
        TInstrumentList list;
        list.Add(table.GetItem(id));
        return list;
    }

    QTemporaryDir dir;
};

TEST_F(MarketWorkbook, WindowsAreSavedAndReopened)
{
    // The four windows are opened in the order of the tabs 0 to 3 in which they are looked up
    // after reopening.
    auto *trades = qobject_cast<TKotesListForm *>(doc.OpenListForm(ftKotesList, only(11)));
    auto *board =
        qobject_cast<TBetTablaForm *>(doc.OpenListForm(ftBetTabla, NewQuoteBoardInstruments(table)));
    auto *orders = qobject_cast<TAjanlatForm *>(doc.OpenInstForm(ftAjanlat, table.GetItem(12), false));
    ASSERT_TRUE(trades && board && orders && doc.OpenForm(ftTeenLegrosszabb));
    // Each of these three settings is changed from what a new window has, so the checks after
    // reopening cannot pass on defaults.
    trades->Rows()->View = 1;
    board->List()->SetColumnWidth(3, 0);
    orders->SetListColor(0x00AA00);

    const QString path = dir.filePath(QStringLiteral("piac.mwf"));
    TQuorvelFile file;
    ASSERT_TRUE(file.SaveAs(path));
    // The old windows and sheets are all removed before the file is opened, so whatever is found
    // later was built from the file.
    for (TQvForm *form : forms())
        form->Free();
    doc.CloseAllSheets();
    ASSERT_EQ(book.GetPageCount(), 0);
    TQuorvelFile reopened;
    // Collects the message boxes raised while the file opens, so it must exist before Open. An
    // empty list means that no window was reported.
    DialogDriver driver;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_TRUE(driver.messages.isEmpty());
    auto *trades2 = window<TKotesListForm>(0, 0);
    auto *board2 = window<TBetTablaForm>(0, 1);
    auto *orders2 = window<TAjanlatForm>(0, 2);
    auto *worst2 = window<TTeenForm>(0, 3);
    ASSERT_TRUE(trades2 && board2 && orders2 && worst2);
    EXPECT_EQ(trades2->windowTitle(), table.GetItem(11).Name);
    EXPECT_EQ(trades2->Rows()->View, 1);
    EXPECT_EQ(board2->InstList.Count(), NewQuoteBoardInstruments(table).Count());
    EXPECT_EQ(board2->List()->ColumnWidth(3), 0);
    EXPECT_EQ(orders2->Inst.Id, 12);
    EXPECT_EQ(orders2->ListColor(), 0x00AA00u);
    // One class serves all three top-ten tables, so the cast alone does not show that the right
    // one came back.
    EXPECT_EQ(worst2->FormType(), ftTeenLegrosszabb);
    EXPECT_EQ(worst2->windowTitle(), QStringLiteral("10 legrosszabb részvény"));
}

TEST_F(MarketWorkbook, NewWindowsOpenAtTheirDesignSizes)
{
    // The news window, registered by the main window elsewhere, reads its feed from the stand-in.
    TRSSForm::Register();
    QDir().mkpath(StandinService::dataDir());
    // An ini file left by an earlier run could bring its own values, so the test starts without
    // one.
    QFile::remove(TQvIniFile::defaultFileName());
    ASSERT_TRUE(service.writeWebRoot());
    TQvIniFile ini;
    GlobalIni = &ini;
    // Declared after ini and therefore destroyed before it: GlobalIni is cleared while the object
    // it points to still exists, even when an assertion leaves the test early.
    const auto clearIni = qScopeGuard([] { GlobalIni = nullptr; });
    // The content's size below its menu bar; the sub-window's frame adds its own.
    const struct
    {
        int formType;
        QSize size;
    } kinds[] = {{ftKotesList, {300, 428}},   {ftBetTabla, {912, 573}},
                 {ftSmallGraf, {299, 235}},   {ftAjanlat, {299, 114}},
                 {ftRss, {234, 500}},         {ftTeenForgalom, {325, 163}},
                 {ftTeenLegjobb, {325, 163}}, {ftTeenLegrosszabb, {325, 163}}};
    for (const auto &kind : kinds) {
        // Trade lists and quote boards take a list of instruments, the other kinds a single one,
        // so they are opened by different calls.
        TQvForm *form = kind.formType == ftKotesList || kind.formType == ftBetTabla
                            ? doc.OpenListForm(kind.formType, only(11))
                            : doc.OpenInstForm(kind.formType, table.GetItem(11), false);
        ASSERT_NE(form, nullptr) << kind.formType;
        QApplication::processEvents();
        const auto *menu = form->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        // The menu bar takes its height from inside the form. With a bar 20 pixels high, a trade
        // list designed 428 high measures 448. A form without a menu bar is compared as it is.
        const int menuHeight = menu ? menu->sizeHint().height() : 0;
        EXPECT_EQ(form->width(), kind.size.width()) << kind.formType;
        EXPECT_EQ(form->height() - menuHeight, kind.size.height()) << kind.formType;
    }

    // Over a maximised window a new one opens maximised too, and restores to its design size.
    doc.OpenListForm(ftKotesList, only(11))->ShowMaximizedState();
    TQvForm *trades = doc.OpenListForm(ftKotesList, only(12));
    QApplication::processEvents();
    // 2 is the code of the maximised state. The frame then has to fill the viewport of the window
    // area exactly.
    EXPECT_EQ(trades->WindowStateCode(), 2);
    EXPECT_EQ(trades->HostWindow()->size(), windows.area.viewport()->size());
    trades->ShowNormalState();
    QApplication::processEvents();
    EXPECT_EQ(trades->width(), 300);
}

TEST_F(MarketWorkbook, AWindowWithAnUnknownInstrumentIsReported)
{
    const QString path = dir.filePath(QStringLiteral("hibas.mwf"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Id 10 exists in the table but 4711 does not, so one bad id in the list is enough to have the
    // window reported.
    out.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBookFile Date="45000" Verzio="4.1.0.1">
    <Pages ActivePage="0">
        <Page0 PageCaption="Piac" ActiveTab="0">
            <Form0 FormType="1"><KotesList Instrumentum="10 4711"><Columns/></KotesList></Form0>
        </Page0>
    </Pages>
</QuorvelWorkBookFile>
)");
    // Closing writes out the buffered text before the file is opened for reading.
    out.close();
    TQuorvelFile file;
    DialogDriver driver;
    // Opening still succeeds: the bad window costs one message, not the whole workbook.
    ASSERT_TRUE(file.Open(path));
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages[0].endsWith(QStringLiteral("#0: List index out of bounds (4711)")))
        << driver.messages[0].toStdString();
}

TEST_F(MarketWorkbook, AWindowOnAnotherSheetCatchesUpWhenItsSheetIsActive)
{
    doc.SetActiveSheet(1);
    auto *trades = qobject_cast<TKotesListForm *>(doc.OpenListForm(ftKotesList, only(1)));
    ASSERT_TRUE(trades);
    doc.SetActiveSheet(0);
    conn.StartIntra();
    // The local variable trades hides the fixture's function of that name, hence this->.
    ASSERT_TRUE(waitFor([&] { return !this->trades().isEmpty(); }));
    // Nothing signals that a refresh did not take place, so the test gives the window time in
    // which it would have happened.
    QTest::qWait(800);
    EXPECT_TRUE(trades->NeedFullFill);
    EXPECT_EQ(trades->Rows()->rowCount(), 0);
    doc.SetActiveSheet(1);
    // No new trade is ordered before this wait, so switching to the sheet has to be enough to
    // bring the fill.
    ASSERT_TRUE(waitFor([&] { return !trades->NeedFullFill; }));
    ASSERT_TRUE(control("clock", "advance=300"));
    ASSERT_TRUE(waitFor([&] { return trades->LinesRead == this->trades().size(); }));
    int ofIndex = 0;
    for (const QString &line : this->trades())
        ofIndex += FeedLine(line).Int(2) == 1 ? 1 : 0;
    EXPECT_EQ(trades->Rows()->rowCount(), ofIndex);
}

TEST_F(MarketWorkbook, MovedDetachedAndAttachedWindowsKeepRefreshing)
{
    auto *trades = qobject_cast<TKotesListForm *>(doc.OpenListForm(ftKotesList, only(1)));
    ASSERT_TRUE(trades);
    conn.StartIntra();
    ASSERT_TRUE(waitFor([&] { return trades->Rows()->rowCount() > 0; }));

    TQvOfficeMDITabSet *first = book.GetPage(0)->TabSet();
    TQvOfficeMDITabSet *second = book.GetPage(1)->TabSet();
    // A window dropped on another sheet's tab is built there while that sheet is active.
    doc.SetActiveSheet(1);
    // The result is the tab's index on the target sheet, and a negative value means that no window
    // was built there.
    const int moved = first->MoveFormTo(second, ftKotesList, 0);
    ASSERT_GE(moved, 0);
    auto *copy = window<TKotesListForm>(1, moved);
    ASSERT_TRUE(copy);
    // The copy is a new object that must have received the instrument list. The first window stays
    // on its sheet and is the one detached below.
    EXPECT_EQ(copy->InstList.Count(), 1);
    EXPECT_EQ(copy->windowTitle(), table.GetItem(1).Name);

    doc.SetActiveSheet(0);
    doc.DetachActiveForm();
    ASSERT_EQ(trades->Host(), FormHost::Floating);
    const int before = trades->Rows()->rowCount();
    // The sheet the window came from is no longer active, yet a floating window must go on taking
    // new trades.
    doc.SetActiveSheet(1);
    ASSERT_TRUE(control("clock", "advance=300"));
    ASSERT_TRUE(waitFor([&] { return trades->Rows()->rowCount() > before; }));

    doc.SetActiveSheet(0);
    // AttachActiveFloatForm works on the active floating window. Activation may come with a delay,
    // so it is requested and waited for before the call.
    trades->activateWindow();
    QApplication::setActiveWindow(trades);
    ASSERT_TRUE(waitFor([&] { return trades->isActiveWindow(); }));
    doc.AttachActiveFloatForm();
    EXPECT_EQ(trades->Host(), FormHost::Mdi);
}

} // namespace
