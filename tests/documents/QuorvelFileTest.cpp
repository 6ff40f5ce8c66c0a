#include "documents/QuorvelFile.h"

#include "core/AppVersion.h"
#include "documents/FloatFormList.h"
#include "documents/WorkbookFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Saved on day 44990 (ten days before the fixture's today): sheet 0 three days before today, the
// active sheet 1 without its own date (two windows, the second failing, and an unknown kind), sheet 2
// under an old element name without a date, and one floating window.
const char *const SavedWorkbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBookFile Date="44990" Verzio="4.0.8.7">
    <Pages ActivePage="1">
        <Page0 PageCaption="Első" ActiveTab="0" LastOpenDate="44997">
            <Form0 FormType="6"><Dated Date="100"/></Form0>
        </Page0>
        <Page1 PageCaption="Második" ActiveTab="0">
            <Form0 FormType="6"><Dated Date="100"/></Form0>
            <Form1 FormType="6"><Dated Fail="-1"/></Form1>
            <Form2 FormType="42"/>
        </Page1>
        <Page7 PageCaption="Harmadik" ActiveTab="0">
            <Form0 FormType="6"><Dated Date="100"/></Form0>
        </Page7>
    </Pages>
    <FloatForms>
        <Form0 FormType="6" Left="20" Top="30" Width="300" Height="200"><Dated Date="5"/></Form0>
    </FloatForms>
</QuorvelWorkBookFile>
)";

class QuorvelFileTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    DatedWindow *dated(int sheet, int tab) const
    {
        const TQvOfficeMDITabSet *set = env.book.GetPage(sheet)->TabSet();
        return static_cast<DatedWindow *>(TQvOfficeMDITabSet::TabForm(set->GetTab(tab)));
    }

    QTemporaryDir dir;
    WorkbookFixture env;
};

TEST_F(QuorvelFileTest, OpenLoadsTheActiveSheetAndListsFailedWindows)
{
    const QString path = write("saved.mwf", SavedWorkbook);
    TQuorvelFile file;
    DialogDriver driver;
    ASSERT_TRUE(file.Open(path));
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_EQ(driver.messages[0], "Hiba lépett fel a file betöltése során!\r" + path +
                                      "\r\rMunkalap: Második\r    #1: 'x' is not a valid integer value");
    EXPECT_EQ(file.FileVersion, "4.0.8.7");

    ASSERT_EQ(env.book.GetPageCount(), 3);
    EXPECT_EQ(env.book.GetActivePageIndex(), 1);
    EXPECT_FALSE(env.book.GetPage(0)->Loaded());
    EXPECT_TRUE(env.book.GetPage(1)->Loaded());
    EXPECT_FALSE(env.book.GetPage(2)->Loaded());
    EXPECT_EQ(DatedWindow::created, 3); // two on the active sheet, one floating
    EXPECT_EQ(env.book.GetPage(1)->TabSet()->GetTabCount(), 2);
    EXPECT_EQ(dated(1, 0)->date, 110);
    ASSERT_EQ(env.windows.floats.Count(), 1);
    EXPECT_EQ(static_cast<DatedWindow *>(env.windows.floats.Items(0))->date, 15);
    EXPECT_EQ(env.windows.floats.Items(0)->Host(), FormHost::Floating);
    EXPECT_TRUE(static_cast<DatedWindow *>(env.windows.floats.Items(0))->drawSelectorShown);
    EXPECT_FALSE(dated(1, 0)->drawSelectorShown);

    // Sheet 0 was saved three days ago: its own date decides the shift.
    env.doc.SelectSheet(0);
    EXPECT_EQ(dated(0, 0)->date, 103);
}

TEST_F(QuorvelFileTest, UnvisitedSheetsAreWrittenBackAsRead)
{
    const QString path = write("saved.mwf", SavedWorkbook);
    TQuorvelFile file;
    DialogDriver driver;
    ASSERT_TRUE(file.Open(path));
    XmlDocument built;
    ASSERT_TRUE(file.Build(built));
    const XmlNode root = built.documentElement();
    EXPECT_EQ(root.attributes(),
              (QList<QPair<QString, QString>>{{"Date", "45000"}, {"Verzio", GetAppVersion()}}));
    const QList<XmlNode> pages = root.firstChild("Pages").childElements();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].name(), "Page0");
    EXPECT_EQ(pages[0].attribute("LastOpenDate"), "44997");
    EXPECT_EQ(pages[0].childElements()[0].firstChild("Dated").attribute("Date"), "100");
    EXPECT_EQ(pages[1].name(), "Page1");
    EXPECT_EQ(pages[1].attribute("LastOpenDate"), "45000");
    EXPECT_EQ(pages[1].childElements().size(), 2);
    EXPECT_EQ(pages[1].childElements()[0].firstChild("Dated").attribute("Date"), "110");
    // A copy without its own date gets the file's: read again later, its windows shift from that day.
    EXPECT_EQ(pages[2].name(), "Page7");
    EXPECT_EQ(pages[2].attribute("LastOpenDate"), "44990");
    EXPECT_EQ(pages[2].childElements()[0].firstChild("Dated").attribute("Date"), "100");
    EXPECT_EQ(root.firstChild("FloatForms").childElements().size(), 1);
}

TEST_F(QuorvelFileTest, ResavingUnchangedOnTheSameDayGivesTheSameFile)
{
    env.doc.NewSheet(QString());
    static_cast<DatedWindow *>(env.doc.OpenForm(ftTeenForgalom))->date = 1;
    env.doc.NewSheet(QString());
    static_cast<DatedWindow *>(env.doc.OpenForm(ftTeenForgalom))->date = 2;
    static_cast<DatedWindow *>(env.doc.OpenForm(ftTeenForgalom))->date = 3;
    env.doc.DetachActiveForm();
    env.doc.NewSheet(QString());
    env.doc.SelectSheet(1);
    const QString first = dir.filePath("first.mwf");
    TQuorvelFile saving;
    ASSERT_TRUE(saving.SaveAs(first));

    for (TQvForm *form : env.forms())
        form->Free();
    env.windows.floats.Items(0)->Free();
    env.doc.CloseAllSheets();
    DatedWindow::created = 0;

    TQuorvelFile file;
    ASSERT_TRUE(file.Open(first));
    EXPECT_EQ(DatedWindow::created, 2); // sheet 1 and the floating window
    EXPECT_TRUE(file.IsUnchanged());
    const QString second = dir.filePath("second.mwf");
    ASSERT_TRUE(file.SaveAs(second));
    EXPECT_EQ(read(first), read(second));
    EXPECT_TRUE(read(first).contains(R"(<FloatForms>)"));

    // A change is found, and the next save writes the build that found it.
    env.doc.NewSheet(QStringLiteral("Új"));
    EXPECT_FALSE(file.IsUnchanged());
    EXPECT_TRUE(file.HasPending());
    ASSERT_TRUE(file.Save());
    EXPECT_FALSE(file.HasPending());
    EXPECT_TRUE(read(second).contains(R"(PageCaption="Új")"));
    EXPECT_TRUE(file.IsUnchanged());

    // A save that cannot write says so and keeps the workbook under its own name.
    DialogDriver driver;
    EXPECT_FALSE(file.SaveAs(dir.filePath("nincs/ilyen.mwf")));
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages[0].startsWith(QStringLiteral("Nem sikerült menteni a fájlt!")))
        << driver.messages[0].toStdString();
    EXPECT_EQ(file.FileName, second);
}

TEST_F(QuorvelFileTest, ViewingEverySheetLeavesTheWorkbookEqualToItsFile)
{
    // Sheet 1 holds a window in the area's corner and a maximised one, sheet 2 a minimised one.
    env.doc.NewSheet(QString());
    env.doc.OpenForm(ftTeenForgalom);
    env.doc.NewSheet(QString());
    env.doc.OpenForm(ftTeenForgalom)->SetBounds(QRect(0, 0, 300, 200));
    env.doc.OpenForm(ftTeenForgalom)->ShowMaximizedState();
    env.doc.NewSheet(QString());
    env.doc.OpenForm(ftTeenForgalom)->ShowMinimizedState();
    env.doc.SelectSheet(0);
    const QString path = dir.filePath("lapok.mwf");
    {
        TQuorvelFile saving;
        ASSERT_TRUE(saving.SaveAs(path));
    }
    for (TQvForm *form : env.forms())
        form->Free();
    env.doc.CloseAllSheets();

    TQuorvelFile file;
    ASSERT_TRUE(file.Open(path));
    // Each sheet shown by a click on its tab, ending where it began; the area grows while the maximised
    // window shows.
    for (int sheet : {1, 2, 0}) {
        const QPoint tab = env.book.TabRect(sheet).center();
        QTest::mousePress(&env.book, Qt::LeftButton, {}, tab);
        QTest::mouseRelease(&env.book, Qt::LeftButton, {}, tab);
        ASSERT_EQ(env.book.GetActivePageIndex(), sheet);
        if (sheet == 1)
            env.windows.area.resize(1000, 700);
    }
    EXPECT_TRUE(file.IsUnchanged());

    dated(1, 0)->SetBounds(QRect(10, 0, 300, 200));
    EXPECT_FALSE(file.IsUnchanged());
}

// Two charts with the same normal bounds, each detached and attached again, saved with the sheet maximised
// (the area maximises its active window only): reopened, the workbook is unchanged, and each window restores
// to its normal bounds.
TEST_F(QuorvelFileTest, MaximisedSheetsKeepTheirWindowsNormalBoundsThroughSaveAndReopen)
{
    const QRect normal(350, 330, 1000, 640);
    env.doc.NewSheet(QString());
    for (int i = 0; i < 2; ++i) {
        TQvForm *form = env.doc.OpenForm(ftGraf);
        env.doc.DetachActiveForm();
        form->SetBounds(normal);
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(form->isActiveWindow());
        env.doc.AttachActiveFloatForm();
        ASSERT_EQ(form->Host(), FormHost::Mdi);
    }
    env.doc.SendToAllCharts(scMaximize);
    env.book.GetPage(0)->TabSet()->SetActiveTabIndex(0);
    const QString path = dir.filePath("teljes.mwf");
    {
        TQuorvelFile saving;
        ASSERT_TRUE(saving.SaveAs(path));
    }
    const QByteArray saved = read(path);
    EXPECT_TRUE(saved.contains(R"(<Form0 FormType="0" MonitorNum="0" WindowState="2")"));
    EXPECT_EQ(saved.count(R"(Top="330" Left="350" Width="1000" Height="640")"), 2) << saved.data();
    env.book.GetPage(0)->TabSet()->FreeForms();
    env.doc.CloseAllSheets();

    TQuorvelFile file;
    ASSERT_TRUE(file.Open(path));
    QApplication::processEvents();
    EXPECT_TRUE(file.IsUnchanged());
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(read(path).toStdString(), saved.toStdString());
    TQvOfficeMDITabSet *tabs = env.book.GetPage(0)->TabSet();
    TQvForm *maximised = TQvOfficeMDITabSet::TabForm(tabs->GetTab(tabs->GetActiveTabIndex()));
    ASSERT_EQ(maximised->WindowStateCode(), 2);
    maximised->ShowNormalState();
    for (int tab : {0, 1}) {
        tabs->SetActiveTabIndex(tab);
        EXPECT_EQ(TQvOfficeMDITabSet::TabForm(tabs->GetTab(tab))->Bounds(), normal) << tab;
    }
}

// Elements nested 200,000 deep in a sheet left unread and in a window of the active sheet: the change check
// and the save take time and memory in proportion to the file, not to the square of its depth.
TEST_F(QuorvelFileTest, ADeeplyNestedFileIsCheckedAndSavedInProportionToItsSize)
{
    const int depth = 200000;
    const QByteArray nested = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    const QByteArray text = R"(<QuorvelWorkBookFile Date="45000" Verzio="4.0.8.7"><Pages ActivePage="1">)"
                            R"(<Page0 PageCaption="Első" ActiveTab="0" LastOpenDate="45000">)" +
                            nested +
                            R"(</Page0><Page1 PageCaption="Második" ActiveTab="0" LastOpenDate="45000">)"
                            R"(<Form0 FormType="6">)" +
                            nested + R"(</Form0></Page1></Pages><FloatForms/></QuorvelWorkBookFile>)";
    const QString path = write("nested.mwf", text);
    TQuorvelFile file;
    ASSERT_TRUE(file.Open(path));
    // The window writes its own element back without what it does not know.
    EXPECT_FALSE(file.IsUnchanged());
    ASSERT_TRUE(file.Save());
    const QByteArray saved = read(path);
    EXPECT_LT(saved.size(), text.size());
    // The sheet left unread keeps its elements, the innermost now written as an empty one.
    EXPECT_EQ(saved.count("<a>"), depth - 1);
    EXPECT_TRUE(file.IsUnchanged());
}

TEST_F(QuorvelFileTest, BrokenFilesGiveTheirMessagesAndKeepTheWorkbookEmpty)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList messages;
        bool opened;
    };
    const Case cases[] = {
        {"notxml.mwf",
         "<QuorvelWorkBookFile Verzio=\"4.0.8.7\"><Pages>",
         {"A fájl betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!\rHa ezt a "
          "hibaüzenetet nem először látja, akkor a fájl sérült lehet.\rKérjük, küldje el a fájlt a(z) "
          "support@quorvel.hu címre!"},
         false},
        {"nodate.mwf",
         "<QuorvelWorkBookFile Verzio=\"4.0.8.7\"><Pages/></QuorvelWorkBookFile>",
         {"Nem sikerült megnyitni a fájlt!\r%1\r\rMunkalap: \r  '' is not a valid integer value"},
         false},
        {"newer.mwf",
         "<QuorvelWorkBookFile Date=\"x\" Verzio=\"9.0.0.0\"/>",
         {"Hiba történt a fájl megnyitásakor!\rAmennyiben fájlt a program egy újabb verziójában mentette "
          "el,\r"
          "akkor korábbi verziókbean sajnos már nem fogja tudni megnyitni.\r%1",
          "Nem sikerült megnyitni a fájlt!\r%1\r\rMunkalap: \r  'x' is not a valid integer value"},
         false},
        {"old.mwf",
         "<QuorvelWorkBookFile><Pages/></QuorvelWorkBookFile>",
         {"Nem sikerült megnyitni a fájlt!\r%1\r\r"},
         false},
    };
    for (const Case &c : cases) {
        const QString path = write(c.name, c.bytes);
        TQuorvelFile file;
        DialogDriver driver;
        EXPECT_EQ(file.Open(path), c.opened) << c.name;
        QStringList expected;
        for (const QString &m : c.messages)
            expected << m.arg(path);
        EXPECT_EQ(driver.messages, expected) << c.name;
        EXPECT_EQ(env.book.GetPageCount(), 0) << c.name;
    }

    TQuorvelFile missing;
    DialogDriver driver;
    EXPECT_TRUE(missing.Open(dir.filePath("nincs.mwf")));
    EXPECT_EQ(missing.FileName, dir.filePath("nincs.mwf"));
    EXPECT_TRUE(driver.messages.isEmpty());
}

// Day numbers at and beyond the program's dates, on the root and on a sheet (today is 45000): a root date
// outside them refuses the file like any unreadable value; a sheet's unreadable date keeps the file's
// shift.
TEST_F(QuorvelFileTest, DatesAtTheIntegerLimits)
{
    struct Case
    {
        const char *root;
        const char *sheet;
        int date; // the window's stored 100 as read; 0 when the file is refused
    };
    const Case cases[] = {
        {"-2147483648", "44990", 0},
        {"2147483647", "44990", 0},
        {"-693594", "44990", 0},
        {"2958466", "44990", 0},
        {"-693593", "-1", 100 + 45000 + 693593},
        {"2958465", "-1", 100 + 45000 - 2958465},
        {"44990", "-2147483648", 110},
        {"44990", "2147483647", 110},
        {"44990", "2958465", 100 + 45000 - 2958465},
    };
    for (const Case &c : cases) {
        env.book.FreeAllPages();
        const QString path =
            write(QStringLiteral("limits.mwf"),
                  QStringLiteral("<QuorvelWorkBookFile Date=\"%1\" Verzio=\"4.0.8.7\"><Pages>"
                                 "<Page0 LastOpenDate=\"%2\"><Form0 FormType=\"6\"><Dated Date=\"100\"/>"
                                 "</Form0></Page0></Pages></QuorvelWorkBookFile>")
                      .arg(QLatin1String(c.root), QLatin1String(c.sheet))
                      .toUtf8());
        TQuorvelFile file;
        DialogDriver driver;
        const bool opened = file.Open(path);
        EXPECT_EQ(opened, c.date != 0) << c.root << " " << c.sheet;
        if (!opened) {
            EXPECT_EQ(
                driver.messages,
                QStringList(QStringLiteral("Nem sikerült megnyitni a fájlt!\r%1\r\rMunkalap: \r  '%2' is "
                                           "not a valid date")
                                .arg(path, QLatin1String(c.root))))
                << c.root;
            EXPECT_EQ(env.book.GetPageCount(), 0) << c.root;
            continue;
        }
        EXPECT_TRUE(driver.messages.isEmpty()) << c.root << " " << c.sheet;
        ASSERT_EQ(env.book.GetPageCount(), 1);
        EXPECT_EQ(dated(0, 0)->date, c.date) << c.root << " " << c.sheet;
    }
}

} // namespace
