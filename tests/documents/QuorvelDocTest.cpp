/*
 * Checks how a document passes its commands on to the sheets of a workbook and to the windows in
 * their tab sets. The tests call env.doc and read the outcome from the workbook's pages and the
 * floating list. Many commands act on the active sheet or window, so the order of adding,
 * selecting and activating beforehand decides what they reach. Sheets read from XML build their
 * windows only when first shown, which is checked by counting windows and messages.
 */
#include "documents/QuorvelDoc.h"

#include "documents/FloatFormList.h"
#include "documents/WorkbookFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

QStringList captions(const TQvWorkBook &book)
{
    QStringList names;
    for (int i = 0; i < book.GetPageCount(); ++i)
        names << book.GetPage(i)->Caption();
    return names;
}

TEST(QuorvelDoc, SheetNamesContinueAcrossWorkbooks)
{
    WorkbookFixture env;
    for (int i = 0; i < 3; ++i)
        env.doc.NewSheet(QString());
    // A sheet given its own name uses up no number: the next unnamed sheet after Munka3 is Munka4.
    env.doc.NewSheet(QStringLiteral("Saját"));
    EXPECT_EQ(captions(env.book), QStringList({"Munka1", "Munka2", "Munka3", "Saját"}));
    // Closing the sheets does not restart the numbering, so the next three are 4 to 6.
    env.doc.CloseAllSheets();
    EXPECT_EQ(env.doc.GetActiveSheetIndex(), -1);
    for (int i = 0; i < 3; ++i)
        env.doc.NewSheet(QString());
    EXPECT_EQ(captions(env.book), QStringList({"Munka4", "Munka5", "Munka6"}));

    env.doc.SelectSheet(7); // past the last sheet: ignored
    EXPECT_EQ(env.doc.GetActiveSheetIndex(), 2);

    // With no workbook behind it the document must take each of these calls and answer with -1,
    // null or false.
    TQuorvelDoc unattached(nullptr);
    unattached.NewSheet(QString());
    EXPECT_EQ(unattached.GetActiveSheetIndex(), -1);
    EXPECT_EQ(unattached.OpenForm(ftRss), nullptr);
    XmlDocument xml;
    EXPECT_FALSE(unattached.WriteXML(xml));
}

TEST(QuorvelDoc, WindowsOpenOnTheActiveSheetAddingOneFirst)
{
    WorkbookFixture env;
    // There is no sheet yet, so one is added to hold the window.
    TQvForm *news = env.doc.OpenForm(ftRss);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(env.book.GetPageCount(), 1);
    EXPECT_EQ(env.book.GetPage(0)->TabSet()->IndexOfForm(news), 0);
    EXPECT_EQ(env.doc.OpenForm(42), nullptr);

    env.doc.NewSheet(QString());
    env.doc.NewSheet(QString());
    // Makes the active sheet differ from the last one: the offer book goes to sheet 0, while
    // OpenInstFormInLastSheet still uses sheet 2.
    env.doc.SelectSheet(0);
    TInstData otp;
    otp.Id = 11;
    auto *book = static_cast<TestWindow *>(env.doc.OpenOfferBook(otp));
    EXPECT_EQ(book->FormType(), ftAjanlat);
    EXPECT_EQ(book->instrument.Id, 11);
    EXPECT_EQ(book->SheetIndex, 0);
    TQvForm *last = env.doc.OpenInstFormInLastSheet(ftSmallGraf, otp, true);
    EXPECT_EQ(env.book.GetPage(2)->TabSet()->IndexOfForm(last), 0);
    EXPECT_EQ(last->SheetIndex, 2);

    env.doc.RenameFormTab(book, QStringLiteral("Könyv"));
    EXPECT_EQ(env.book.GetPage(0)->TabSet()->FindFormTab(book)->Caption(), "Könyv");
}

TEST(QuorvelDoc, WindowCommandsReachTheActiveSheetsCharts)
{
    WorkbookFixture env;
    env.doc.NewSheet(QString());
    TQvForm *chart = env.doc.OpenForm(ftGraf);
    TQvForm *news = env.doc.OpenForm(ftRss);
    env.doc.NewSheet(QString());
    // The sheet just added is active, so this chart opens on sheet 1 and is out of reach once
    // sheet 0 is selected.
    TQvForm *otherChart = env.doc.OpenForm(ftGraf);
    env.doc.SelectSheet(0);

    env.doc.SendToAllCharts(scMaximize);
    // The state codes are 0 for normal, 1 for minimised and 2 for maximised. The news window keeps
    // 0 because it is not a chart.
    EXPECT_EQ(chart->WindowStateCode(), 2);
    EXPECT_EQ(news->WindowStateCode(), 0);
    EXPECT_EQ(otherChart->WindowStateCode(), 0);
    env.doc.SendToAllCharts(scRestore);
    EXPECT_EQ(chart->WindowStateCode(), 0);

    // Tab 1 is the news window, opened after the chart, so the next command must reach it although
    // it is no chart.
    env.book.GetPage(0)->TabSet()->SetActiveTabIndex(1);
    env.doc.SendToActiveForm(scMinimize);
    EXPECT_EQ(news->WindowStateCode(), 1);
}

TEST(QuorvelDoc, DetachAndAttachTheActiveWindow)
{
    WorkbookFixture env;
    env.doc.NewSheet(QString());
    env.doc.NewSheet(QString());
    auto *chart = static_cast<TestWindow *>(env.doc.OpenForm(ftGraf));
    env.doc.DetachActiveForm();
    EXPECT_EQ(env.windows.floats.IndexOf(chart), 0);
    EXPECT_EQ(env.book.GetPage(1)->TabSet()->GetTabCount(), 0);

    env.doc.AttachActiveFloatForm(); // no floating window is active
    EXPECT_EQ(env.windows.floats.Count(), 1);

    chart->SetBounds(QRect(10, 10, 333, 222));
    // The attach command looks for the active floating window, so the chart must be active first.
    QApplication::setActiveWindow(chart);
    ASSERT_TRUE(chart->isActiveWindow());
    // The chart was detached from sheet 1. Selecting sheet 0 shows that it joins the sheet active
    // now, not the one it left.
    env.doc.SelectSheet(0);
    env.doc.AttachActiveFloatForm();
    EXPECT_EQ(env.windows.floats.Count(), 0);
    EXPECT_EQ(env.book.GetPage(0)->TabSet()->IndexOfForm(chart), 0);
    EXPECT_EQ(chart->SheetIndex, 0);
    EXPECT_EQ(chart->Host(), FormHost::Mdi);
    EXPECT_EQ(chart->Bounds().size(), QSize(333, 222));
    EXPECT_FALSE(chart->drawSelectorShown);
}

// Attached to a sheet whose windows are maximised, a window is maximised like them; the place and size it
// had while floating become the bounds it restores to.
TEST(QuorvelDoc, AWindowAttachedToAMaximisedSheetIsMaximisedWithItsFloatingBoundsAsNormal)
{
    WorkbookFixture env;
    env.doc.NewSheet(QString());
    // This window puts the sheet into the maximised state that the attached window has to take
    // over.
    env.doc.OpenForm(ftGraf)->ShowMaximizedState();
    auto *chart = static_cast<TestWindow *>(env.doc.OpenForm(ftGraf));
    env.doc.DetachActiveForm();
    chart->SetBounds(QRect(350, 330, 500, 300));
    QApplication::setActiveWindow(chart);
    ASSERT_TRUE(chart->isActiveWindow());

    env.doc.AttachActiveFloatForm();
    // Lets pending window events finish before the geometry is compared.
    QApplication::processEvents();
    ASSERT_EQ(chart->Host(), FormHost::Mdi);
    EXPECT_EQ(chart->WindowStateCode(), 2);
    EXPECT_EQ(chart->HostWindow()->geometry(), env.windows.area.viewport()->rect());
    // While the window is maximised these fields hold its normal bounds, which ShowNormalState
    // below brings back.
    EXPECT_EQ(QRect(chart->OldLeft, chart->OldTop, chart->OldWidth, chart->OldHeight),
              QRect(350, 330, 500, 300));
    EXPECT_EQ(env.windows.area.activeSubWindow(), chart->HostWindow());

    chart->ShowNormalState();
    EXPECT_EQ(chart->Bounds(), QRect(350, 330, 500, 300));
}

TEST(QuorvelDoc, SheetsLoadOnFirstActivationOnly)
{
    WorkbookFixture env;
    XmlDocument xml;
    ASSERT_TRUE(xml.loadFromBytes(R"(<Pages>
        <Page0 PageCaption="A"/>
        <Page1 PageCaption="B" ActiveTab="0"><Form0 FormType="6"><Dated Date="7"/></Form0></Page1>
    </Pages>)"));
    const QList<XmlNode> pages = xml.documentElement().childElements();
    QString errors;
    env.doc.NewSheet(QStringLiteral("A"));
    env.doc.NewSheet(QStringLiteral("B"));
    // Only hands the sheet its XML: no window is built yet, and Loaded() stays false until the
    // sheet is shown.
    env.book.GetPage(1)->FromXML(false, pages[1], 0, false, errors);
    // The sheet added last is active, so it is left first; selecting it later is then a real
    // change of sheet.
    env.doc.SelectSheet(0);
    EXPECT_FALSE(env.book.GetPage(1)->Loaded());

    // While closing is set, showing a sheet must not load it, and suspended loading below has the
    // same effect. Neither visit may use up the first load, so the count is still 0 afterwards.
    env.doc.SetClosing(true);
    env.doc.SelectSheet(1);
    env.doc.SetClosing(false);
    env.doc.SetSuspendSheetLoad(true);
    env.doc.SelectSheet(0);
    env.doc.SelectSheet(1);
    env.doc.SetSuspendSheetLoad(false);
    EXPECT_EQ(DatedWindow::created, 0);

    // Sheet 1 is still the active one, so it is left and entered again to trigger the load.
    env.doc.SelectSheet(0);
    env.doc.SelectSheet(1);
    EXPECT_EQ(DatedWindow::created, 1);
    EXPECT_TRUE(env.book.GetPage(1)->Loaded());
    env.doc.SelectSheet(0);
    env.doc.SelectSheet(1);
    EXPECT_EQ(DatedWindow::created, 1);
    EXPECT_EQ(env.forms().value(0)->SheetIndex, 1);
}

TEST(QuorvelDoc, FailedWindowsOfALateSheetAreListedOnce)
{
    WorkbookFixture env;
    XmlDocument xml;
    ASSERT_TRUE(xml.loadFromBytes(R"(<Page0 PageCaption="B">
        <Form0 FormType="6"><Dated Fail="-1"/></Form0>
        <Form1 FormType="6"><Dated Date="1"/></Form1>
        <Form2 FormType="6"><Dated Fail="-1"/></Form2>
    </Page0>)"));
    env.doc.NewSheet(QStringLiteral("A"));
    env.doc.NewSheet(QStringLiteral("B"));
    QString errors;
    env.book.GetPage(1)->FromXML(false, xml.documentElement(), 0, false, errors);
    env.doc.SelectSheet(0);
    // Set up before the sheet is selected, because the message appears during that call.
    DialogDriver driver;
    env.doc.SelectSheet(1);
    ASSERT_EQ(driver.messages.size(), 1);
    // Failed windows are listed by their position in the file, #0 and #2, in a single message; the
    // one between them loaded.
    EXPECT_EQ(driver.messages[0],
              "    #0: 'x' is not a valid integer value\r    #2: 'x' is not a valid integer value\r\r"
              "A lap betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!\r"
              "Ha ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r"
              "Kérjük, küldje el a fájlt a(z) support@quorvel.hu címre!");
    // The two failed windows keep their tabs beside the good one, and the sheet still counts as
    // loaded.
    EXPECT_EQ(env.book.GetPage(1)->TabSet()->GetTabCount(), 3);
    EXPECT_TRUE(env.book.GetPage(1)->Loaded());
}

} // namespace
