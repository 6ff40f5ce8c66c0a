/*
 * Takes form windows, hosted in an MDI area or floating, through being placed, minimised,
 * maximised, restored, moved and closed, and compares their bounds with the attributes they write
 * to XML. Input goes through formElement() into FromXML(), or through the float list's own
 * FromXML(), which creates the window itself. Output comes from ToXML(), after which FormNode()
 * gives the written node. Window tests create a DocumentWindowFixture first and end their windows
 * with Free() or close() while it still exists. Changes that come from the window system arrive as
 * events, so those tests wait for them before they compare.
 */
#include "core/XmlAttr.h"
#include "documents/DocumentWindowFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <climits>
#include <gtest/gtest.h>

namespace {

// The document needs its root element before this call. Each call appends another "Form0", so one
// test can read several placements from one document without the attributes of an earlier one
// leaking in.
XmlNode formElement(XmlDocument &doc, const QList<QPair<QString, QString>> &attributes)
{
    XmlNode node = doc.documentElement().appendChild(QStringLiteral("Form0"));
    for (const auto &[name, value] : attributes)
        node.setAttribute(name, value);
    return node;
}

// The placement attributes the window writes after "FormType" and "MonitorNum", in their order.
std::string placementWritten(TQvForm *window)
{
    // A document of its own keeps this output out of the one a test reads from, so the helper can
    // be called again after every change of state.
    XmlDocument doc;
    window->ToXML(doc, doc.createDocumentElement(QStringLiteral("Page")), 0);
    QStringList values;
    for (const auto &attribute : window->FormNode().attributes())
        values << attribute.second;
    // Dropping the first two values leaves nine: state, then Top, Left, Width, Height, then the
    // same four as Old values. Top comes before Left, so a normal window at QRect(300, 200, 360,
    // 250) gives "0 200 300 360 250 200 300 360 250".
    return values.mid(2).join(QLatin1Char(' ')).toStdString();
}

// A floating window at (300, 200) whose frame the window manager draws.
TestWindow *framedFloatingWindow()
{
    auto *window = new TestWindow(ftGraf, nullptr, false);
    window->MakeFloating(QRect(300, 200, 360, 250));
    // EXPECT, because the ASSERT macros need a function returning void: a window that is never
    // exposed records a failure and the calling test still goes on. The caller has to free the
    // window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

} // namespace

TEST(QvForm, WritesItsPlacementInOrderAndReadsItBack)
{
    DocumentWindowFixture env;
    auto *window = new TestWindow(ftAjanlat, nullptr, false);
    ASSERT_EQ(window->Host(), FormHost::Mdi);
    window->SetBounds(QRect(30, 40, 320, 210));
    XmlDocument doc;
    doc.createDocumentElement(QStringLiteral("Page"));
    // The last argument numbers the node: 3 gives "Form3".
    window->ToXML(doc, doc.documentElement(), 3);
    const XmlNode node = window->FormNode();
    EXPECT_EQ(node.name(), "Form3");
    QStringList names;
    for (const auto &attribute : node.attributes())
        names << attribute.first;
    // The order matters as much as the names, since placementWritten() picks the values by
    // position.
    EXPECT_EQ(names, (QStringList{"FormType", "MonitorNum", "WindowState", "Top", "Left", "Width", "Height",
                                  "OldTop", "OldLeft", "OldWidth", "OldHeight"}));
    EXPECT_EQ(node.attribute("FormType"), "4");
    EXPECT_EQ(node.attribute("Left"), "30");
    EXPECT_EQ(node.attribute("OldHeight"), "210");

    // A second window of the same type has none of the first one's bounds, so the rectangle
    // checked below can only come from the node.
    auto *copy = new TestWindow(ftAjanlat, nullptr, false);
    copy->FromXML(node, 0);
    EXPECT_EQ(copy->Bounds(), QRect(30, 40, 320, 210));
    copy->Free();
    window->Free();
}

TEST(QvForm, MissingAndOddAttributesFallBack)
{
    DocumentWindowFixture env;
    XmlDocument doc;
    doc.createDocumentElement(QStringLiteral("Page"));
    auto *window = new TestWindow(ftRss, nullptr, false);

    // Bounds unlike the defaults, so that 0, 0, 400, 300 afterwards shows that reading replaced
    // them and did not just leave the window alone.
    window->SetBounds(QRect(50, 60, 200, 100));
    window->FromXML(formElement(doc, {}), 0);
    EXPECT_EQ(window->Bounds(), QRect(0, 0, 400, 300));
    EXPECT_EQ(QRect(window->OldLeft, window->OldTop, window->OldWidth, window->OldHeight),
              QRect(0, 0, 400, 300));

    window->SetBounds(QRect(50, 60, 200, 100));
    // State 3 is none of the known 0, 1 and 2 and reads as normal. Left is taken as 7, while the
    // missing Top, Width and Height fall back to 0, 400 and 300.
    window->FromXML(formElement(doc, {{"WindowState", "3"}, {"Left", "7"}}), 0);
    EXPECT_EQ(window->Bounds(), QRect(7, 0, 400, 300));

    // A normal window in the MDI area does not start beyond the area's top-left corner: -20 and -5
    // both become 0, while the sides are kept as stored.
    window->FromXML(formElement(doc, {{"Left", "-20"}, {"Top", "-5"}, {"Width", "250"}, {"Height", "150"}}),
                    0);
    EXPECT_EQ(window->Bounds(), QRect(0, 0, 250, 150));
    window->Free();
}

// Placements at the integer limits, as a damaged or hand-made file may hold them: places farther than any
// screen reaches are brought to that reach (2^24), sides longer than a screen shows to 32767, sides of 0 or
// less read as 400 wide and 300 high, every other value is taken as stored, and nothing overflows.
TEST(QvForm, PlacementsAtTheIntegerLimitsAreReadWithoutOverflow)
{
    const QString highest = QString::number(INT_MAX);
    const QString lowest = QString::number(INT_MIN);
    // Gives all eight coordinates and sides the same value, so one case shows how places and sides
    // treat it differently: -1 is a possible place but not a possible side.
    const auto every = [](const QString &state, const QString &value) {
        QList<QPair<QString, QString>> attributes{{"WindowState", state}};
        for (const char *name :
             {"Top", "Left", "Width", "Height", "OldTop", "OldLeft", "OldWidth", "OldHeight"})
            attributes.append({name, value});
        return attributes;
    };
    // Minimised and maximised windows write their normal bounds in both groups of four. A normal
    // window writes its current bounds first, with negative places raised to 0, while the Old
    // group keeps them: all minus one gives 0 0 400 300, then -1 -1 400 300. In "past the right
    // end", Left plus Width would be 2147484000, above the largest int of 2147483647; with Left
    // brought to 16777216 the sum is only 16778216.
    const struct
    {
        const char *name;
        QList<QPair<QString, QString>> attributes;
        const char *written; // WindowState, Top, Left, Width, Height, OldTop, OldLeft, OldWidth, OldHeight
    } cases[] = {
        {"normal bounds far right, maximised",
         {{"WindowState", "2"}, {"OldLeft", highest}},
         "2 0 16777216 400 300 0 16777216 400 300"},
        {"past the right end",
         {{"Left", "2147483000"}, {"Width", "1000"}},
         "0 0 16777216 1000 300 0 16777216 1000 300"},
        {"normal bounds far up, one pixel short, minimised",
         {{"WindowState", "1"}, {"OldTop", lowest}, {"OldHeight", "-1"}},
         "1 -16777216 0 400 300 -16777216 0 400 300"},
        {"normal, all at the highest", every("0", highest),
         "0 16777216 16777216 32767 32767 16777216 16777216 32767 32767"},
        {"sides longer than a screen shows",
         {{"Width", "100000"}, {"Height", "100000"}, {"OldWidth", "32768"}, {"OldHeight", highest}},
         "0 0 0 32767 32767 0 0 32767 32767"},
        {"the longest sides a screen shows, maximised",
         {{"WindowState", "2"}, {"OldWidth", "32767"}, {"OldHeight", "32767"}},
         "2 0 0 32767 32767 0 0 32767 32767"},
        {"normal, all at the lowest", every("0", lowest), "0 0 0 400 300 -16777216 -16777216 400 300"},
        {"normal, all minus one", every("0", "-1"), "0 0 0 400 300 -1 -1 400 300"},
        {"normal, all zero", every("0", "0"), "0 0 0 400 300 0 0 400 300"},
        {"minimised, all at the lowest", every("1", lowest),
         "1 -16777216 -16777216 400 300 -16777216 -16777216 400 300"},
        {"maximised, all at the highest", every("2", highest),
         "2 16777216 16777216 32767 32767 16777216 16777216 32767 32767"},
        {"maximised, all minus one", every("2", "-1"), "2 -1 -1 400 300 -1 -1 400 300"},
        {"state at the highest", every(highest, highest),
         "0 16777216 16777216 32767 32767 16777216 16777216 32767 32767"},
        {"state at the lowest", every(lowest, lowest), "0 0 0 400 300 -16777216 -16777216 400 300"},
    };
    for (const auto &c : cases) {
        // A new fixture, document and window for every case, so no bounds or state carry over from
        // the one before.
        DocumentWindowFixture env;
        XmlDocument doc;
        doc.createDocumentElement(QStringLiteral("Page"));
        auto *window = new TestWindow(ftRss, nullptr, false);
        window->FromXML(formElement(doc, c.attributes), 0);
        // Number 1 names the written node "Form1", apart from the "Form0" that was just read.
        window->ToXML(doc, doc.documentElement(), 1);
        QStringList values;
        for (const auto &attribute : window->FormNode().attributes())
            values << attribute.second;
        EXPECT_EQ(values.mid(2).join(u' ').toStdString(), c.written) << c.name;
        // Restoring puts the extreme normal bounds to use once more. Nothing is compared here; the
        // call just has to get through them.
        window->ShowNormalState();
        window->Free();
    }
}

// A damaged "WindowState" reads as the normal state: a floating window opens at the place and size stored
// with it, not at the size and place it was created with.
TEST(QvForm, AFloatingWindowOfAnUnknownStateOpensNormalAtItsStoredBounds)
{
    // One value just past the known states, two far outside them and both ends of the int range.
    for (const char *state : {"3", "100000", "-100000", "2147483647", "-2147483648"}) {
        DocumentWindowFixture env;
        XmlDocument doc;
        XmlNode floats = doc.createDocumentElement(QStringLiteral("FloatForms"));
        XmlNode form = floats.appendChild(QStringLiteral("Form0"));
        // The Old values differ from the current ones in every number, so a window opened at the
        // wrong group of four would be noticed.
        const QList<QPair<const char *, const char *>> attributes{
            {"FormType", "0"},   {"WindowState", state}, {"Top", "40"},    {"Left", "30"},
            {"Width", "360"},    {"Height", "250"},      {"OldTop", "12"}, {"OldLeft", "11"},
            {"OldWidth", "313"}, {"OldHeight", "214"}};
        for (const auto &[name, value] : attributes)
            form.setAttribute(QLatin1String(name), QLatin1String(value));
        env.floats.FromXML(floats, 0);
        // ASSERT, since the lines below use the first item and need the list to have created it.
        ASSERT_EQ(env.floats.Count(), 1) << state;
        TQvForm *window = env.floats.Items(0);
        EXPECT_EQ(window->WindowStateCode(), 0) << state;
        EXPECT_EQ(window->Bounds(), QRect(30, 40, 360, 250)) << state;
        // The stored Old values 12, 11, 313 and 214 are not written again: for this normal
        // floating window both groups hold the bounds it opened at.
        EXPECT_EQ(placementWritten(window), "0 40 30 360 250 40 30 360 250") << state;
        window->Free();
    }
}

TEST(QvForm, MinimisedAndMaximisedWindowsKeepTheirNormalBounds)
{
    DocumentWindowFixture env;
    XmlDocument doc;
    doc.createDocumentElement(QStringLiteral("Page"));
    auto *window = new TestWindow(ftRss, nullptr, false);
    // Only Old values are given, because a minimised window takes its normal bounds from them;
    // Top, Left, Width and Height are not needed.
    window->FromXML(formElement(doc, {{"WindowState", "1"},
                                      {"OldLeft", "11"},
                                      {"OldTop", "12"},
                                      {"OldWidth", "313"},
                                      {"OldHeight", "214"}}),
                    0);
    EXPECT_EQ(window->WindowStateCode(), 1);
    // Runs whatever reading the state has queued, so that a late show of the host would be caught
    // by the next check.
    QApplication::processEvents();
    EXPECT_FALSE(window->HostWindow()->isVisible()); // no minimised icon in the MDI area
    window->ShowNormalState();
    EXPECT_EQ(window->Bounds(), QRect(11, 12, 313, 214));

    // The same window is read again with different numbers, so bounds left over from the minimised
    // pass would fail the checks.
    window->FromXML(formElement(doc, {{"WindowState", "2"},
                                      {"OldLeft", "21"},
                                      {"OldTop", "22"},
                                      {"OldWidth", "323"},
                                      {"OldHeight", "224"}}),
                    0);
    EXPECT_EQ(window->WindowStateCode(), 2);
    EXPECT_EQ(QRect(window->OldLeft, window->OldTop, window->OldWidth, window->OldHeight),
              QRect(21, 22, 323, 224));
    // A parent of its own keeps the written node apart from the two "Form0" elements read above.
    XmlNode written = doc.documentElement().appendChild(QStringLiteral("Out"));
    window->ToXML(doc, written, 0);
    EXPECT_EQ(window->FormNode().attribute("WindowState"), "2");
    EXPECT_EQ(window->FormNode().attribute("OldWidth"), "323");

    // The red frame shows only while the window is not maximised.
    const auto frames = [window] { return window->HostWindow()->findChildren<QWidget *>().size(); };
    // Counted while maximised and not highlighted. The red frame is a child widget of the host, so
    // it shows up as exactly one more.
    const qsizetype plain = frames();
    window->SetHighlighted(true);
    EXPECT_EQ(frames(), plain);
    // Highlighting set while maximised is remembered: the frame appears on restoring without a
    // second SetHighlighted(true).
    window->ShowNormalState();
    EXPECT_EQ(frames(), plain + 1);
    window->SetHighlighted(false);
    EXPECT_EQ(frames(), plain);
    window->Free();
}

// The area lays a maximised frame out again when it is resized, also while the frame is hidden on another
// sheet: the window stays maximised with its normal bounds, and writes those, not the area's size.
TEST(QvForm, AMaximisedWindowOutlastsItsAreaResizing)
{
    DocumentWindowFixture env;
    auto *window = new TestWindow(ftGraf, nullptr, false);
    window->HostWindow()->show();
    // Set before maximising, so these become the normal bounds that every later check expects.
    window->SetBounds(QRect(30, 40, 320, 210));
    window->ShowMaximizedState();
    const auto written = [window] { return placementWritten(window); };
    const std::string maximised = "2 40 30 320 210 40 30 320 210";
    EXPECT_EQ(written(), maximised);

    env.area.resize(1000, 700);
    // The maximised window fills the viewport, the part of the area inside its borders, and not
    // the 1000 by 700 of the area itself.
    EXPECT_EQ(window->Bounds().size(), env.area.viewport()->size());
    EXPECT_EQ(written(), maximised);

    window->HostWindow()->hide();
    // Another size than before, so the frame has something to catch up with when it is shown
    // again.
    env.area.resize(950, 650);
    EXPECT_EQ(written(), maximised);
    window->HostWindow()->show();
    EXPECT_EQ(window->WindowStateCode(), 2);
    EXPECT_EQ(written(), maximised);

    window->ShowNormalState();
    EXPECT_EQ(window->Bounds(), QRect(30, 40, 320, 210));
    window->Free();
}

TEST(QvForm, RestoringAMinimisedWindowReturnsToItsSizeBeforeMinimising)
{
    DocumentWindowFixture env;
    auto *window = new TestWindow(ftGraf, nullptr, false);
    window->HostWindow()->show();
    window->SetBounds(QRect(30, 40, 640, 420));
    // Lets the new geometry settle before minimising, which has to record it as the normal bounds.
    QApplication::processEvents();
    window->ShowMinimizedState();
    QApplication::processEvents();
    EXPECT_EQ(QRect(window->OldLeft, window->OldTop, window->OldWidth, window->OldHeight),
              QRect(30, 40, 640, 420));
    window->ShowNormalState();
    // A minimised window's host is hidden in the MDI area, so it is shown explicitly before the
    // final bounds are compared.
    window->HostWindow()->show();
    QApplication::processEvents();
    EXPECT_EQ(window->WindowStateCode(), 0);
    EXPECT_EQ(window->Bounds(), QRect(30, 40, 640, 420));
    window->Free();
}

// The window system may report a maximise after the geometry it gives the window for it (Qt's offscreen
// platform does): the window keeps the bounds it had before as the ones it restores to, and writes them.
TEST(QvForm, AFloatingWindowMaximisedByTheWindowManagerWritesTheBoundsItRestoresTo)
{
    DocumentWindowFixture env;
    TestWindow *window = framedFloatingWindow();
    const std::string normal = "0 200 300 360 250 200 300 360 250";
    ASSERT_EQ(placementWritten(window), normal);
    // The second round starts from restored bounds, so normal bounds spoiled by the first maximise
    // or restore would show up here.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        // Set on the QWindow and not through ShowMaximizedState(), so the form learns of the
        // change only from the events that follow, as it does when the user maximises it.
        window->windowHandle()->setWindowState(Qt::WindowMaximized);
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->WindowStateCode() == 2; }));
        EXPECT_EQ(placementWritten(window), "2 200 300 360 250 200 300 360 250") << "cycle " << cycle;
        window->windowHandle()->setWindowState(Qt::WindowNoState);
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->WindowStateCode() == 0; }));
        EXPECT_EQ(window->Bounds(), QRect(300, 200, 360, 250)) << "cycle " << cycle;
        EXPECT_EQ(placementWritten(window), normal) << "cycle " << cycle;
    }
    window->Free();
}

// While the window manager maximises or restores a floating window it reports the frame beyond the screen's
// top-left for a moment (the old frame around the new place). The window stays where the window manager puts
// it: a move of the program's own would come after the window manager's, undo the maximise or send the
// restored window to the screen's corner.
TEST(QvForm, AFloatingWindowIsLeftWhereTheWindowManagerPutsIt)
{
    DocumentWindowFixture env;
    TestWindow *window = framedFloatingWindow();
    QWindow *handle = window->windowHandle();
    // Beyond both edges, beyond the left only and beyond the top only.
    for (const QPoint frame : {QPoint(-2, -1), QPoint(-40, 30), QPoint(30, -10)}) {
        handle->setFramePosition(frame);
        ASSERT_TRUE(QTest::qWaitFor([window, frame] { return window->pos() == frame; }));
        // One more round of events gives a correcting move by the window itself time to take
        // effect; without it the check could pass too early.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->pos(), frame);
    }
    handle->setFramePosition(QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->pos() == QPoint(300, 200); }));
    EXPECT_EQ(placementWritten(window), "0 200 300 360 250 200 300 360 250");
    window->Free();
}

TEST(QvForm, MoveClampKeepsTheLeftAndTopEdgesOfLargeWindows)
{
    // The edges given here are one past the last pixel: QRect::right() would return 601. A window
    // 100 wide proposed at 550 would end at 650, so it moves to 602 - 100 = 502. One 700 wide
    // would need to start at -98, so the left limit of 2 wins and it sticks out on the right.
    const QRect bounds(2, 2, 600, 400); // right edge 602, bottom 402
    const struct
    {
        QRect proposed, expected;
    } cases[] = {
        {QRect(10, 10, 100, 100), QRect(10, 10, 100, 100)},
        {QRect(-30, 50, 100, 100), QRect(2, 50, 100, 100)},
        {QRect(550, 50, 100, 100), QRect(502, 50, 100, 100)},
        {QRect(10, -8, 100, 100), QRect(10, 2, 100, 100)},
        {QRect(10, 350, 100, 100), QRect(10, 302, 100, 100)},
        {QRect(-50, -50, 700, 500), QRect(2, 2, 700, 500)},
        {QRect(100, 100, 700, 500), QRect(2, 2, 700, 500)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TQvForm::ClampMovingRect(c.proposed, bounds), c.expected)
            << c.proposed.x() << "," << c.proposed.y();
}

TEST(QvForm, ClosingIsRefusedWhileDisabledAndAFloatingWindowLeavesTheList)
{
    DocumentWindowFixture env;
    // The QPointer turns null when the window is destroyed, so the deletion can be checked without
    // touching a dead object.
    QPointer<TestWindow> window = new TestWindow(ftRss, nullptr, false);
    window->MakeFloating();
    env.floats.Add(window);
    window->setEnabled(false);
    EXPECT_FALSE(window->close());
    window->setEnabled(true);
    EXPECT_TRUE(window->close());
    // Deferred deletions wait for the event loop, which does not run here, so they are carried out
    // explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(env.floats.Count(), 0);
    // One clean-up for two calls of close(): the refused one must not have run it.
    EXPECT_EQ(TestWindow::cleanUps, 1);
}
