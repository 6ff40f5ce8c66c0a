#include "shell/InstrumentPager.h"

#include "core/InstrumentPages.h"
#include "core/StartupEnvironment.h"
#include "documents/WorkbookFixture.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"
#include "shell/InstrumentPage.h"
#include "shell/InstrumentPagerTabs.h"
#include "shell/InstrumentTreeDelegate.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QMdiArea>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr int Strip = TInstrumentPagerTabs::StripWidth;

// A host laid out like the main window: the windows' area on the left, the pager on the right.
class PagerHost : public ::testing::Test
{
protected:
    PagerHost()
    {
        host.resize(800, 500);
        pager = new TInstrumentPager(&host);
        pager->setGeometry(800 - Strip, 0, Strip, 500);
        host.show();
    }

    QWidget host;
    TInstrumentPager *pager = nullptr;
};

TEST_F(PagerHost, PagesGetTheirOwnTreesInTheOrderAdded)
{
    auto *own = new TInstrumentPage;
    own->SetCaption("Yahoo");
    pager->AddPanel(own);
    TInstrumentPage *first = pager->AddPage("BÉT", "Panel0");
    TInstrumentPage *second = pager->AddPage("Deviza és áru", "Panel1");

    EXPECT_EQ(pager->PanelCount(), 3);
    EXPECT_EQ(pager->TreeCount(), 2);
    EXPECT_EQ(pager->GetTree(0), first->Tree());
    EXPECT_EQ(pager->GetTree(1), second->Tree());
    EXPECT_EQ(pager->GetTree(2), nullptr);
    EXPECT_EQ(first->objectName(), "Panel0");
    EXPECT_EQ(pager->Tabs()->Captions(), QStringList({"Yahoo", "BÉT", "Deviza és áru"}));
    EXPECT_FALSE(first->isVisible());
    // Flat, read-only trees; a double click does not toggle, the main window's handler expands.
    EXPECT_EQ(first->Tree()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(first->Tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(first->Tree()->expandsOnDoubleClick());
    // Lock hints: what a click on the pin does.
    EXPECT_EQ(first->LockButton()->toolTip(), "Kiold");
    first->SetLocked(false);
    EXPECT_EQ(first->LockButton()->toolTip(), "Rögzít");

    pager->RestorePanels();
    EXPECT_EQ(pager->OpenedPanel(), first);
}

TEST_F(PagerHost, LockedPanelStandsBesideUnlockedSlidesOver)
{
    TInstrumentPage *page = pager->AddPage("BÉT", "Panel0");
    TInstrumentPage *other = pager->AddPage("Deviza", "Panel1");
    pager->OpenPanel(0);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->parentWidget(), pager);
    EXPECT_EQ(pager->width(), TInstrumentPage::DefaultOpenWidth + Strip);
    EXPECT_EQ(pager->Tabs()->Current(), 0);
    // A locked panel stays open when its tab is clicked again.
    QTest::mouseClick(pager->Tabs(), Qt::LeftButton, {}, pager->Tabs()->TabRect(0).center());
    EXPECT_EQ(pager->OpenedPanel(), page);

    // Unlocked: the pager shrinks to its strip and the panel lies over the windows left of it.
    page->SetLocked(false);
    EXPECT_EQ(pager->width(), Strip);
    EXPECT_EQ(page->parentWidget(), &host);
    EXPECT_EQ(page->geometry(), QRect(800 - Strip - TInstrumentPage::DefaultOpenWidth, 0,
                                      TInstrumentPage::DefaultOpenWidth, 500));
    // Its tab again slides it back; another tab opens the other panel instead.
    QTest::mouseClick(pager->Tabs(), Qt::LeftButton, {}, pager->Tabs()->TabRect(0).center());
    EXPECT_EQ(pager->OpenedPanel(), nullptr);
    EXPECT_FALSE(page->isVisible());
    pager->OpenPanel(0);
    QTest::mouseClick(pager->Tabs(), Qt::LeftButton, {}, pager->Tabs()->TabRect(1).center());
    EXPECT_EQ(pager->OpenedPanel(), other);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(pager->width(), TInstrumentPage::DefaultOpenWidth + Strip);
}

TEST_F(PagerHost, RestoringPanelsOpensEveryOne150Wide)
{
    TInstrumentPage *page = pager->AddPage("BÉT", "Panel0");
    pager->AddPage("Deviza", "Panel1");
    page->SetOpenWidth(300);
    pager->OpenPanel(0);
    EXPECT_EQ(pager->width(), 300 + Strip);
    pager->ResetPanelWidths();
    EXPECT_EQ(pager->width(), 150 + Strip);
    EXPECT_EQ(pager->Panel(1)->OpenWidth(), 150);
}

// A name the panel's width cuts shows whole as the node's tooltip; a name shown whole gets none.
TEST_F(PagerHost, ANameCutByThePanelShowsWholeAsItsTooltip)
{
    const ProgramFont pinned;
    TInstrumentPage *page = pager->AddPage("BÉT", "Panel0");
    QStandardItemModel model;
    const QString longName = QStringLiteral("Hungária Távközlési és Informatikai Nyrt.");
    for (const QString &name : {QStringLiteral("OTP"), longName}) {
        auto *node = new QStandardItem(name);
        node->setData(1, InstrumentPages::ImageRole);
        model.appendRow(node);
    }
    QTreeView *tree = page->Tree();
    tree->setModel(&model);
    tree->setItemDelegate(new TInstrumentTreeDelegate(tree));
    pager->OpenPanel(0);
    QApplication::processEvents();

    const auto tooltipAt = [tree](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = tree->visualRect(tree->model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(1), longName);
    EXPECT_EQ(tooltipAt(0), QString());
    // Wide enough to show it whole, the long name has no tooltip either.
    page->SetOpenWidth(600);
    pager->OpenPanel(0);
    QApplication::processEvents();
    EXPECT_EQ(tooltipAt(1), QString());
}

class MainWindowPager : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini"); }

    StartupEnvironment environment;
};

TEST_F(MainWindowPager, StartsWithTheYahooPanelLockedAndAddsTheLoginsPages)
{
    TForm1 form;
    form.resize(1000, 700);
    form.show();
    TInstrumentPager *pager = form.IPager;
    ASSERT_EQ(pager->PanelCount(), 1);
    TInstrumentPage *yahoo = pager->Panel(0);
    EXPECT_EQ(yahoo->Caption(), "Yahoo");
    EXPECT_EQ(pager->OpenedPanel(), yahoo);
    EXPECT_EQ(pager->width(), 185);
    EXPECT_EQ(yahoo->LockButton()->toolTip(), "Felold");
    yahoo->SetLocked(false);
    EXPECT_EQ(yahoo->LockButton()->toolTip(), "Rögzít");
    yahoo->SetLocked(true);
    EXPECT_EQ(yahoo->Tree(), form.YahooTree);
    EXPECT_EQ(pager->TreeCount(), 0);
    EXPECT_EQ(form.FindButton->text(), "Instrumentum kereső");
    {
        QString title;
        QTimer::singleShot(0, [&title] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        form.FindButton->click();
        EXPECT_EQ(title, "Yahoo Finance Instrumentum kereső");
    }
    // The pager stands right of the windows' area.
    EXPECT_GE(pager->mapTo(&form, QPoint(0, 0)).x(),
              form.MdiArea()->mapTo(&form, QPoint(form.MdiArea()->width(), 0)).x());

    TInstrumentList records;
    for (const char *line : {"2;0;0;;BÉT;;menu;0;0", "3;2;0;;Részvények;;menu;0;0",
                             "10;3;1;DUNABANK;Dunamenti Bank;;rv;11111111;0", "30;0;0;;Deviza;;menu;0;0"})
        records.Add(*ParseInstData(QString::fromUtf8(line), u';'));
    form.InstrumentTrees = InstrumentPages::Build(records);
    form.AddInstrumentPages();
    ASSERT_EQ(pager->TreeCount(), 2);
    EXPECT_EQ(pager->GetTree(0)->model(), form.InstrumentTrees.GetPage(0).Tree.get());
    EXPECT_EQ(pager->Panel(1)->objectName(), "Panel0");
    // No layout is stored: the provider's first group opens in the Yahoo panel's place.
    EXPECT_EQ(pager->OpenedPanel(), pager->Panel(1));
    EXPECT_FALSE(yahoo->isVisible());

    // "Panelek visszaállítása" stands at the right end of the toolbar's row.
    QToolButton *restore = form.RestorePanelsButton;
    EXPECT_EQ(restore->text(), "Panelek visszaállítása");
    EXPECT_GT(restore->mapTo(&form, QPoint(0, 0)).x(), form.ToolBar()->mapTo(&form, QPoint(0, 0)).x());
    EXPECT_GT(restore->mapTo(&form, QPoint(restore->width(), 0)).x(), form.width() - 20);
    restore->click();
    EXPECT_EQ(pager->width(), 150 + Strip);
}

} // namespace
