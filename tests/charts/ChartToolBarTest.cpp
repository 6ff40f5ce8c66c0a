// The chart window's toolbar in a window narrower than the toolbar: every button that does not fit is
// reached under ">>" and works there as it does on the toolbar.
#include "charts/GrafForm.h"
#include "charts/HistoryList.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelDoc.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ChartToolBar : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIndicatorKinds();
        main.NewSheetClick();
        window = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
        ASSERT_NE(window, nullptr);
        main.resize(1500, 900);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The demo's charts are this wide.
        window->HostWindow()->resize(660, 600);
        QTest::qWait(50);
    }
    void TearDown() override
    {
        if (QWidget *panel = topLevel("IndPropForm"))
            delete panel;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QWidget *topLevel(const char *name)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    QToolButton *overflow() const
    {
        return window->AdvToolBar1->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    }
    // The toolbar's actions whose buttons did not fit.
    QList<QAction *> hiddenActions() const
    {
        QList<QAction *> hidden;
        for (QAction *action : window->AdvToolBar1->actions()) {
            if (action->isVisible() && !action->isSeparator() &&
                window->AdvToolBar1->widgetForAction(action)->isHidden())
                hidden << action;
        }
        return hidden;
    }
    // Presses ">>" as the mouse does and runs inside with the menu it opens; the menu is closed after.
    void withOverflow(const std::function<void(QMenu *)> &inside)
    {
        QToolButton *more = overflow();
        ASSERT_NE(more, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "\">>\" opened no menu";
                return;
            }
            inside(menu);
            if (QWidget *still = QApplication::activePopupWidget())
                still->close();
            if (menu->isVisible())
                menu->close();
        });
        QTest::mousePress(more, Qt::LeftButton, {}, more->rect().center());
        QTest::mouseRelease(more, Qt::LeftButton, {}, more->rect().center());
        QTest::qWait(50);
        EXPECT_TRUE(ran);
    }
    // The toolbar's action that shows button.
    QAction *actionOf(const QWidget *button) const
    {
        for (QAction *action : window->AdvToolBar1->actions()) {
            if (window->AdvToolBar1->widgetForAction(action) == button)
                return action;
        }
        return nullptr;
    }
    // Clicks the item of menu that shows action.
    static void clickItem(QMenu *menu, QAction *action)
    {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    StartupEnvironment environment;
    TForm1 main; // its "Előző méret" is on every chart's toolbar
    TGrafForm *window = nullptr;
};

TEST_F(ChartToolBar, EveryButtonThatDoesNotFitIsUnderTheOverflow)
{
    const QList<QAction *> hidden = hiddenActions();
    for (QToolButton *button :
         {window->IndPropButton, window->SaveImageButton, window->PrintButton, window->AdvGlowButton1,
          window->PrevButton, window->NextButton, window->AdvGlowButton2})
        EXPECT_TRUE(button->isHidden()) << button->toolTip().toStdString();
    ASSERT_FALSE(hidden.isEmpty());
    // Only buttons go: a field could not be moved into a menu, and the fields come first.
    for (QAction *action : hidden)
        EXPECT_EQ(qobject_cast<QWidgetAction *>(action), nullptr) << action->text().toStdString();

    ASSERT_NE(overflow(), nullptr);
    EXPECT_TRUE(overflow()->isVisible());
    EXPECT_TRUE(overflow()->isEnabled());
    withOverflow([&](QMenu *menu) {
        for (QAction *action : hidden) {
            EXPECT_TRUE(menu->actions().contains(action)) << action->text().toStdString();
            EXPECT_FALSE(menu->actionGeometry(action).isEmpty()) << action->text().toStdString();
        }
    });
}

TEST_F(ChartToolBar, OverflowItemsWorkAsTheirButtons)
{
    // "Indikátorok" opens the indicator panel under the toolbar, over the chart.
    withOverflow([&](QMenu *menu) { clickItem(menu, actionOf(window->IndPropButton)); });
    QWidget *panel = topLevel("IndPropForm");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pos().y(),
              window->AdvToolBar1->mapToGlobal(QPoint(0, window->AdvToolBar1->height())).y());
    delete panel;

    // "Előző méret" is the main window's command.
    QSignalSpy prevSize(actionOf(window->AdvGlowButton2), &QAction::triggered);
    withOverflow([&](QMenu *menu) { clickItem(menu, actionOf(window->AdvGlowButton2)); });
    EXPECT_EQ(prevSize.count(), 1);

    // With a view to go back to, "Vissza" opens its drop-down from its item.
    QAction *back = actionOf(window->PrevButton);
    ASSERT_FALSE(back->isEnabled());
    window->View()->HistoryList()->PrevList()->Push(QStringLiteral("Korábbi nézet"),
                                                    &window->View()->Reszveny());
    ASSERT_TRUE(back->isEnabled());
    withOverflow([&](QMenu *menu) {
        clickItem(menu, back);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->PrevMenu->isVisible(); }, 2000));
        EXPECT_EQ(window->PrevMenu->actions().value(0)->text(), u"Korábbi nézet");
    });
}

} // namespace
