#include "controls/ComboListModel.h"
#include "controls/ComboLook.h"
#include "controls/QvOfficeComboBox.h"
#include "support/X11Focus.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <gtest/gtest.h>

TEST(ComboListModel, RecentListKeepsTheNewestAndShowsThemFirst)
{
    TComboListModel model;
    for (int i = 0; i < 10; ++i)
        model.Items << QStringLiteral("F%1").arg(i);
    for (int i = 0; i < 9; ++i)
        model.Remember(QStringLiteral("f%1").arg(i).toUpper());
    EXPECT_EQ(model.Recent().size(), 7); // DropDownCount - 1
    EXPECT_EQ(model.Recent().first(), "F2");
    model.Remember(QStringLiteral("F4")); // already recent: moves to the newest place
    EXPECT_EQ(model.Recent().size(), 7);
    EXPECT_EQ(model.Recent().last(), "F4");
    EXPECT_EQ(model.ItemIndex(), 4);

    QStringList rows = model.Rows();
    EXPECT_EQ(rows.mid(0, 3), QStringList({"F4", "F8", "F7"}));
    EXPECT_EQ(rows.size(), 7 + 10);
    EXPECT_TRUE(model.IsLastRecentRow(6));

    // A lowered count still shows the newest, and the line follows the last one shown.
    model.SetDropDownCount(3);
    rows = model.Rows();
    EXPECT_EQ(rows.mid(0, 4), QStringList({"F4", "F8", "F7", "F0"}));
    EXPECT_TRUE(model.IsLastRecentRow(2));
    EXPECT_FALSE(model.IsLastRecentRow(6));

    // No entry: the confirmed text changes, the rest stays.
    model.Remember(QStringLiteral("Nincs ilyen"));
    EXPECT_EQ(model.ItemIndex(), 4);
    EXPECT_EQ(model.ConfirmedText, "Nincs ilyen");
    model.SetDropDownCount(0);
    EXPECT_EQ(model.DropDownCount(), 2);
}

TEST(ComboListModel, CompletionRowWalksAndPopupGeometry)
{
    const QStringList items{"Arial", "Arial Black", "Courier"};
    auto c = TComboListModel::Complete(items, QStringLiteral("ar"), 2);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Text, "arial");
    EXPECT_EQ(c->SelectionStart, 2);
    EXPECT_EQ(c->Entry, "Arial");
    EXPECT_FALSE(TComboListModel::Complete(items, QStringLiteral("x"), 1).has_value());
    EXPECT_FALSE(TComboListModel::Complete(items, QStringLiteral("ar"), 0).has_value());

    EXPECT_EQ(TComboListModel::NextRow(-1, 3), 0);
    EXPECT_EQ(TComboListModel::NextRow(2, 3), 2);
    EXPECT_EQ(TComboListModel::PreviousRow(0, 3), 0);
    EXPECT_EQ(TComboListModel::PreviousRow(2, 3), 1);
    EXPECT_EQ(TComboListModel::PageRow(1, 20, 7, true), 8);
    EXPECT_EQ(TComboListModel::PageRow(17, 20, 7, true), 19);
    EXPECT_EQ(TComboListModel::PageRow(5, 20, 7, false), 0);

    EXPECT_EQ(TComboListModel::PopupHeight(3, 8, 15), 49);
    EXPECT_EQ(TComboListModel::PopupHeight(0, 8, 15), 20);
    EXPECT_EQ(TComboListModel::PopupHeight(30, 8, 15), 124);

    const QRect work(0, 0, 800, 600);
    const QSize list(161, 124);
    EXPECT_EQ(TComboListModel::PopupPos(QRect(100, 100, 160, 21), list, work), QPoint(98, 121));
    EXPECT_EQ(TComboListModel::PopupPos(QRect(100, 480, 160, 21), list, work),
              QPoint(99, 480 + 21 - 21 - 124));
    // Past a side of the work area the list is moved along it, up or down as before.
    EXPECT_EQ(TComboListModel::PopupPos(QRect(700, 100, 160, 21), QSize(250, 124), work), QPoint(550, 121));
    EXPECT_EQ(TComboListModel::PopupPos(QRect(700, 480, 160, 21), QSize(250, 124), work),
              QPoint(550, 480 - 124));
    EXPECT_EQ(TComboListModel::PopupPos(QRect(0, 100, 160, 21), list, work), QPoint(0, 121));

    EXPECT_EQ(TComboListModel::PopupWidth(160, 0, 100), 161);
    EXPECT_EQ(TComboListModel::PopupWidth(160, 0, 200), 280 + 48);
    EXPECT_EQ(TComboListModel::PopupWidth(160, 90, 200), 90);
}

TEST(ComboLook, DefaultsAndStyles)
{
    TQvComboBtn button;
    EXPECT_EQ(button.ColorMirrorDown, 0xF5B49Cu);
    EXPECT_EQ(button.ColorMirrorDownTo, 0xFFDFDCu);
    int widthChanges = 0;
    QObject::connect(&button, &TQvComboBtn::widthChanged, [&] { ++widthChanges; });
    button.SetWidth(-3);
    button.SetWidth(12);
    EXPECT_EQ(widthChanges, 0);
    button.SetWidth(14);
    EXPECT_EQ(widthChanges, 1);

    TQvComboBtn copy;
    copy.GradientHot = ggVertical;
    copy.Assign(button);
    EXPECT_EQ(copy.Width(), 14);
    EXPECT_EQ(copy.GradientHot, ggVertical);

    TSelectionAppearance selection;
    TComboFrameColors frame;
    ApplyComboStyle(4, button, selection, frame);
    EXPECT_TRUE(selection.Rounded);
    EXPECT_EQ(button.ColorMirrorHot, 0x59DAFFu);
    EXPECT_EQ(frame.BorderColor, 0xE0B99Bu);
    ApplyComboStyle(8, button, selection, frame);
    EXPECT_FALSE(selection.Rounded);
    EXPECT_EQ(button.ColorMirrorHot, 0x59DAFFu);
    ApplyComboStyle(0, button, selection, frame);
    EXPECT_EQ(button.ColorMirrorHot, 0xACECFFu);
    EXPECT_EQ(button.ColorMirrorTo, 0xF7E1D0u);
    EXPECT_EQ(frame.BorderHotColor, 0x99CEDBu);
}

namespace {

struct ComboFixture : ::testing::Test
{
    // Outlives the combo box, whose list, when a test leaves it open, closes as the host goes.
    QStringList events;
    QWidget host;
    TQvCustomOfficeComboBox *combo = new TQvCustomOfficeComboBox(&host);

    void SetUp() override
    {
        host.resize(300, 300);
        combo->setGeometry(10, 10, 160, 21);
        combo->Items() << "Arial"
                       << "Arial Black"
                       << "Courier"
                       << "Tahoma";
        host.show();
        combo->setFocus();
        QObject::connect(combo, &QLineEdit::textChanged, [this] { events << "change"; });
        QObject::connect(combo, &TQvCustomOfficeComboBox::OnSelect, [this] { events << "select"; });
        QObject::connect(combo, &TQvCustomOfficeComboBox::OnBeforeDropDown, [this] { events << "before"; });
        QObject::connect(combo, &TQvCustomOfficeComboBox::OnDropDown, [this] { events << "dropdown"; });
        QObject::connect(combo, &TQvCustomOfficeComboBox::OnDropDownClose, [this] { events << "close"; });
    }

    // The program active, the list opened by its button; answers the list's window.
    QWidget *openListByItsButton()
    {
        X11Focus::Activate(&host);
        combo->setFocus();
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 5, 10));
        return combo->DropDownWindow();
    }

    // A press on the list's sizing corner, the window manager's grab, the window grown, the grab's end.
    void resizeByTheCorner(QWidget *list, const QSize &growth)
    {
        QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier,
                          QPoint(list->width() - 1, list->height() - 1));
        X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        X11Focus::Activate(nullptr);
        list->resize(list->size() + growth);
        X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
        X11Focus::Activate(&host);
    }
};

} // namespace

TEST_F(ComboFixture, OpeningPickingWithTheMouseAndTheEventOrder)
{
    combo->ToggleDropDown();
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->DropDownWindow()->height(), 4 * combo->RowHeight() + 4);
    QListWidget *list = combo->DropDownWindow()->List();
    const QPoint row2 = list->visualRect(list->model()->index(2, 0)).center();
    QTest::mouseMove(list->viewport(), row2);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, row2);
    EXPECT_EQ(events, QStringList({"before", "dropdown", "change", "select", "close"}));
    EXPECT_EQ(combo->text(), "Courier");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_FALSE(combo->DropDownWindow()->isVisible());

    // Recent rows come first now, then every entry.
    combo->ToggleDropDown();
    EXPECT_EQ(combo->Rows(), QStringList({"Courier", "Arial", "Arial Black", "Courier", "Tahoma"}));
    EXPECT_EQ(list->currentRow(), 0);
    combo->ToggleDropDown();
    EXPECT_FALSE(combo->DroppedDown());
}

// A list wider than the room beside its control opens wholly on the screen, moved away from the edge as far
// as it must.
TEST_F(ComboFixture, AListNearTheScreensEdgeOpensWhollyOnIt)
{
    const QRect screen = host.screen()->availableGeometry();
    combo->DropDownWidth = 250;
    struct Case
    {
        const char *edge;
        QPoint hostAt;
        int comboLeft;
        int listLeft;
    };
    for (const Case &c : {Case{"right", {screen.right() - 200, 100}, 10, screen.right() + 1 - 250},
                          Case{"left", screen.topLeft() + QPoint(0, 100), -5, screen.left()}}) {
        SCOPED_TRACE(c.edge);
        host.move(c.hostAt);
        combo->move(c.comboLeft, 10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.pos() == c.hostAt; }));
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 5, 10));
        ASSERT_TRUE(combo->DroppedDown());
        const QRect list = combo->DropDownWindow()->geometry();
        EXPECT_EQ(list.left(), c.listLeft);
        EXPECT_EQ(list.top(), combo->mapToGlobal(QPoint(0, combo->height())).y());
        EXPECT_EQ(list.width(), 250);
        combo->CloseUp();
    }
}

TEST_F(ComboFixture, KeysCompleteWalkConfirmAndEscape)
{
    QTest::keyClicks(combo, "ar");
    EXPECT_EQ(combo->text(), "arial");
    EXPECT_EQ(combo->selectedText(), "ial");
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), "a");

    combo->setText("tahoma");
    events.clear();
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->text(), "Tahoma");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(events, QStringList({"change", "select"}));

    combo->ToggleDropDown();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), "Arial Black");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // Escape brings back the confirmed text and entry.
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->text(), "Tahoma");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboFixture, ItemIndexSetterAndDropDownListSearch)
{
    combo->SetItemIndex(4);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->text(), "Arial Black");
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->text(), "");

    combo->SetStyle(csDropDownList);
    QTest::keyClick(combo, Qt::Key_T);
    EXPECT_EQ(combo->text(), "Tahoma");
    EXPECT_EQ(combo->ItemIndex(), 3);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_TRUE(combo->DroppedDown());
    // A click elsewhere ends the list once.
    events.clear();
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
    EXPECT_EQ(events, QStringList({"close"}));
}

// The list's sizing corner hands the resize to the window manager, which holds the keyboard while the user
// drags: the list stays open through it. The focus leaving for another program closes the list, whether it
// leaves after the drag or during it.
TEST_F(ComboFixture, AResizeByTheCornerKeepsTheListAnotherProgramClosesIt)
{
    for (const std::uint8_t leaving : {XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_MODE_WHILE_GRABBED}) {
        SCOPED_TRACE(int(leaving));
        QWidget *list = openListByItsButton();
        ASSERT_TRUE(combo->DroppedDown());
        const QPoint corner(list->width() - 1, list->height() - 1);
        events.clear();

        QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, corner);
        X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        X11Focus::Activate(nullptr);
        EXPECT_TRUE(list->isVisible());
        // The window manager resizes the window; the rows fill it.
        list->resize(list->size() + QSize(60, 45));
        EXPECT_EQ(combo->DropDownWindow()->List()->geometry(), list->rect().adjusted(1, 1, -1, -1));
        QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, corner);
        if (leaving == XCB_NOTIFY_MODE_NORMAL) {
            X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
            X11Focus::Activate(&host);
            EXPECT_TRUE(list->isVisible());
            EXPECT_TRUE(combo->DroppedDown());
            EXPECT_TRUE(events.isEmpty()) << events.join(u' ').toStdString();
        }

        X11Focus::Send(XCB_FOCUS_OUT, leaving);
        X11Focus::Activate(nullptr);
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(events, QStringList({"close"}));
    }
}

// Any other hold of the window manager on the keyboard (the dialog dragged by its title bar, a window of the
// program moved or resized by its frame, the windows cycled) closes the list at once: it would stay behind
// where its control was. The list's own resize excuses the grab it started only: not a later one, nor one
// after a press on the corner that no window manager took over.
TEST_F(ComboFixture, AnyOtherGrabOfTheWindowManagerClosesTheList)
{
    enum Before
    {
        Nothing,
        AResize,
        APressOnTheCorner
    };
    for (const Before before : {Nothing, AResize, APressOnTheCorner}) {
        SCOPED_TRACE(int(before));
        QWidget *list = openListByItsButton();
        ASSERT_TRUE(combo->DroppedDown());
        const QPoint corner(list->width() - 1, list->height() - 1);
        if (before == AResize) {
            resizeByTheCorner(list, QSize(40, 30));
            ASSERT_TRUE(list->isVisible());
        } else if (before == APressOnTheCorner) {
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, corner);
        }
        events.clear();

        X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(events, QStringList({"close"}));
        // Qt's own report of the grab a moment later, then the grab's end.
        X11Focus::Activate(nullptr);
        X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
        X11Focus::Activate(&host);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(events, QStringList({"close"}));
    }
}

// The focus coming back to the edit at the end of a resize by the corner leaves the rows as they were: the
// first Down moves to the row after the current one, as it does without a resize.
TEST_F(ComboFixture, TheFirstDownAfterAResizeMovesToTheNextRow)
{
    combo->SetItemIndex(2);
    QWidget *list = openListByItsButton();
    ASSERT_TRUE(combo->DroppedDown());
    QListWidget *rows = combo->DropDownWindow()->List();
    const int current = rows->currentRow();
    ASSERT_EQ(combo->Rows().at(current), "Courier");

    resizeByTheCorner(list, QSize(40, 30));
    ASSERT_TRUE(list->isVisible());

    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(rows->currentRow(), current + 1);
    EXPECT_EQ(combo->text(), combo->Rows().at(current + 1));
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(rows->currentRow(), current);
    EXPECT_EQ(combo->text(), "Courier");
}
