/*
 * Drives the colour and pen style pickers with synthetic mouse and X11 focus events and checks
 * their signals, selection, look and the life of their drop-down window. Input is sent
 * synchronously, but closing and deleting the window is partly queued, so most tests open the
 * drop-down, act on its panel, call settle and then compare. Where the order of signals matters, a
 * recorder turns them into one list of strings. Colours are TColor values with red in the low
 * byte, so 0x0000FF is red and 0x00FFFF yellow.
 */
#include "controls/ColorCube.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficePenStyleSelector.h"
#include "support/X11Focus.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Sends the event straight to the widget and returns once it is handled. As Qt expects, a move
// names no button of its own, and the buttons argument tells which are held down at that moment.
void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget *w, QPoint pos)
{
    mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    // The released button is already up, so it is missing from the held buttons.
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// Hovers, presses and releases on a tool of the open panel.
void pickTool(TQvCustomOfficeSelector &selector, int index)
{
    TQvSelectorPanel *panel = selector.ToolPanel();
    // A fatal assertion in a helper leaves just the helper: the calling test goes on and fails at
    // its own checks.
    ASSERT_NE(panel, nullptr);
    const QPoint p = panel->Items.GetItem(index)->Rect.center();
    // The move comes first because a real pointer is over a tool before it presses it.
    mouse(panel, QEvent::MouseMove, p, Qt::NoButton);
    click(panel, p);
}

// Runs the queued close and the deletion of a hidden drop-down window.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone when called outside a running event loop,
        // so they are sent by hand. Several rounds are made because handling one event or deletion
        // can queue another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Keeps the signals of one picker in a single list, so a test can check their order across
// different signals and not just their number. The lambdas hold this object's address, so it must
// stay in place while the picker can still emit.
struct Recorder
{
    QStringList events;

    void watch(TQvCustomOfficeSelector &s)
    {
        QObject::connect(&s, &TQvCustomOfficeSelector::OnStartDropDown, [this] { events << "start"; });
        QObject::connect(&s, &TQvCustomOfficeSelector::OnDropDown, [this] { events << "dropdown"; });
        QObject::connect(&s, &TQvCustomOfficeSelector::OnSelect, [this](int i, TQvSelectorItem *item) {
            // A selection without a tool is marked: index -1 with a null item gives "select -1
            // none", while tool 17 gives "select 17".
            events << QStringLiteral("select %1%2").arg(i).arg(item ? "" : " none");
        });
        QObject::connect(&s, &TQvCustomOfficeSelector::OnDropDownClose, [this] { events << "close"; });
        QObject::connect(&s, &TQvCustomOfficeSelector::onDropDownWindowDestroy,
                         [this] { events << "destroy"; });
        QObject::connect(&s, &TQvCustomOfficeSelector::OnClick, [this] { events << "click"; });
    }
};

// A visible window with one colour picker, 115 by 21 pixels, whose signals are recorded. The host
// owns the picker as its Qt parent, so the picker is not deleted by hand.
struct ColorFixture : ::testing::Test
{
    QWidget host;
    TQvOfficeColorSelector *selector = new TQvOfficeColorSelector(&host);
    Recorder recorder;

    void SetUp() override
    {
        host.resize(300, 200);
        selector->setGeometry(10, 10, 115, 21);
        host.show();
        recorder.watch(*selector);
        QObject::connect(selector, &TQvCustomOfficeColorSelector::OnSelectColor, [this](TColor c) {
            // Written as six hex digits of the TColor, blue first: red is "color 0000ff".
            recorder.events << QStringLiteral("color %1").arg(c, 6, 16, QLatin1Char('0'));
        });
    }
    // A drop-down a test leaves open goes now: its window, kept alive by a deferred delete, would take its
    // queued activation in a later test and deactivate that test's windows.
    void TearDown() override
    {
        selector->HideDropDown();
        settle();
    }
};

} // namespace

TEST(PlaceDropDown, OpensDownUpAndAlignsRightInTheWorkArea)
{
    const QRect work(0, 0, 800, 600);
    TDropDownPlacement p = PlaceDropDown(QRect(100, 100, 115, 21), QSize(152, 140), work);
    // The window overlaps the button by one pixel: 100 + 21 - 1 = 120.
    EXPECT_EQ(p.TopLeft, QPoint(100, 120));
    EXPECT_FALSE(p.OpenedUpward);
    EXPECT_FALSE(p.RightAligned);

    // Neither direction fits here: 700 + 152 = 852 passes the right edge at 800, and 500 + 21 +
    // 140 passes the bottom at 600. So the right edges are aligned, at 815 - 152 = 663, and the
    // window goes above, again one pixel over the button, at 361.
    p = PlaceDropDown(QRect(700, 500, 115, 21), QSize(152, 140), work);
    EXPECT_EQ(p.TopLeft, QPoint(700 + 115 - 152, 500 - 140 + 1));
    EXPECT_TRUE(p.OpenedUpward);
    EXPECT_TRUE(p.RightAligned);

    // The second screen's work area counts, not the first's.
    p = PlaceDropDown(QRect(900, 100, 115, 21), QSize(152, 140), QRect(800, 0, 800, 600));
    EXPECT_EQ(p.TopLeft, QPoint(900, 120));
}

// The selection and its colour are reported while the window is still open, then the close, and
// the destruction last. The window pointer reads null after the queued deletion has run, which is
// why settle comes before the checks.
TEST_F(ColorFixture, PickingASwatchFiresTheEventsInOrderAndClosesTheWindow)
{
    selector->OpenDropDown();
    EXPECT_TRUE(selector->DropDowned());
    ASSERT_NE(selector->DropDownWindow(), nullptr);
    EXPECT_EQ(selector->DropDownWindow()->size(), QSize(152, 140));
    pickTool(*selector, 17);
    settle();
    EXPECT_EQ(recorder.events,
              QStringList({"start", "dropdown", "select 17", "color 0000ff", "close", "destroy"}));
    EXPECT_EQ(selector->SelectedColor(), 0x0000FFu);
    EXPECT_EQ(selector->SelectedIndex(), 17);
    EXPECT_FALSE(selector->DropDowned());
    EXPECT_EQ(selector->DropDownWindow(), nullptr);
}

// A second call while the window is open works as a toggle. The start signal still fires, since it
// precedes the decision, but neither a drop-down nor a selection is reported.
TEST_F(ColorFixture, SecondOpenClosesWithoutSelection)
{
    selector->OpenDropDown();
    selector->OpenDropDown();
    settle();
    EXPECT_EQ(recorder.events, QStringList({"start", "dropdown", "start", "close", "destroy"}));
    EXPECT_FALSE(selector->DropDowned());
}

// The checked tool is found by colour when the window opens. Black belongs to both tool 0 and a
// swatch, and the lower index wins; a colour without a tool checks nothing and gives -1.
TEST_F(ColorFixture, ChecksTheFirstToolOfTheColourOrNone)
{
    selector->SetSelectedColor(clBlack);
    selector->OpenDropDown();
    EXPECT_EQ(selector->ToolPanel()->ItemIndex(), 0); // "Automatic", not the black swatch
    selector->HideDropDown();
    settle();

    selector->SetSelectedColor(0x00FFFF);
    selector->OpenDropDown();
    EXPECT_EQ(selector->ToolPanel()->ItemIndex(), 27);
    selector->HideDropDown();
    settle();

    selector->SetSelectedColor(0x123456);
    selector->OpenDropDown();
    EXPECT_EQ(selector->ToolPanel()->ItemIndex(), -1);
    EXPECT_EQ(selector->SelectedIndex(), -1);
    selector->HideDropDown();
    settle();
}

// The recorder is connected to OnSelect, and with such a handler the picker opens no dialog for
// tool 41. It reports the colour it already has, here the black left by the first half of the
// test.
TEST_F(ColorFixture, AutomaticGivesBlackAndMoreColorsIsTheCallersBusiness)
{
    selector->SetSelectedColor(0x00FF00);
    selector->OpenDropDown();
    pickTool(*selector, 0);
    settle();
    EXPECT_TRUE(recorder.events.contains("select 0"));
    EXPECT_TRUE(recorder.events.contains("color 000000"));

    recorder.events.clear();
    selector->OpenDropDown();
    pickTool(*selector, TQvCustomOfficeColorSelector::MoreColorsTool);
    settle();
    EXPECT_EQ(recorder.events,
              QStringList({"start", "dropdown", "select 41", "color 000000", "close", "destroy"}));
}

// No recorder is used here, because a handler on OnSelect would keep the dialog from opening. Just
// OnSelectColor is connected.
TEST(ColorSelector, MoreColorsRunsTheColourDialogWithoutAnOnSelectHandler)
{
    QWidget host;
    auto *selector = new TQvOfficeColorSelector(&host);
    host.show();
    selector->SetSelectedColor(0x00FF00);
    QStringList events;
    QObject::connect(selector, &TQvCustomOfficeColorSelector::OnSelectColor,
                     [&](TColor c) { events << QString::number(c, 16); });
    bool dialogSeen = false;
    bool dialogAboveTheDropDown = false;
    // Must be queued before the pick: the modal dialog runs its own event loop inside pickTool,
    // and this timer fires in that loop. The reject ends the loop; without it the pick would not
    // return.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            // The drop-down, kept on top, stays open under the dialog.
            dialogAboveTheDropDown = selector->DropDownWindow() && selector->DropDownWindow()->isVisible() &&
                                     dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->reject();
        }
    });
    selector->OpenDropDown();
    pickTool(*selector, TQvCustomOfficeColorSelector::MoreColorsTool);
    settle();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(dialogAboveTheDropDown);
    EXPECT_EQ(events, QStringList({"ff00"})); // cancelled: the old colour, still reported
    EXPECT_EQ(selector->SelectedColor(), 0x00FF00u);
    EXPECT_FALSE(selector->DropDowned());
}

// In split mode the last 11 pixels of the 115 form the arrow. A press at x 103 is on the face,
// which reports the current colour again without a tool; at x 104 the drop-down opens on the
// press, and the release adds no event.
TEST_F(ColorFixture, SplitButtonThresholds)
{
    selector->SetDropDownButton(true);
    selector->SetSelectedColor(0x0000FF);
    click(selector, QPoint(115 - 12, 10));
    EXPECT_EQ(recorder.events, QStringList({"select -1 none", "color 0000ff", "click"}));
    EXPECT_FALSE(selector->DropDowned());

    recorder.events.clear();
    mouse(selector, QEvent::MouseButtonPress, QPoint(115 - 11, 10), Qt::LeftButton);
    EXPECT_TRUE(selector->DropDowned());
    mouse(selector, QEvent::MouseButtonRelease, QPoint(115 - 8, 10), Qt::NoButton);
    EXPECT_EQ(recorder.events, QStringList({"start", "dropdown"}));
    selector->HideDropDown();
    settle();
}

TEST_F(ColorFixture, FaceShowsTheColourBar)
{
    selector->SetDropDownButton(true);
    selector->SetSelectedColor(0x0000FF);
    QImage face = selector->grab().toImage();
    // TColor 0x0000FF is red, so the expected QColor has its red channel full.
    EXPECT_EQ(face.pixelColor(40, 10), QColor(255, 0, 0));
    // The bar spans the 98 by 17 glyph at (2, 2) less 2 pixels each side.
    EXPECT_EQ(face.pixelColor(4, 4), QColor(255, 0, 0));
    // The last column is 2 + 98 - 1 - 2 = 97 and the last row 2 + 17 - 1 - 2 = 16, so x 98 is
    // already outside the bar.
    EXPECT_EQ(face.pixelColor(97, 16), QColor(255, 0, 0));
    EXPECT_NE(face.pixelColor(98, 10), QColor(255, 0, 0));

    selector->SetShowSelectedColor(false);
    face = selector->grab().toImage();
    EXPECT_NE(face.pixelColor(40, 10), QColor(255, 0, 0));
}

// An index set before its tool exists is kept as pending and reads as -1 meanwhile. Six tools are
// added, so index 5 is the last valid one when Loaded applies it.
TEST(Selector, PendingIndexIsAppliedOnceTheToolsExist)
{
    TQvOfficePenStyleSelector selector;
    selector.Tools.Clear();
    selector.SetSelectedIndex(5);
    EXPECT_EQ(selector.SelectedIndex(), -1);
    EXPECT_EQ(selector.PendingSelectedIndex(), 5);
    for (int i = 0; i < 6; ++i)
        selector.Tools.Add();
    selector.Loaded();
    EXPECT_EQ(selector.SelectedIndex(), 5);
    EXPECT_EQ(selector.Version(), "1.8.2.1");
}

// Several tools can share a style, so the two directions are not exact inverses: the way back
// gives the first match. In the Office set tools 1 and 2 are both psDot, and psDot returns 1. An
// index outside the tools reads as psClear, and a style without a tool gives -1.
TEST(PenStyleSelector, MapsBothWays)
{
    const TPenStyle office[] = {psSolid, psDot,     psDot,        psDash, psDashDot,
                                psDash,  psDashDot, psDashDotDot, psClear};
    const TPenStyle borland[] = {psSolid, psDash,        psDot,   psDashDot, psDashDotDot,
                                 psClear, psInsideFrame, psClear, psClear};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(PenStyleOfTool(stOffice, i), office[i]) << i;
        EXPECT_EQ(PenStyleOfTool(stBorland, i), borland[i]) << i;
    }
    EXPECT_EQ(PenStyleOfTool(stOffice, -1), psClear);
    // Indexed by the style's numeric value, not by tool: entry 1 is psDash, whose first Office
    // tool is 3.
    const int officeTools[] = {0, 3, 1, 4, 7, 8, -1, -1, -1};
    const int borlandTools[] = {0, 1, 2, 3, 4, 5, 6, -1, -1};
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(ToolOfPenStyle(stOffice, TPenStyle(s)), officeTools[s]) << s;
        EXPECT_EQ(ToolOfPenStyle(stBorland, TPenStyle(s)), borlandTools[s]) << s;
    }
}

TEST(PenStyleSelector, SelectionSurvivesDeletedToolsAndSetSwitches)
{
    TQvOfficePenStyleSelector selector;
    EXPECT_EQ(selector.Tools.Count(), 9);
    selector.SetSelectedPenStyle(psDot);
    EXPECT_EQ(selector.SelectedIndex(), 1);
    EXPECT_EQ(selector.GetSelectedPenStyle(), psDot);

    // psClear first, then "More Styles" goes: the stored 8 is past the tools and reads as none.
    selector.SetSelectedPenStyle(psClear);
    selector.Tools.Delete(8);
    EXPECT_EQ(selector.GetSelectedPenStyle(), psClear);
    // Moves the selection to tool 3 first. With tool 8 deleted, psClear has no tool left, so
    // asking for it keeps the dash selected.
    selector.SetSelectedPenStyle(psDash);
    selector.SetSelectedPenStyle(psClear);
    EXPECT_EQ(selector.SelectedIndex(), 3);
    EXPECT_EQ(selector.GetSelectedPenStyle(), psDash);

    TQvOfficePenStyleSelector fresh;
    fresh.SetSelectedPenStyle(psClear);
    EXPECT_EQ(fresh.SelectedIndex(), 8);
    // The Borland set has 7 tools, so the stored index 8 no longer exists and the selection lands
    // on the last tool, 6. The style therefore changes from psClear to psInsideFrame.
    fresh.SetSelectionType(stBorland);
    EXPECT_EQ(fresh.Tools.Count(), 7);
    EXPECT_EQ(fresh.SelectedIndex(), 6);
    EXPECT_EQ(fresh.GetSelectedPenStyle(), psInsideFrame);
}

TEST(PenStyleSelector, PicturesRecolourFromTheBlackOriginals)
{
    TQvOfficePenStyleSelector selector;
    ASSERT_EQ(selector.ToolImages.size(), 8);
    EXPECT_EQ(selector.ToolImages[0].size(), QSize(99, 9));
    EXPECT_EQ(selector.ToolImages[0].pixel(10, 4), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(selector.ToolImages[0].pixel(10, 0)), 0);
    // Two colours in a row: recolouring the current picture by looking for black would find none
    // after white. Starting from the black originals makes the second change work, and the
    // transparent background stays as it was.
    selector.SetPenColor(clWhite);
    selector.SetPenColor(clRed);
    EXPECT_EQ(selector.ToolImages[0].pixel(10, 4), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(selector.ToolImages[0].pixel(10, 0)), 0);
    // Dashes: 12 on, 7 off.
    EXPECT_EQ(qAlpha(selector.ToolImages[3].pixel(3 + 11, 4)), 255);
    EXPECT_EQ(qAlpha(selector.ToolImages[3].pixel(3 + 12, 4)), 0);
}

TEST(PenStyleSelector, PickReportsTheStyle)
{
    QWidget host;
    auto *selector = new TQvOfficePenStyleSelector(&host);
    selector->setGeometry(0, 0, 115, 21);
    host.show();
    QList<TPenStyle> styles;
    QObject::connect(selector, &TQvOfficePenStyleSelector::OnSelectPenStyle,
                     [&](TPenStyle s) { styles << s; });
    selector->OpenDropDown();
    pickTool(*selector, 2);
    settle();
    EXPECT_EQ(styles, QList<TPenStyle>({psDot}));
    // The picked tool stays selected even though tool 1 has the same style and is the one a lookup
    // by style would return.
    EXPECT_EQ(selector->SelectedIndex(), 2);
}

TEST_F(ColorFixture, CubePressSelectsAtOnceAndReleaseCloses)
{
    selector->SetSelectionStyle(csColorCube);
    selector->SetSelectedColor(0x0000FF);
    selector->OpenDropDown();
    TQvColorCubePanel *cube = selector->CubePanel();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(selector->DropDownWindow()->size(), QSize(182, 160));
    EXPECT_EQ(cube->SelectedCell(), ColorCubeCellOfColor(0x0000FF));
    // The middle of the 182 by 160 window, where the white cell lies. The colour is reported on
    // the press, before the window closes, and a cube cell is no tool, hence -1 and no item.
    mouse(cube, QEvent::MouseButtonPress, QPoint(91, 80), Qt::LeftButton);
    EXPECT_EQ(recorder.events, QStringList({"start", "dropdown", "select -1 none", "color ffffff"}));
    mouse(cube, QEvent::MouseButtonRelease, QPoint(91, 80), Qt::NoButton);
    settle();
    // Skips the four events already checked after the press, leaving what the release caused.
    EXPECT_EQ(recorder.events.mid(4), QStringList({"close", "destroy"}));
    EXPECT_EQ(selector->SelectedColor(), 0xFFFFFFu);
    EXPECT_EQ(selector->CubePanel(), nullptr);
}

TEST(Selector, StyleCodesSetTheLookAndCustomOnlyTheRounding)
{
    TQvOfficeColorSelector selector;
    selector.ApplyStyle(4);
    EXPECT_TRUE(selector.SelectionAppearance.Rounded);
    EXPECT_EQ(selector.BorderDropDownColor, clSilver);
    EXPECT_EQ(selector.Appearance.color(TGlowButtonAppearance::Color), 0xEEDBC8u);
    // A colour set by hand as a marker: style 8 must leave it alone and change just the rounding,
    // while style 0 then replaces it with its own.
    selector.ColorDropDown = 0x123456;
    selector.ApplyStyle(8);
    EXPECT_FALSE(selector.SelectionAppearance.Rounded);
    EXPECT_EQ(selector.ColorDropDown, 0x123456u);
    EXPECT_EQ(selector.Appearance.color(TGlowButtonAppearance::Color), 0xEEDBC8u);
    selector.ApplyStyle(0);
    EXPECT_EQ(selector.ColorDropDown, 0xEEF4F4u);
    EXPECT_EQ(selector.Appearance.color(TGlowButtonAppearance::ColorDown), 0x76AFF1u);
}

// An application-modal dialog leaves usable only the windows that belong to it, so the drop-down must belong
// to the picker's window.
TEST_F(ColorFixture, DropDownBelongsToThePickersWindow)
{
    selector->OpenDropDown();
    ASSERT_NE(selector->DropDownWindow(), nullptr);
    // Compares native windows, which exist here because both the host and the drop-down have been
    // shown.
    EXPECT_EQ(selector->DropDownWindow()->windowHandle()->transientParent(), host.windowHandle());
}

// The drop-down's sizing corner hands the resize to the window manager, which holds the keyboard while the
// user drags: the drop-down stays open through it. The focus leaving for another program closes it, whether
// it leaves after the drag or during it.
TEST_F(ColorFixture, AResizeByTheCornerKeepsTheDropDownAnotherProgramClosesIt)
{
    // The two modes are the two ways of leaving: NORMAL after the drag has ended, WHILE_GRABBED
    // while the window manager still holds the keyboard. Each round ends with the window
    // destroyed, so the next one opens a new one.
    for (const std::uint8_t leaving : {XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_MODE_WHILE_GRABBED}) {
        SCOPED_TRACE(int(leaving));
        click(selector, QPoint(20, 10));
        // The pointer turns null when the window is deleted, so the later checks can test it
        // without touching a dead object.
        const QPointer<TQvSelectorDropDownWindow> window = selector->DropDownWindow();
        ASSERT_NE(window, nullptr);
        X11Focus::Activate(window);
        const QPoint corner(window->width() - 1, window->height() - 1);
        recorder.events.clear();

        // The press on the corner comes before the grab; it is what sets this focus loss apart
        // from the other grabs, which close the window.
        mouse(window, QEvent::MouseButtonPress, corner, Qt::LeftButton);
        X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        X11Focus::Activate(nullptr);
        settle();
        EXPECT_TRUE(window && window->isVisible());
        mouse(window, QEvent::MouseButtonRelease, corner, Qt::NoButton);
        // The drag ends just in this case: the keyboard comes back to the drop-down, and the whole
        // resize must have caused no signal. In the other case the focus goes elsewhere with the
        // grab still in force.
        if (leaving == XCB_NOTIFY_MODE_NORMAL) {
            X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
            X11Focus::Activate(window);
            settle();
            EXPECT_TRUE(window && window->isVisible());
            EXPECT_TRUE(selector->DropDowned());
            EXPECT_TRUE(recorder.events.isEmpty()) << recorder.events.join(u' ').toStdString();
        }

        X11Focus::Send(XCB_FOCUS_OUT, leaving);
        X11Focus::Activate(nullptr);
        settle();
        EXPECT_FALSE(selector->DropDowned());
        EXPECT_EQ(recorder.events, QStringList({"close", "destroy"}));
    }
}

// Any other hold of the window manager on the keyboard (the dialog dragged by its title bar, a window of the
// program moved by its frame, the windows cycled) closes the drop-down at once: it would stay behind where
// its button was.
TEST_F(ColorFixture, AnyOtherGrabOfTheWindowManagerClosesTheDropDown)
{
    // The host has the focus before the click, as it would for a user.
    X11Focus::Activate(&host);
    click(selector, QPoint(20, 10));
    const QPointer<TQvSelectorDropDownWindow> window = selector->DropDownWindow();
    ASSERT_NE(window, nullptr);
    recorder.events.clear();

    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    // Checked before settle on purpose: the window must be hidden as soon as the grab is reported,
    // though its deletion may still be queued.
    EXPECT_FALSE(window && window->isVisible());
    X11Focus::Activate(nullptr);
    // The end of the grab gives the focus back to the host. That must neither reopen the drop-down
    // nor report a second close, as the final event list shows.
    X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    X11Focus::Activate(&host);
    settle();
    EXPECT_FALSE(window);
    EXPECT_FALSE(selector->DropDowned());
    EXPECT_EQ(recorder.events, QStringList({"close", "destroy"}));
}
