/*
 * Takes the main window through the life of a workbook: creating, saving, closing and opening it,
 * arranging its windows and finding it again at the next start. A test calls the form's handlers
 * while a DialogDriver, given its answers beforehand, replies to the questions and file dialogs
 * they raise. It then compares the messages seen with the state of the form, MainDoc and the file
 * on disk. Answers are used in order, so an added or moved dialog can upset a test even if the
 * outcome is right. A restart is played by destroying one TForm1 and building another over the
 * same settings.
 */
#include "charts/IndicatorCatalog.h"
#include "core/ApplicationTitle.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvForm.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkbookFixture.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class Form1WorkbookTest : public ::testing::Test
{
protected:
    // Without the old settings file no last workbook or dialog folder is left over from an earlier
    // test.
    void SetUp() override { QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini"); }

    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < MainDoc->WorkBook()->GetPageCount(); ++i)
            names << MainDoc->WorkBook()->GetPage(i)->Caption();
        return names;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so the caller's comparison fails instead of
        // the helper.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString question(const QString &name)
    {
        // Must match the program's question letter for letter, as the tests compare whole
        // messages.
        return QStringLiteral("Kívánja menteni a \"%1\" változásait?").arg(name);
    }

    StartupEnvironment environment;
    QTemporaryDir dir;
};

TEST_F(Form1WorkbookTest, StartsWithoutAWorkbookFile)
{
    TForm1 form;
    EXPECT_EQ(form.WorkBookFile(), nullptr);
    EXPECT_FALSE(form.SaveWorkBook->isEnabled());
    EXPECT_FALSE(form.SaveAsWorkBook->isEnabled());
    EXPECT_EQ(MainDoc->WorkBook(), form.WorkBook());
    EXPECT_EQ(MainDoc->OwnerForm(), &form);
    EXPECT_EQ(MainDoc->TabPopupMenu(), form.TabMenu());
    EXPECT_EQ(TQvForm::MdiClientArea(), form.MdiArea());
    EXPECT_NE(FloatForms, nullptr);
    EXPECT_FALSE(form.DrawButtons.first()->isVisible());
    form.ShowDrawButtons(true);
    EXPECT_EQ(form.DrawButtons.size(), 16);
    EXPECT_TRUE(form.DrawButtons.last()->isVisible());

    // The first new sheet creates the workbook file.
    form.NewSheetClick();
    ASSERT_NE(form.WorkBookFile(), nullptr);
    // The file name has a capital M and the title below a small one. They are two separate texts,
    // and other tests expect the capital one in the save question.
    EXPECT_EQ(form.WorkBookFile()->FileName, "Új Munkafüzet");
    EXPECT_EQ(form.windowTitle(), ApplicationTitle() + " - Új munkafüzet");
    EXPECT_TRUE(form.SaveWorkBook->isEnabled());
    EXPECT_EQ(captions(), QStringList({"Munka1"}));
}

TEST_F(Form1WorkbookTest, NewWorkbooksContinueTheSheetNames)
{
    TForm1 form;
    form.NewWorkBookClick();
    EXPECT_EQ(captions(), QStringList({"Munka1", "Munka2", "Munka3"}));
    EXPECT_EQ(MainDoc->GetActiveSheetIndex(), 0);
    // The driver has to exist before the click that raises the question. "Nem" drops the first
    // workbook unsaved.
    DialogDriver driver({"Nem"});
    form.NewWorkBookClick();
    EXPECT_EQ(driver.messages, QStringList({question("Új Munkafüzet")}));
    // The count goes on from Munka3 although those sheets are gone; it does not start again with a
    // new workbook.
    EXPECT_EQ(captions(), QStringList({"Munka4", "Munka5", "Munka6"}));
}

TEST_F(Form1WorkbookTest, SaveQuestionsOnClose)
{
    TForm1 form;
    form.NewWorkBookClick();
    const QString path = dir.filePath("elso.mwf");
    {
        // Never saved: Save asks for a name.
        DialogDriver driver({path});
        // The one answer is the file name. Had Save also put a question, the queue would not have
        // fitted.
        EXPECT_TRUE(form.SaveWorkBookClick());
    }
    EXPECT_EQ(form.windowTitle(), ApplicationTitle() + " - elso.mwf");
    EXPECT_EQ(form.WorkBookFile()->FileName, path);
    const QByteArray saved = read(path);
    EXPECT_TRUE(saved.contains("PageCaption=\"Munka3\""));

    {
        // Unchanged: closes without a question.
        DialogDriver driver;
        form.CloseWorkBookClick();
        EXPECT_TRUE(driver.messages.isEmpty());
        EXPECT_EQ(form.WorkBookFile(), nullptr);
        EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 0);
        EXPECT_EQ(form.windowTitle(), ApplicationTitle());
        EXPECT_FALSE(form.SaveWorkBook->isEnabled());
    }

    form.NewWorkBookClick();
    {
        // Cancel: nothing closes, nothing is written, the check's build is dropped.
        DialogDriver driver({"Mégse"});
        form.CloseWorkBookClick();
        EXPECT_EQ(driver.messages, QStringList({question("Új Munkafüzet")}));
        EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 3);
        ASSERT_NE(form.WorkBookFile(), nullptr);
        // Looking for changes builds the document as it would be saved. After a cancel that build
        // must not stay behind, or a later save could take it for current.
        EXPECT_FALSE(form.WorkBookFile()->HasPending());
    }
    {
        // Yes whose name dialog is cancelled counts as Cancel.
        DialogDriver driver({"Igen", ""});
        form.CloseWorkBookClick();
        EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 3);
        EXPECT_FALSE(form.WorkBookFile()->HasPending());
    }
    {
        // Yes, an existing name, No (asked again), the same name, Yes: written over, then closed.
        DialogDriver driver({"Igen", path, "Nem", path, "Igen"});
        // The new sheet makes this workbook differ from the one saved under the same path before,
        // so finding its caption in the file proves the overwrite.
        MainDoc->NewSheet(QStringLiteral("Új lap"));
        form.CloseWorkBookClick();
        // Five answers but three messages: the name dialogs take an answer without adding a
        // message. "Nem" to the overwrite question leads back to the name dialog, not out of the
        // save.
        EXPECT_EQ(driver.messages, QStringList({question("Új Munkafüzet"), "elso.mwf már létezik! Felülírja?",
                                                "elso.mwf már létezik! Felülírja?"}));
        EXPECT_EQ(form.WorkBookFile(), nullptr);
        EXPECT_TRUE(read(path).contains("PageCaption=\"Új lap\""));
    }
}

// Closing frees every window of every sheet while the active one is maximised over the others: opening
// another workbook, closing it and starting a new one.
TEST_F(Form1WorkbookTest, WindowsMaximisedOverOthersAreFreedWithTheirWorkbook)
{
    TForm1 form;
    form.resize(1200, 800);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QString path = dir.filePath("masik.mwf");
    form.NewWorkBookClick();
    {
        DialogDriver driver({path});
        ASSERT_TRUE(form.SaveWorkBookClick());
    }
    // The first window the area holds is the active one, with others on its sheet and on another.
    const auto openMaximised = [&form] {
        // Counted first because the lambda also runs while windows are already open, as after the
        // sheet is deleted below.
        const qsizetype before = form.MdiArea()->subWindowList().size();
        for (int sheet : {0, 1}) {
            MainDoc->SetActiveSheet(sheet);
            for (int i = 0; i < 3; ++i)
                form.NewChartClick();
        }
        // Going back to the first sheet and its first tab makes the oldest window active and
        // leaves the others behind it. The ASSERTs confirm that arrangement, on which the whole
        // test rests.
        MainDoc->SetActiveSheet(0);
        MainDoc->WorkBook()->GetPage(0)->TabSet()->SetActiveTabIndex(0);
        ASSERT_EQ(form.MdiArea()->subWindowList().size(), before + 6);
        ASSERT_EQ(form.MdiArea()->activeSubWindow(), form.MdiArea()->subWindowList().first());
        ASSERT_TRUE(form.MdiArea()->activeSubWindow()->isMaximized());
    };
    openMaximised();
    {
        // "Nem" answers the save question for the open workbook, then the path answers the file
        // dialog.
        DialogDriver driver({"Nem", path});
        form.WorkBookOpenClick();
        EXPECT_EQ(driver.messages, QStringList({question("masik.mwf")}));
    }
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(form.DrawButtons.first()->isVisible());
    EXPECT_EQ(form.WorkBookFile()->FileName, path);

    // Closing the sheet frees its windows only.
    openMaximised();
    MainDoc->DeleteSheet();
    // Of the six windows, the three on the other sheet stay, and two of the three sheets.
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 2);

    openMaximised();
    {
        DialogDriver driver({"Nem"});
        form.CloseWorkBookClick();
    }
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(form.DrawButtons.first()->isVisible());

    form.NewWorkBookClick();
    openMaximised();
    DialogDriver driver({"Nem"});
    // The old workbook's windows go although a new workbook takes its place at once; its three
    // sheets start without windows.
    form.NewWorkBookClick();
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 3);
}

// Two maximised charts, each detached, placed and attached again, saved with their sheet maximised: reopened,
// closing asks nothing, and restored, each chart takes the place and size it was given.
TEST_F(Form1WorkbookTest, AMaximisedSheetReopensUnchangedAndRestoresItsWindowsBounds)
{
    RegisterIndicatorKinds();
    TForm1 form;
    // An empty chart's instrument, id 0, is read back from the instrument table.
    TInstrumentList records;
    records.Add(TInstData());
    form.Instruments.AssignById(records);
    form.resize(1200, 800);
    form.show();
    const QRect normal(350, 330, 600, 400);
    const QString path = dir.filePath("teljes.mwf");
    form.NewChartClick();
    form.NewChartClick();
    TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(0)->TabSet();
    // Ending with tab 0 leaves the first chart as the last one attached.
    for (int tab : {1, 0}) {
        tabs->SetActiveTabIndex(tab);
        TQvForm *chart = TQvOfficeMDITabSet::TabForm(tabs->GetTab(tab));
        // Detached, the chart is a window of its own and can be given normal bounds, which it
        // could not show while maximised in the area.
        MainDoc->DetachActiveForm();
        // Placed by the user once it floats on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
        chart->SetBounds(normal);
        chart->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
        MainDoc->AttachActiveFloatForm();
        // Attaching puts the chart back maximised (code 2), so from here its normal bounds are
        // remembered but not visible.
        ASSERT_EQ(chart->WindowStateCode(), 2);
    }
    // The first window is the maximised one: the second is read while the area holds it maximised.
    tabs->SetActiveTabIndex(0);
    {
        DialogDriver driver({path});
        ASSERT_TRUE(form.SaveWorkBookClick());
    }
    // The second round closes what the first one read. If reading had changed anything, the save
    // question would appear among the messages.
    for (int round = 0; round < 2; ++round) {
        DialogDriver driver({path});
        form.WorkBookOpenClick();
        ASSERT_EQ(form.WorkBookFile()->FileName, path);
        EXPECT_EQ(driver.messages.join(u'|').toStdString(), "") << "opening, round " << round;
        // Opening replaces the workbook, so the earlier pointer belongs to a page that is gone and
        // has to be fetched again.
        tabs = MainDoc->WorkBook()->GetPage(0)->TabSet();
    }
    ASSERT_EQ(tabs->GetTabCount(), 2);
    // The command goes to the active chart alone, yet both charts are then expected at their
    // normal bounds.
    MainDoc->SendToActiveForm(scRestore);
    for (int tab : {0, 1}) {
        tabs->SetActiveTabIndex(tab);
        EXPECT_EQ(TQvOfficeMDITabSet::TabForm(tabs->GetTab(tab))->Bounds(), normal) << tab;
    }
}

TEST_F(Form1WorkbookTest, ACascadeKeepsEveryWindowAtLeastAtItsDesignSize)
{
    TForm1 form;
    form.resize(1400, 900);
    form.show();
    form.NewChartClick();
    form.NewTradeListClick();
    form.NewQuoteBoardClick();
    form.WindowCascade->trigger();
    // Stacking order runs from the lowest window to the topmost, the order in which the loop
    // expects each one to lie further down than the one before.
    const QList<QMdiSubWindow *> windows = form.MdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(windows.size(), 3);
    const QRect area = form.MdiArea()->viewport()->rect();
    for (int i = 0; i < 3; ++i) {
        const auto *window = qobject_cast<TQvForm *>(windows[i]->widget());
        ASSERT_TRUE(window);
        EXPECT_FALSE(windows[i]->isMaximized());
        const QRect placed = windows[i]->geometry();
        // QRect's right() and bottom() are the last pixel inside, hence the + 1. The room is what
        // is left from the window's corner to the far corner of the area.
        const QSize room(area.right() + 1 - placed.x(), area.bottom() + 1 - placed.y());
        // Expanding a size by a minimum leaves it unchanged exactly when it is already large
        // enough both ways. With a design size of 600x280 and room for 550x400 the minimum is
        // 550x280: 560x300 passes, while 500x300 would grow to 550x300 and fail.
        EXPECT_EQ(placed.size().expandedTo(window->DesignSize().boundedTo(room)), placed.size())
            << window->windowTitle().toStdString();
        EXPECT_TRUE(area.contains(placed)) << window->windowTitle().toStdString();
        if (i > 0) {
            EXPECT_GT(placed.y(), windows[i - 1]->geometry().y());
        }
    }
}

TEST_F(Form1WorkbookTest, AbortInTheOverwriteQuestionLeavesEverything)
{
    TForm1 form;
    const QString path = dir.filePath("van.mwf");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("eredeti");
    existing.close();
    form.NewWorkBookClick();
    // Unlike "Nem", which asks for another name, "Megszakít" ends the whole save, so no third
    // answer is queued.
    DialogDriver driver({path, "Megszakít"});
    EXPECT_FALSE(form.SaveAsWorkBookClick());
    EXPECT_EQ(read(path), "eredeti");
    // The chosen name is not taken over when the save is given up.
    EXPECT_EQ(form.WorkBookFile()->FileName, "Új Munkafüzet");
}

TEST_F(Form1WorkbookTest, ClosingTheProgramRemembersTheWorkbookAndReopensIt)
{
    const QString path = dir.filePath("munka.mwf");
    {
        TForm1 form;
        form.show();
        form.NewWorkBookClick();
        MainDoc->WorkBook()->GetPage(1)->SetCaption(QStringLiteral("Második"));
        MainDoc->SetActiveSheet(1);
        {
            DialogDriver driver({path});
            ASSERT_TRUE(form.SaveWorkBookClick());
        }
        // A change after saving, so that closing has something to ask about.
        MainDoc->NewSheet(QString());
        {
            DialogDriver driver({"Mégse"});
            // Cancelling the question refuses the close event, and the window stays open.
            EXPECT_FALSE(form.close());
            EXPECT_EQ(driver.messages.size(), 1);
            EXPECT_TRUE(form.isVisible());
        }
        DialogDriver driver({"Nem"});
        EXPECT_TRUE(form.close());
        EXPECT_EQ(GlobalIni->readString("LastOpenFile", "0", ""), path);
        EXPECT_EQ(GlobalIni->readInteger("MForm", "Width", 0), form.width());
        // The folder is stored with a closing slash, which QTemporaryDir's path lacks.
        EXPECT_EQ(GlobalIni->readString("SaveDialog", "ActiveDir", ""), dir.path() + "/");
    }
    {
        TForm1 form;
        form.OpenLastWorkBook();
        ASSERT_NE(form.WorkBookFile(), nullptr);
        EXPECT_EQ(form.windowTitle(), ApplicationTitle() + " - munka.mwf");
        // The fourth sheet was added after the save and dropped with "Nem", so the file holds
        // three. The active sheet comes back from the file as well.
        EXPECT_EQ(captions(), QStringList({"Munka1", "Második", "Munka3"}));
        EXPECT_EQ(MainDoc->GetActiveSheetIndex(), 1);
        // Opening alone must not count as a change, or every start would end with a save question.
        EXPECT_TRUE(form.WorkBookFile()->IsUnchanged());
    }

    // A last workbook that fails to open leaves none.
    QFile broken(path);
    // Opening for writing empties the saved workbook, and what is then written is not well-formed
    // XML.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<nem xml");
    broken.close();
    TForm1 form;
    DialogDriver driver;
    form.OpenLastWorkBook();
    // The user hears of the failure once, and the form is left as if no workbook had been opened.
    EXPECT_EQ(driver.messages.size(), 1);
    EXPECT_EQ(form.WorkBookFile(), nullptr);
    EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    EXPECT_FALSE(form.SaveWorkBook->isEnabled());
}

TEST_F(Form1WorkbookTest, UnusedDialogsKeepTheirFoldersAndOnlyAFileOnDiskIsReopened)
{
    const QString path = dir.filePath("munka.mwf");
    {
        TForm1 form;
        EXPECT_EQ(form.OpenDialog()->directory().absolutePath(),
                  QDir(SpecialFolders::documentsDir()).absolutePath());
        form.NewWorkBookClick();
        // The path answers the name dialog of the save.
        DialogDriver driver({path, "Nem"});
        ASSERT_TRUE(form.SaveWorkBookClick());
        EXPECT_TRUE(form.close());
    }
    {
        // A run that saves nothing and quits an unsaved new workbook.
        TForm1 form;
        EXPECT_EQ(form.SaveDialog()->directory().absolutePath(), dir.path());
        form.NewWorkBookClick();
        DialogDriver driver({"Nem"});
        EXPECT_TRUE(form.close());
        // The workbook dropped here never had a file, so the path remembered by the earlier run
        // must survive, and with it the folder of the dialog that was not used.
        EXPECT_EQ(GlobalIni->readString("LastOpenFile", "0", ""), path);
        EXPECT_EQ(GlobalIni->readString("SaveDialog", "ActiveDir", ""), dir.path() + "/");
    }
    TForm1 form;
    EXPECT_EQ(form.SaveDialog()->directory().absolutePath(), dir.path());
    form.OpenLastWorkBook();
    ASSERT_NE(form.WorkBookFile(), nullptr);
    EXPECT_EQ(form.WorkBookFile()->FileName, path);

    // A stored name that is no file on disk opens nothing.
    form.CloseWorkBookClick();
    // The previous workbook was closed first, so the null below shows that nothing was opened. The
    // name for new workbooks stands for an entry without a file behind it.
    GlobalIni->writeString("LastOpenFile", "0", TQuorvelFile::NewFileName());
    form.OpenLastWorkBook();
    EXPECT_EQ(form.WorkBookFile(), nullptr);
}

} // namespace
