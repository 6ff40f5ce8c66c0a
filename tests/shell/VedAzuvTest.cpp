// The VedAzuv workspace: its window, its file and the main window's part in both.
#include "core/AppVersion.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/VedazuvFile.h"
#include "documents/WorkbookFixture.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/RSSForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TimeAxisSwitch.h"
#include "platform/ContextMenuOnRelease.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"
#include "shell/VedAzuvForm.h"
#include "support/FormFactories.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the small intraday chart: a window of form type 3 with a time axis to switch.
class SmallChartWindow : public TestWindow, public TTimeAxisSwitch
{
public:
    using TestWindow::TestWindow;
    bool TimeAxisAutomatic() const override { return automatic; }
    void SetTimeAxisAutomatic(bool value) override { automatic = value; }
    bool automatic = false;
};

// Keeps the main window the active one while document windows come up, as an X11 desktop does until the
// window manager hands the activation of a newly shown window over; counts the windows shown meanwhile.
class MainStaysActive : public QObject
{
public:
    explicit MainStaysActive(QWidget *main) : m_main(main)
    {
        QApplication::setActiveWindow(main);
        qApp->installEventFilter(this);
    }
    ~MainStaysActive() override { qApp->removeEventFilter(this); }

    QSet<const QObject *> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TQvForm *>(watched)) {
            shown.insert(watched);
            QApplication::setActiveWindow(m_main);
        }
        return false;
    }

private:
    QWidget *m_main;
};

const QString kQuestion = QStringLiteral("Kívánja menteni a Rurized változásait?");

// Two sheets, the second active: a small chart on each, and a dated window on the second whose sheet was
// last opened 10 days before the reference date the tests use.
const QByteArray kWorkspace = R"(<?xml version="1.0"?>
<QuorvelWorkBookFile Verzio="4.0.8.7">
    <Pages ActivePage="1">
        <Page0 PageCaption="Első" ActiveTab="0" LastOpenDate="44990">
            <Form0 FormType="3"/>
        </Page0>
        <Page1 ActiveTab="1" LastOpenDate="44990">
            <Form0 FormType="3"/>
            <Form1 FormType="6" Left="40" Top="30" Width="330" Height="220"><Dated Date="100"/></Form1>
        </Page1>
    </Pages>
</QuorvelWorkBookFile>
)";

class VedAzuvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini");
        QFile::remove(ZevOdiz());
    }

    static QString ZevOdiz() { return SpecialFolders::dataDir() + "/ZevOdiz.xml"; }
    static void write(const QByteArray &bytes)
    {
        QFile file(ZevOdiz());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read()
    {
        QFile file(ZevOdiz());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The test windows for the kinds the workspace file above holds, until the test ends.
    void registerWindows()
    {
        factories.inst(ftSmallGraf, [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
            return new SmallChartWindow(type, panel, vedazuv);
        });
        factories.inst(ftTeenForgalom, [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
            return new DatedWindow(type, panel, vedazuv);
        });
    }
    // The panel whose frame holds the window.
    static QMdiArea *panelOf(const TQvForm *window)
    {
        const auto *frame = qobject_cast<const QMdiSubWindow *>(window->HostWindow());
        return frame ? frame->mdiArea() : nullptr;
    }
    static QList<TQvForm *> windowsOf(int sheet)
    {
        QList<TQvForm *> forms;
        const TQvOfficeMDITabSet *tabs = VedazuvDoc->WorkBook()->GetPage(sheet)->TabSet();
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            forms << TQvOfficeMDITabSet::TabForm(tabs->GetTab(i));
        return forms;
    }

    StartupEnvironment environment;
    FormFactories factories;
};

TEST_F(VedAzuvTest, TheWindowAndItsMenus)
{
    TForm1 form;
    TVedAzuvForm ved;
    EXPECT_EQ(VedAzuvForm, &ved);
    EXPECT_EQ(ved.windowTitle(), "VedAzuv");
    EXPECT_TRUE(ved.isWindow());
    EXPECT_EQ(ved.parentWidget(), nullptr);
    ASSERT_NE(VedazuvDoc, nullptr);
    EXPECT_TRUE(VedazuvDoc->IsVedazuv());
    EXPECT_EQ(VedazuvDoc->OwnerForm(), &ved);
    EXPECT_EQ(VedazuvDoc->WorkBook(), ved.WorkBook());
    EXPECT_EQ(VedazuvDoc->TabPopupMenu(), ved.TabMenu());
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 0);

    QStringList tools;
    for (const QAction *action : ved.ToolBar()->actions())
        tools << (action->isSeparator() ? "|" : action->text());
    EXPECT_EQ(tools, QStringList({"Új munkalap", "Új kötéslista", "Új BÉT tábla",
                                  TRSSForm::NewsName() + " hírek", "|", "Statikus/Dinamikus", "|", "Bezár"}));
    QStringList tabItems;
    for (const QAction *action : ved.TabMenu()->actions())
        tabItems << (action->isSeparator() ? "|"
                                           : action->text() + (action->isVisible() ? "" : " (rejtett)"));
    EXPECT_EQ(tabItems, QStringList({"Mindet &előző méretre (rejtett)", "Mindet &kisméretre",
                                     "Mindet &teljes méretre", "|", "Előző méret"}));
    QStringList sheetItems;
    for (const QAction *action : ved.SheetMenu()->actions())
        sheetItems << action->text();
    EXPECT_EQ(sheetItems, QStringList({"Új &Munkalap", "Átnevezés", "Töröl"}));

    // New sheets carry their window tabs along the bottom; "Töröl" closes the active one.
    ved.SheetMenu()->actions().at(0)->trigger();
    ved.NewSheet->trigger();
    ASSERT_EQ(ved.WorkBook()->GetPageCount(), 2);
    EXPECT_EQ(ved.WorkBook()->GetPage(1)->Caption(), "Munka2");
    EXPECT_TRUE(ved.WorkBook()->GetPage(1)->Panel()->isVisibleTo(ved.WorkBook()->GetPage(1)));
    ved.SheetMenu()->actions().at(2)->trigger();
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 1);

    EXPECT_TRUE(form.ToolBar()->actions().contains(form.VedazuvButton));
    EXPECT_EQ(form.ToolBar()->actions().indexOf(form.VedazuvButton), 8);
    EXPECT_EQ(form.VedazuvButton->text(), "Vedazuv");
}

TEST_F(VedAzuvTest, TheNewWindowsListTheirInstruments)
{
    TForm1 form;
    TVedAzuvForm ved;
    TInstrumentList list;
    const std::tuple<int, int, const char *> records[] = {
        {5, 1, "rv"}, {1, 0, "index"}, {3, 1, "rv"}, {4, 2, "rv"}, {2, 1, "menu"}};
    for (const auto &[id, type, kind] : records) {
        TInstData record;
        record.Id = id;
        record.InstType = type;
        record.Kind = QString::fromLatin1(kind);
        record.Name = QStringLiteral("I%1").arg(id);
        list.Add(record);
    }
    form.Instruments.AssignById(list);
    const auto ids = [](const TInstrumentList &instruments) {
        QList<int> result;
        for (const TInstData &record : instruments)
            result << record.Id;
        return result;
    };

    // The first new window makes the sheet it goes into.
    ved.NewTradeList->trigger();
    ASSERT_EQ(ved.WorkBook()->GetPageCount(), 1);
    ved.NewSheet->trigger();
    ved.NewQuoteBoard->trigger();
    ved.NewsButton->trigger();
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 2);

    ASSERT_EQ(windowsOf(0).size(), 1);
    auto *trades = qobject_cast<TKotesListForm *>(windowsOf(0).at(0));
    ASSERT_NE(trades, nullptr);
    EXPECT_EQ(ids(trades->FormInstruments()), QList<int>({3, 5}));
    const QList<TQvForm *> second = windowsOf(1);
    ASSERT_EQ(second.size(), 2);
    auto *board = qobject_cast<TBetTablaForm *>(second.at(0));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ids(board->FormInstruments()), QList<int>({1, 3, 5}));
    EXPECT_EQ(second.at(1)->FormType(), ftRss);
    for (const TQvForm *window : {windowsOf(0).at(0), second.at(0), second.at(1)}) {
        EXPECT_TRUE(window->IsVedazuv());
        EXPECT_EQ(window->Host(), FormHost::Panel);
    }
    EXPECT_EQ(panelOf(second.at(0)), ved.WorkBook()->GetPage(1)->Panel());
    EXPECT_EQ(second.at(0)->SheetIndex, 1);
}

TEST_F(VedAzuvTest, PanelWindowsHaveFramesTheUserMovesSizesAndCloses)
{
    TForm1 form;
    TVedAzuvForm ved;
    registerWindows();
    write(kWorkspace);
    form.OpenLastWorkBook();
    form.VedazuvClick();
    TQvForm *dated = windowsOf(1).at(1);
    auto *frame = qobject_cast<QMdiSubWindow *>(dated->HostWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(frame->isVisibleTo(&ved));

    // What the user does to the frame is the window's placement.
    frame->setGeometry(QRect(90, 70, 260, 180));
    XmlDocument doc;
    doc.createDocumentElement(QStringLiteral("Page"));
    dated->ToXML(doc, doc.documentElement(), 0);
    EXPECT_EQ(dated->FormNode().attribute("Left"), "90");
    EXPECT_EQ(dated->FormNode().attribute("Top"), "70");
    EXPECT_EQ(dated->FormNode().attribute("Width"), "260");
    EXPECT_EQ(dated->OldHeight, 180);

    // Dragged by its caption to within a few pixels of the small chart's right edge, it snaps to it.
    const QPoint grip(130, 10);
    QTest::mouseMove(frame, grip);
    QTest::mousePress(frame, Qt::LeftButton, {}, grip);
    QTest::mouseMove(frame, grip + QPoint(316, 80));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, grip);
    EXPECT_EQ(dated->Bounds(), QRect(400, 150, 260, 180));

    // Taken to another sheet's panel, it keeps its bounds in a new frame; the old one goes.
    const QPointer<QMdiSubWindow> oldFrame = frame;
    QMdiArea *first = ved.WorkBook()->GetPage(0)->Panel();
    dated->MakePanelChild(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldFrame.isNull());
    EXPECT_EQ(panelOf(dated), first);
    EXPECT_EQ(dated->Host(), FormHost::Panel);
    EXPECT_EQ(dated->Bounds(), QRect(400, 150, 260, 180));

    // The close box closes the window with its frame.
    const QPointer<TQvForm> closed = dated;
    dated->HostWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(first->subWindowList().isEmpty());
}

TEST_F(VedAzuvTest, LoadsOnceAlsoWithoutAFile)
{
    TForm1 form;
    TVedAzuvForm ved;
    form.OpenLastWorkBook();
    ASSERT_NE(form.VedazuvFile(), nullptr);
    EXPECT_EQ(form.VedazuvFile()->FileName, ZevOdiz());
    EXPECT_FALSE(form.VedazuvFile()->Loaded);
    EXPECT_FALSE(form.VedazuvShown);

    form.VedazuvButton->trigger();
    EXPECT_TRUE(ved.isVisible());
    EXPECT_TRUE(form.VedazuvShown);
    EXPECT_TRUE(form.VedazuvFile()->Loaded);
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 0);

    // Read once per run: a file that appears later is not read.
    registerWindows();
    write(kWorkspace);
    ved.close();
    EXPECT_FALSE(ved.isVisible());
    form.VedazuvButton->trigger();
    EXPECT_TRUE(ved.isVisible());
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 0);
}

TEST_F(VedAzuvTest, ReadsTheSheetsWithTheirDatesAsStored)
{
    TForm1 form;
    TVedAzuvForm ved;
    registerWindows();
    MainDoc->SetRefDate(45000.5);
    write(kWorkspace);
    form.OpenLastWorkBook();
    DialogDriver driver;
    form.VedazuvClick();
    EXPECT_TRUE(driver.messages.isEmpty());
    EXPECT_EQ(form.VedazuvFile()->FileVersion, "4.0.8.7");

    TQvWorkBook *book = ved.WorkBook();
    ASSERT_EQ(book->GetPageCount(), 2);
    EXPECT_EQ(book->GetPage(0)->Caption(), "Első");
    EXPECT_EQ(book->GetPage(1)->Caption(), "Munka");
    EXPECT_EQ(VedazuvDoc->GetActiveSheetIndex(), 1);
    EXPECT_FALSE(book->GetPage(0)->Loaded());
    const QList<TQvForm *> active = windowsOf(1);
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(static_cast<DatedWindow *>(active.at(1))->date, 100);
    EXPECT_EQ(panelOf(active.at(1)), book->GetPage(1)->Panel());
    EXPECT_EQ(active.at(1)->Bounds(), QRect(40, 30, 330, 220));
    EXPECT_TRUE(active.at(1)->IsVedazuv());
}

// The program's own windows, one of every kind, each where the workspace keeps it: on the first open, in a
// sheet read later, and when the window is opened again, also while the main window stays the active one.
TEST_F(VedAzuvTest, EveryKindOfWindowOpensInTheWorkspaceWhileTheMainWindowIsActive)
{
    // A chart as the demo workbook keeps it, moved to where the workspace has it.
    QFile demo(QStringLiteral(QV_DEMO_WORKBOOK));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray book = demo.readAll();
    const qsizetype from = book.indexOf("<Form0 "), to = book.indexOf("</Form0>") + 8;
    ASSERT_GT(from, 0);
    QByteArray chart = book.mid(from, to - from);
    chart.replace(R"(Top="0" Left="0" Width="660" Height="600")",
                  R"(Top="250" Left="150" Width="300" Height="220")");
    const auto numbered = [](QByteArray element, int index) {
        return element.replace("Form0", "Form" + QByteArray::number(index));
    };
    const QByteArray own[] = {{},
                              "<KotesList Instrumentum=\"10\"/>",
                              "<BetTabla Instrumentum=\"10\"/>",
                              "<SmallGraf RvNev=\"10\"/>",
                              {},
                              "<Rss/>",
                              {},
                              {},
                              {}};
    QByteArray first = numbered(chart, 0);
    for (int type = ftKotesList; type <= ftTeenLegrosszabb; ++type) {
        first += QStringLiteral(R"(<Form%1 FormType="%1" Left="%2" Top="20" Width="300" Height="220"%3>)")
                     .arg(type)
                     .arg(type * 30)
                     .arg(type == ftAjanlat ? QStringLiteral(" RvNev=\"10\"") : QString())
                     .toUtf8() +
                 own[type] + "</Form" + QByteArray::number(type) + ">";
    }
    write(R"(<QuorvelWorkBookFile Verzio="4.1.0.1"><Pages ActivePage="0"><Page0 PageCaption="Piac">)" +
          first + R"(</Page0><Page1 PageCaption="Grafikon"><Form0 FormType="2"/>)" + numbered(chart, 1) +
          "</Page1></Pages></QuorvelWorkBookFile>");

    TForm1 form;
    TVedAzuvForm ved;
    TInstData share;
    share.Id = 10;
    share.InstType = 1;
    share.Kind = QStringLiteral("rv");
    share.Code = share.Name = QStringLiteral("DUNABANK");
    TInstrumentList shares;
    shares.Add(share);
    form.Instruments.AssignById(shares);
    form.OpenLastWorkBook();
    QMdiArea *mainArea = TQvForm::MdiClientArea();
    ASSERT_NE(mainArea, nullptr);
    form.show();
    const auto inWorkspace = [&](int sheet, int count) {
        const QList<TQvForm *> windows = windowsOf(sheet);
        EXPECT_EQ(windows.size(), count);
        for (const TQvForm *window : windows) {
            EXPECT_EQ(panelOf(window), ved.WorkBook()->GetPage(sheet)->Panel()) << int(window->FormType());
            EXPECT_TRUE(window->IsVedazuv()) << int(window->FormType());
            EXPECT_EQ(window->SheetIndex, sheet) << int(window->FormType());
        }
        EXPECT_TRUE(mainArea->subWindowList().isEmpty());
    };

    DialogDriver driver;
    const MainStaysActive mainActive(&form);
    form.VedazuvClick();
    inWorkspace(0, 9);
    EXPECT_EQ(windowsOf(0).at(0)->Bounds(), QRect(150, 250, 300, 220));

    // Opened again, and a sheet read on its first showing.
    ved.close();
    form.VedazuvButton->trigger();
    VedazuvDoc->SelectSheet(1);
    inWorkspace(0, 9);
    inWorkspace(1, 2);
    EXPECT_EQ(windowsOf(1).at(1)->Bounds(), QRect(150, 250, 300, 220));
    EXPECT_EQ(mainActive.shown.size(), 11);
    for (const QString &message : std::as_const(driver.messages))
        EXPECT_FALSE(message.contains(QStringLiteral("betöltés"))) << message.toStdString();
}

TEST_F(VedAzuvTest, AMalformedFileIsReportedAndNeverWrittenOver)
{
    write("<QuorvelWorkBookFile Verzio=");
    TForm1 form;
    TVedAzuvForm ved;
    form.OpenLastWorkBook();
    {
        DialogDriver driver;
        form.VedazuvClick();
        ASSERT_EQ(driver.messages.size(), 1);
        EXPECT_TRUE(driver.messages.at(0).startsWith(
            "A VedAzuv fájl betöltésekor hiba történt! Zárja be a programot, NE mentsen el semmit, nyissa "
            "meg "
            "újra!\rHa ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r"));
    }
    EXPECT_TRUE(form.VedazuvFile()->FileName.isEmpty());
    EXPECT_FALSE(form.VedazuvFile()->Loaded);

    // The user builds a workspace anyway; the exit neither asks nor writes.
    ved.NewSheetClick();
    DialogDriver driver;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(driver.messages.isEmpty());
    EXPECT_EQ(read(), "<QuorvelWorkBookFile Verzio=");
}

TEST_F(VedAzuvTest, WindowsThatFailAreReportedOnceAndTheRestStays)
{
    TForm1 form;
    TVedAzuvForm ved;
    registerWindows();
    QByteArray broken = kWorkspace;
    broken.replace("<Dated Date=\"100\"/>", "<Dated Fail=\"-1\"/>");
    write(broken);
    form.OpenLastWorkBook();
    DialogDriver driver;
    form.VedazuvClick();
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_EQ(driver.messages.at(0), "Hiba lépett fel a file VedAzuv betöltése során!\r" + ZevOdiz() +
                                         "\r\rMunkalap: Munka\r    #1: 'x' is not a valid integer value");
    EXPECT_TRUE(form.VedazuvFile()->Loaded);
    EXPECT_EQ(ved.WorkBook()->GetPageCount(), 2);
    EXPECT_EQ(windowsOf(1).at(0)->FormType(), ftSmallGraf);
}

TEST_F(VedAzuvTest, TheExitQuestion)
{
    {
        // Never shown: neither asked about nor written, even with a sheet in it.
        TForm1 form;
        TVedAzuvForm ved;
        form.OpenLastWorkBook();
        ved.NewSheetClick();
        DialogDriver driver;
        EXPECT_TRUE(form.close());
        EXPECT_TRUE(driver.messages.isEmpty());
        EXPECT_FALSE(QFile::exists(ZevOdiz()));
    }
    {
        // Changed: Cancel keeps the program, No quits without writing.
        TForm1 form;
        TVedAzuvForm ved;
        form.OpenLastWorkBook();
        form.VedazuvClick();
        ved.NewSheetClick();
        {
            DialogDriver driver({"Mégse"});
            EXPECT_FALSE(form.close());
            EXPECT_EQ(driver.messages, QStringList({kQuestion}));
            EXPECT_FALSE(form.VedazuvFile()->HasPending());
            EXPECT_TRUE(ved.isVisible());
        }
        DialogDriver driver({"Nem"});
        EXPECT_TRUE(form.close());
        EXPECT_EQ(driver.messages, QStringList({kQuestion}));
        EXPECT_FALSE(QFile::exists(ZevOdiz()));
        EXPECT_FALSE(ved.isVisible());
    }
    {
        // Yes writes the sheets only: no date, no floating windows.
        TForm1 form;
        TVedAzuvForm ved;
        form.OpenLastWorkBook();
        form.VedazuvClick();
        ved.NewSheetClick();
        ved.NewSheetClick();
        DialogDriver driver({"Igen"});
        EXPECT_TRUE(form.close());
        EXPECT_EQ(driver.messages, QStringList({kQuestion}));
    }
    XmlDocument written;
    ASSERT_TRUE(written.load(ZevOdiz()));
    const XmlNode root = written.documentElement();
    EXPECT_EQ(root.name(), "QuorvelWorkBookFile");
    EXPECT_EQ(root.attributes(), (QList<QPair<QString, QString>>{{"Verzio", GetAppVersion()}}));
    ASSERT_EQ(root.childElements().size(), 1);
    const XmlNode pages = root.childElements().at(0);
    EXPECT_EQ(pages.name(), "Pages");
    EXPECT_EQ(pages.attribute("ActivePage"), "1");
    EXPECT_EQ(pages.childElements().size(), 2);
    {
        // Read back unchanged: no question.
        TForm1 form;
        TVedAzuvForm ved;
        form.OpenLastWorkBook();
        form.VedazuvClick();
        EXPECT_EQ(ved.WorkBook()->GetPageCount(), 2);
        DialogDriver driver;
        EXPECT_TRUE(form.close());
        EXPECT_TRUE(driver.messages.isEmpty());
    }
}

TEST_F(VedAzuvTest, AWorkspaceOnlyViewedOnALaterDayIsNotAskedAbout)
{
    {
        TForm1 form;
        TVedAzuvForm ved;
        registerWindows();
        MainDoc->SetRefDate(45000.5);
        form.OpenLastWorkBook();
        form.VedazuvClick();
        for (int sheet = 0; sheet < 3; ++sheet) {
            ved.NewSheetClick();
            VedazuvDoc->OpenForm(ftTeenForgalom)->SetBounds(QRect(0, 0, 300, 200));
            VedazuvDoc->OpenForm(ftSmallGraf)->SetBounds(QRect(300, 0, 300, 200));
        }
        VedazuvDoc->SelectSheet(0);
        DialogDriver driver({"Igen"});
        EXPECT_TRUE(form.close());
        EXPECT_EQ(driver.messages, QStringList({kQuestion}));
    }
    const QByteArray written = read();
    {
        TForm1 form;
        TVedAzuvForm ved;
        registerWindows();
        MainDoc->SetRefDate(45003.5);
        form.OpenLastWorkBook();
        form.VedazuvClick();
        ved.resize(900, 600);
        for (int sheet : {1, 2, 0}) {
            const QPoint tab = ved.WorkBook()->TabRect(sheet).center();
            QTest::mousePress(ved.WorkBook(), Qt::LeftButton, {}, tab);
            QTest::mouseRelease(ved.WorkBook(), Qt::LeftButton, {}, tab);
            ASSERT_EQ(VedazuvDoc->GetActiveSheetIndex(), sheet);
        }
        DialogDriver driver;
        EXPECT_TRUE(form.close());
        EXPECT_TRUE(driver.messages.isEmpty());
    }
    EXPECT_EQ(read(), written);
}

// A workspace file of elements nested 200,000 deep: the exit's change check takes time and memory in
// proportion to the file.
TEST_F(VedAzuvTest, ADeeplyNestedWorkspaceIsCheckedAtExit)
{
    const int depth = 200000;
    write(R"(<QuorvelWorkBookFile Verzio="4.0.8.7"><Pages ActivePage="0"><Page0 PageCaption="Első">)" +
          QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) +
          "</Page0></Pages></QuorvelWorkBookFile>");
    TForm1 form;
    TVedAzuvForm ved;
    form.OpenLastWorkBook();
    {
        DialogDriver driver;
        form.VedazuvClick();
        // The outer element, read as a chart window, fails as one; the user accepts the message.
        ASSERT_EQ(driver.messages.size(), 1);
        EXPECT_TRUE(driver.messages.at(0).startsWith("Hiba lépett fel a file VedAzuv betöltése során!"));
    }
    // The window stays where it was made: in the workspace, not among the main window's.
    ASSERT_EQ(windowsOf(0).size(), 1);
    EXPECT_EQ(panelOf(windowsOf(0).at(0)), ved.WorkBook()->GetPage(0)->Panel());
    EXPECT_TRUE(TQvForm::MdiClientArea()->subWindowList().isEmpty());
    DialogDriver driver({"Nem"});
    EXPECT_TRUE(form.close());
    EXPECT_EQ(driver.messages, QStringList({kQuestion}));
}

TEST_F(VedAzuvTest, SheetsNeverShownAreNotLoadedAsTheWindowGoes)
{
    TForm1 form;
    auto ved = std::make_unique<TVedAzuvForm>();
    registerWindows();
    // Shown on the first sheet; the second, left unread, holds a window that fails as it is read.
    QByteArray workspace = kWorkspace;
    workspace.replace(R"(ActivePage="1")", R"(ActivePage="0")");
    workspace.replace(R"(<Dated Date="100"/>)", R"(<Dated Fail="-1"/>)");
    write(workspace);
    form.OpenLastWorkBook();
    form.VedazuvClick();
    ASSERT_FALSE(ved->WorkBook()->GetPage(1)->Loaded());
    DialogDriver driver;
    ved.reset();
    EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
}

TEST_F(VedAzuvTest, AWorkspaceThatCannotBeWrittenKeepsTheProgramOpen)
{
    TForm1 form;
    TVedAzuvForm ved;
    form.OpenLastWorkBook();
    form.VedazuvClick();
    ved.NewSheetClick();
    // A folder: no file can be written under its name.
    QTemporaryDir dir;
    form.VedazuvFile()->FileName = dir.path();
    DialogDriver driver({"Igen"});
    EXPECT_FALSE(form.close());
    ASSERT_EQ(driver.messages.size(), 2);
    EXPECT_TRUE(driver.messages.at(1).startsWith("Nem sikerült menteni a VedAzuv fájlt!\r" + dir.path()));
    EXPECT_TRUE(ved.isVisible());
}

TEST_F(VedAzuvTest, StaticDynamicTurnsTheSmallChartsOfLoadedSheets)
{
    TForm1 form;
    TVedAzuvForm ved;
    registerWindows();
    write(kWorkspace);
    form.OpenLastWorkBook();
    form.VedazuvClick();
    const auto automatic = [](TQvForm *window) { return static_cast<SmallChartWindow *>(window)->automatic; };
    TQvForm *loaded = windowsOf(1).at(0);
    ASSERT_EQ(loaded->FormType(), ftSmallGraf);

    ved.StaticDynamic->trigger();
    EXPECT_TRUE(automatic(loaded));
    // A sheet not yet shown is not touched: its chart comes up as stored.
    VedazuvDoc->SelectSheet(0);
    ASSERT_EQ(windowsOf(0).size(), 1);
    TQvForm *late = windowsOf(0).at(0);
    EXPECT_FALSE(automatic(late));

    ved.StaticDynamic->trigger();
    EXPECT_FALSE(automatic(loaded));
    EXPECT_TRUE(automatic(late));
    ved.StaticDynamic->trigger();
    EXPECT_TRUE(automatic(loaded));
    EXPECT_FALSE(automatic(late));
}

TEST_F(VedAzuvTest, PlacementIsWrittenOnlyAfterAShow)
{
    TForm1 form;
    {
        TVedAzuvForm ved;
        ved.close();
        EXPECT_FALSE(GlobalIni->sectionExists("KForm"));
    }
    TVedAzuvForm ved;
    ved.show();
    // The client area, its title bar on the screen.
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(ved.geometry(), QRect(0, title, 600, 450));
    ved.setGeometry(20, 60, 640, 480);
    ved.CloseButton->trigger();
    EXPECT_FALSE(ved.isVisible());
    EXPECT_EQ(GlobalIni->readInteger("KForm", "Left", -1), 20);
    EXPECT_EQ(GlobalIni->readInteger("KForm", "Top", -1), 60);
    EXPECT_EQ(GlobalIni->readInteger("KForm", "Width", -1), 640);
    EXPECT_EQ(GlobalIni->readInteger("KForm", "Height", -1), 480);
    EXPECT_EQ(GlobalIni->readInteger("KForm", "Monitor", -1), 0);

    GlobalIni->writeInteger("KForm", "Width", 700);
    ved.show();
    EXPECT_EQ(ved.geometry(), QRect(20, 60, 700, 480));
    // Hidden and shown again, it stays where it was.
    ved.CloseButton->trigger();
    ved.show();
    EXPECT_EQ(ved.geometry(), QRect(20, 60, 700, 480));
}

// At the default place, and after closing maximised (the maximised client area is kept), the frame around
// the client area the workspace opens at reaches beyond the screen: once framed, it is brought within the
// screen's free area.
TEST_F(VedAzuvTest, ItsFrameOpensWithinTheScreenAlsoAfterClosingMaximised)
{
    TForm1 form;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *start : {"the default place", "closed maximised"}) {
        TVedAzuvForm ved;
        ved.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ved)) << start;
        EXPECT_TRUE(QTest::qWaitFor([&ved, free] { return free.contains(ved.frameGeometry()); }))
            << start << ": " << ved.frameGeometry().x() << "," << ved.frameGeometry().y() << " "
            << ved.frameGeometry().width() << "x" << ved.frameGeometry().height();
        ved.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&ved, free] { return ved.frameGeometry() == free; }));
        ved.CloseButton->trigger();
    }
}

TEST_F(VedAzuvTest, AttachingToTheWorkspaceWorksWhileItShows)
{
    TForm1 form;
    TVedAzuvForm ved;
    EXPECT_FALSE(form.IntoFrameVedazuv->isEnabled());
    form.NewsButton->trigger();
    MainDoc->DetachActiveForm();
    ASSERT_EQ(FloatForms->Count(), 1);
    TQvForm *news = FloatForms->Items(0);

    form.VedazuvClick();
    EXPECT_TRUE(form.IntoFrameVedazuv->isEnabled());
    QApplication::setActiveWindow(news);
    ASSERT_TRUE(news->isActiveWindow());
    form.IntoFrameVedazuv->trigger();
    EXPECT_EQ(FloatForms->Count(), 0);
    ASSERT_EQ(ved.WorkBook()->GetPageCount(), 1);
    EXPECT_EQ(windowsOf(0), QList<TQvForm *>({news}));
    EXPECT_TRUE(news->IsVedazuv());
    EXPECT_EQ(panelOf(news), ved.WorkBook()->GetPage(0)->Panel());
    EXPECT_TRUE(news->isVisibleTo(&ved));

    ved.close();
    EXPECT_FALSE(form.IntoFrameVedazuv->isEnabled());
    // Minimising is no hiding.
    form.VedazuvClick();
    ved.showMinimized();
    EXPECT_TRUE(form.IntoFrameVedazuv->isEnabled());
}

// The workspace beside the main window, fed by the stand-in's quote board every 0.3 s.
class VedAzuvMarket : public testing::Test, public StandinMarket
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ready);
        TInstrumentList all;
        for (const TInstData &record : table.Instruments())
            all.Add(record);
        form.Instruments.AssignById(all);
        conn.StartArfolyam();
        ASSERT_TRUE(waitFor([this] { return !quoteLines().isEmpty(); }));
        form.show();
        form.VedazuvClick();
        ved.resize(1200, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ved));
    }

    template <class T> static QList<T *> sheetWindows()
    {
        QList<T *> found;
        const TQvOfficeMDITabSet *tabs = VedazuvDoc->WorkBook()->GetPage(0)->TabSet();
        for (int i = 0; i < tabs->GetTabCount(); ++i) {
            if (auto *window = qobject_cast<T *>(TQvOfficeMDITabSet::TabForm(tabs->GetTab(i))))
                found << window;
        }
        return found;
    }
    bool inWorkspace(const TQvForm *window) const
    {
        const auto *frame = qobject_cast<const QMdiSubWindow *>(window->HostWindow());
        return window->IsVedazuv() && frame && frame->mdiArea() == ved.WorkBook()->GetPage(0)->Panel();
    }

    // Right-clicks a cell of the row, lets the feed refill the rows while the menu is open, as it does every
    // few seconds while the user reads the menu, then clicks the item. Gives the instrument of the row.
    TInstData chooseAfterARefill(TListForm &window, TTextRows &rows, int row, const QString &item)
    {
        // The rows are laid out when the events queued by their window's coming up are handled.
        QApplication::processEvents();
        const TInstData clicked = FindInstrumentByName(rows.CellText(row, 0), table);
        const QRect cell = window.List()->visualRect(rows.index(row, 1));
        const QPoint at = window.List()->viewport()->mapTo(&ved, cell.center());
        QTest::mousePress(ved.windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(ved.windowHandle(), Qt::RightButton, {}, at);
        EXPECT_TRUE(waitFor([&] { return window.PopupMenu->isVisible(); }));
        QSignalSpy refilled(&rows, &QAbstractItemModel::modelReset);
        EXPECT_TRUE(waitFor([&] { return !refilled.isEmpty(); }));
        for (QAction *action : window.PopupMenu->actions()) {
            if (action->text() == item)
                QTest::mouseClick(window.PopupMenu, Qt::LeftButton, {},
                                  window.PopupMenu->actionGeometry(action).center());
        }
        return clicked;
    }

    StartupEnvironment environment;
    const ContextMenuOnRelease contextMenus{qApp};
    TForm1 form;
    TVedAzuvForm ved;
};

// Added while the main window is the active one, the board opens the windows of a right-clicked row in the
// workspace, also when the feed has refilled its rows before the user chose from its menu.
TEST_F(VedAzuvMarket, ABoardOpensTheChartAndOrderBookOfTheRowChosenInTheWorkspace)
{
    const MainStaysActive mainActive(&form);
    ved.NewQuoteBoard->trigger();
    ASSERT_EQ(sheetWindows<TBetTablaForm>().size(), 1);
    TBetTablaForm &board = *sheetWindows<TBetTablaForm>().at(0);
    ASSERT_GT(board.Rows()->rowCount(), 3);

    const TInstData charted =
        chooseAfterARefill(board, *board.Rows(), 2, QStringLiteral("IntraDay Grafikon"));
    ASSERT_EQ(sheetWindows<TSmallGrafForm>().size(), 1);
    EXPECT_EQ(sheetWindows<TSmallGrafForm>().at(0)->FormInstrument().Id, charted.Id);
    EXPECT_TRUE(inWorkspace(sheetWindows<TSmallGrafForm>().at(0)));

    // Beside the chart, which opened over the board's left columns.
    board.HostWindow()->move(320, 0);
    const TInstData booked = chooseAfterARefill(board, *board.Rows(), 3, QStringLiteral("Ajánlati könyv"));
    ASSERT_EQ(sheetWindows<TAjanlatForm>().size(), 1);
    EXPECT_EQ(sheetWindows<TAjanlatForm>().at(0)->Inst.Id, booked.Id);
    EXPECT_TRUE(inWorkspace(sheetWindows<TAjanlatForm>().at(0)));
    EXPECT_NE(charted.Id, booked.Id);
    EXPECT_TRUE(TQvForm::MdiClientArea()->subWindowList().isEmpty());
}

// A top-ten table, which rebuilds its rows from every quote board too, opens the order book of the row
// right-clicked before the refill.
TEST_F(VedAzuvMarket, ATopTenTableOpensTheOrderBookOfTheRowChosen)
{
    ved.NewQuoteBoard->trigger();
    TBetTablaForm &board = *sheetWindows<TBetTablaForm>().at(0);
    chooseAfterARefill(board, *board.Rows(), 0, QStringLiteral("10 legjobb részvény"));
    ASSERT_EQ(sheetWindows<TTeenForm>().size(), 1);
    TTeenForm &best = *sheetWindows<TTeenForm>().at(0);
    ASSERT_GT(best.Rows()->rowCount(), 1);

    const TInstData booked = chooseAfterARefill(best, *best.Rows(), 1, QStringLiteral("Ajánlati könyv"));
    ASSERT_EQ(sheetWindows<TAjanlatForm>().size(), 1);
    EXPECT_EQ(sheetWindows<TAjanlatForm>().at(0)->Inst.Id, booked.Id);
    EXPECT_TRUE(inWorkspace(sheetWindows<TAjanlatForm>().at(0)));
}

} // namespace
