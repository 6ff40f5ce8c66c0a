/*
 * Checks how the tab book looks and what its painting rests on: the styler's colours and notices,
 * the button settings, the glow steps and the pixels that reach the screen. The styler and
 * settings tests work on bare objects, while the fixture shows a 600 x 56 book and adds sheets to
 * it. Glow is stepped by calling the tick directly, so no test waits for a timer. Pixel tests take
 * their expected colours and places from the book's own look and rectangles where they can,
 * because caption widths depend on the font.
 */
#include "controls/ImageList.h"
#include "controls/PagerStyler.h"
#include "controls/TabSetGlowButton.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the change kinds a styler sends.
struct KindLog : TQvStyledControl
{
    std::vector<int> kinds;
    void StylerChanged(int kind) override { kinds.push_back(kind); }
};

class WorkBookPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        book.resize(600, 56);
        book.show();
    }
    void addSheets(int count)
    {
        for (int i = 0; i < count; ++i)
            book.AddPage(QStringLiteral("Munka lap %1").arg(i + 1), nullptr);
    }
    // Steps the glow by hand and notes the position after each tick. The sheet must still exist
    // for the whole run, as it is looked up again every time.
    std::vector<int> glowPositions(int index, int ticks)
    {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            book.GlowTick(index);
            seen.push_back(book.GetPage(index)->GlowPosition);
        }
        return seen;
    }

    TQvWorkBook book;
};

} // namespace

TEST(PagerStyler, ObsidianValuesAndChangeKinds)
{
    TQvOfficePagerOfficeStyler styler;
    KindLog log;
    // The styler sends its notices to the registered pointer. It is declared before the log and so
    // outlives it, which is why the log is taken off again at the end of the test.
    styler.RegisterControl(&log);
    styler.SetStyle(psOffice2007Obsidian);
    using A = TQvCustomTabAppearance;
    EXPECT_EQ(styler.TabAppearance().color(A::ColorHot), 0x005B7078u);
    EXPECT_EQ(styler.TabAppearance().color(A::TextColorSelected), 0x00000000u);
    EXPECT_EQ(styler.TabAppearance().BackGround().Color(), 0x00535353u);
    EXPECT_EQ(styler.TabAppearance().BackGround().Direction(), gdVertical);
    EXPECT_EQ(styler.TabAppearance().BackGround().Steps(), 128);
    EXPECT_EQ(styler.PageAppearance().BorderColor(), 0x00B4B0AEu);
    EXPECT_EQ(styler.PageAppearance().ColorMirrorTo(), 0x00ECECE5u);
    EXPECT_EQ(styler.GlowButtonAppearance().color(TGlowButtonAppearance::ColorDown), 0x0076AFF1u);
    // Tab (1), page (2), rounded corners (3) and glow (4) notices, then the closing kind 2.
    for (int kind : {1, 2, 3, 4})
        EXPECT_NE(std::find(log.kinds.begin(), log.kinds.end(), kind), log.kinds.end()) << kind;
    // Kind 2 is sent for the page and again as the closing notice, so finding it in the list
    // proves nothing about the end; the last entry is checked apart.
    EXPECT_EQ(log.kinds.back(), 2);

    log.kinds.clear();
    // Setting the style already in force sends nothing, which spares the controls a repaint.
    styler.SetStyle(psOffice2007Obsidian);
    EXPECT_TRUE(log.kinds.empty());
    styler.SetStyle(psCustom);
    // The custom style brings no new colours to announce, so the closing notice comes alone.
    EXPECT_EQ(log.kinds, std::vector<int>{2});
    styler.UnregisterControl(&log);
}

TEST(PagerStyler, WorkBookSilverDiffersFromTheTabSets)
{
    TQvOfficePagerOfficeStyler book;
    book.SetStyle(psOffice2007Silver);
    TQvOfficeTabSetOfficeStyler tabs;
    tabs.SetStyle(tsOffice2007Silver);
    using A = TQvCustomTabAppearance;
    EXPECT_EQ(book.TabAppearance().color(A::ColorSelected), 0x00F8F8F4u);
    EXPECT_EQ(tabs.TabAppearance().color(A::ColorSelected), 0x00F6F6F6u);
    EXPECT_EQ(book.GlowButtonAppearance().color(TGlowButtonAppearance::BorderColor), 0x00CCCAC9u);
    // The two silver looks differ in the selected face but share the caption colour, so neither
    // table can stand in for the other.
    EXPECT_EQ(book.TabAppearance().color(A::TextColor), tabs.TabAppearance().color(A::TextColor));
}

TEST(PagerSettings, RoundingPicturesAndAssign)
{
    TQvPagerTabSettings settings;
    settings.SetRounding(9);
    EXPECT_EQ(settings.Rounding(), 9);
    TQvPageButtonSettings buttons;
    QSignalSpy changed(&buttons, &TQvPageButtonSettings::changed);
    buttons.SetScrollButtonNextPicture(QPixmap(5, 5));
    EXPECT_TRUE(buttons.NextPictureChanged());
    buttons.SetCloseButtonPicture(QPixmap(5, 5));
    // The flag tells whether the latest change was to this picture. Setting the close picture
    // therefore clears it, though the next picture is still in place.
    EXPECT_FALSE(buttons.NextPictureChanged());
    EXPECT_FALSE(buttons.PrevPictureChanged());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WorkBookPaint, BookTakesTheObsidianLookAndShowsItsCloseButton)
{
    addSheets(2);
    EXPECT_EQ(book.CurrentStyler().objectName(), QStringLiteral("InternalStyler"));
    EXPECT_EQ(book.CurrentStyler().PageAppearance().Color(), 0x00CFC6C1u);
    ASSERT_TRUE(book.CloseButtonWidget());
    // The button keeps its distance from the right end: 600 - 25 = 575, as 475 in a book 500 wide.
    EXPECT_EQ(book.CloseButtonWidget()->geometry(), QRect(575, 34, 18, 18));
    EXPECT_TRUE(book.CloseButtonWidget()->isEnabled());
    EXPECT_EQ(book.GetPage(0)->geometry(), QRect(QPoint(1, 2), QPoint(598, 32)));
    // A click closes the active sheet, so one of the two is left.
    book.CloseButtonWidget()->click();
    EXPECT_EQ(book.GetPageCount(), 1);
}

TEST_F(WorkBookPaint, ManySheetsScrollWithRepeatingButtons)
{
    addSheets(12);
    ASSERT_TRUE(book.ScrollBackButtonWidget());
    ASSERT_TRUE(book.ScrollForwardButtonWidget());
    EXPECT_TRUE(book.ScrollForwardButtonWidget()->autoRepeat());
    // The last added sheet is active and scrolled into view.
    EXPECT_FALSE(book.TabRect(11).isNull());
    // A scrolled-off tab has a null rectangle; code that uses TabRect for hit tests or painting
    // has to expect that.
    EXPECT_TRUE(book.TabRect(0).isNull());
    book.SelectPage(0);
    EXPECT_EQ(book.TabScroller().Position(), 0);
    EXPECT_FALSE(book.ScrollBackButtonWidget()->isEnabled());
    // click() on a disabled button does nothing, so the position cannot fall below 0.
    book.ScrollBackButtonWidget()->click();
    EXPECT_EQ(book.TabScroller().Position(), 0);
    book.ScrollForwardButtonWidget()->click();
    EXPECT_EQ(book.TabScroller().Position(), 1);
    EXPECT_TRUE(book.TabRect(0).isNull());
    // At position 1 the second tab takes the row's first place, 5 pixels in.
    EXPECT_EQ(book.TabRect(1).x(), 5);
}

// The sheet arrow that greys out at the first sheet during its press is drawn released once the other
// arrow enables it again.
TEST_F(WorkBookPaint, AnArrowGreyedOutDuringItsPressComesBackReleased)
{
    addSheets(12);
    book.SelectPage(0);
    TabSetGlowButton *back = book.ScrollBackButtonWidget();
    TabSetGlowButton *forward = book.ScrollForwardButtonWidget();
    ASSERT_TRUE(back && forward);
    // Press and release are sent as separate mouse events because the fault to catch lies between
    // them: the arrow is disabled while it is held down.
    const auto click = [](QWidget *arrow) {
        QTest::mousePress(arrow, Qt::LeftButton, {}, arrow->rect().center());
        QTest::mouseRelease(arrow, Qt::LeftButton, {}, arrow->rect().center());
    };
    // Moves the row to position 1, which enables the back arrow; its picture now is the yardstick
    // for the later one.
    click(forward);
    ASSERT_TRUE(back->isEnabled());
    const QImage released = back->grab().toImage();
    // Back to position 0, so the arrow greys out during this very click and must not keep its
    // pressed look.
    click(back);
    ASSERT_FALSE(back->isEnabled());
    click(forward);
    ASSERT_TRUE(back->isEnabled());
    const QImage again = back->grab().toImage();
    // One pixel near the left edge at half height, used only to name both colours when the
    // pictures differ.
    const auto face = [](const QImage &arrow) {
        return QColor(arrow.pixel(2, arrow.height() / 2)).name().toStdString();
    };
    EXPECT_TRUE(again == released) << face(again) << " for " << face(released);
}

TEST_F(WorkBookPaint, HoverGlowRisesHoldsAndFadesOut)
{
    addSheets(3);
    book.StartGlow(0, TQvWorkBook::sgHoverIn);
    TQvWorkSheet *sheet = book.GetPage(0);
    ASSERT_TRUE(sheet->GlowTimer);
    EXPECT_EQ(sheet->GlowTimer->interval(), 50);
    // The position climbs by 20 a tick and goes past 100 to 120 before it turns.
    EXPECT_EQ(glowPositions(0, 6), (std::vector<int>{20, 40, 60, 80, 100, 120}));
    // The cursor is not over the tab, so the held glow turns.
    EXPECT_EQ(sheet->GlowStep, -20);
    // The way down also overshoots: at 0 the glow still runs, and the tick that reaches -20 ends
    // it, drops the timer and leaves mode 2.
    EXPECT_EQ(glowPositions(0, 7), (std::vector<int>{100, 80, 60, 40, 20, 0, -20}));
    EXPECT_FALSE(sheet->GlowTimer);
    EXPECT_EQ(sheet->GlowMode, 2);
}

TEST_F(WorkBookPaint, ClickStartsTheSelectionGlowFromHotToSelected)
{
    addSheets(3);
    // A press alone selects the tab; no release is needed. The sheet added last was active before,
    // so this is a real switch.
    QTest::mousePress(&book, Qt::LeftButton, {}, book.TabRect(0).center());
    TQvWorkSheet *sheet = book.GetPage(0);
    EXPECT_EQ(book.GetActivePageIndex(), 0);
    ASSERT_TRUE(sheet->GlowTimer);
    EXPECT_EQ(sheet->GlowMode, 1);
    using A = TQvCustomTabAppearance;
    const TQvTabAppearance &look = book.CurrentStyler().TabAppearance();
    // Before the first tick the face is still the hot colour, so the fade starts from what a
    // hovered tab shows.
    EXPECT_EQ(book.TabLookOf(0).face.color, look.color(A::ColorHot));
    for (int i = 0; i < 5; ++i)
        book.GlowTick(0);
    // Five ticks bring the face to the selected colour; the sixth finds nothing left to fade,
    // stops the timer and resets the total.
    EXPECT_EQ(book.TabLookOf(0).face.color, look.color(A::ColorSelected));
    book.GlowTick(0);
    EXPECT_FALSE(sheet->GlowTimer);
    EXPECT_EQ(sheet->SelectionTotal, 0);
}

TEST_F(WorkBookPaint, ActiveTabJoinsItsPageAndTheStripIsObsidian)
{
    addSheets(2);
    book.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    // Focus is dropped before the picture is taken, so that the sampled pixels do not depend on
    // it.
    book.clearFocus();
    const QImage shot = book.grab().toImage();
    const QRect tab = book.TabRect(1);
    const TColor pageColour = book.CurrentStyler().PageAppearance().Color();
    // The page's last row under the active tab is the page colour, all but the tab's first pixel.
    EXPECT_EQ(shot.pixelColor(tab.x() + 10, 32), ToQColor(pageColour));
    EXPECT_EQ(shot.pixelColor(tab.x() + tab.width() - 1, 32), ToQColor(pageColour));
    // Three pixels left of the tab lies in the 4-pixel gap between tabs, where the page's border
    // must stay.
    EXPECT_NE(shot.pixelColor(tab.x() - 3, 32), ToQColor(pageColour));
    // Strip background between and below the tabs, a vertical gradient from 0x535353 to 0x3A3A3A.
    const QColor strip = shot.pixelColor(300, 54);
    EXPECT_LE(strip.red(), 0x53);
    EXPECT_GE(strip.red(), 0x3A);
}

TEST_F(WorkBookPaint, PageCacheIsKeptAndDroppedOnResize)
{
    addSheets(1);
    book.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    TQvWorkSheet *sheet = book.GetPage(0);
    // Painting the sheet fills its cache; the grab forces that without waiting for the event loop.
    sheet->grab();
    EXPECT_TRUE(sheet->CacheValid());
    // A narrower book makes a narrower page, so a picture kept at the old size no longer fits.
    book.resize(500, 56);
    EXPECT_FALSE(sheet->CacheValid());
}

TEST_F(WorkBookPaint, ListImagesWidenTheirTabsAndArePaintedBesideTheCaption)
{
    addSheets(2);
    const int before = book.TabRect(1).width();
    TImageList images({16, 16});
    QPixmap green(16, 16);
    green.fill(QColor(0, 200, 0));
    images.Add(green);
    book.SetImages(&images);
    book.GetPage(1)->SetImageIndex(0);
    EXPECT_EQ(book.TabRect(1).width(), before + 18);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    const QImage shot = book.grab().toImage();
    const QRect tab = book.TabRect(1);
    const QRect caption = book.CaptionRect(1);
    int green16 = 0, firstX = tab.right();
    for (int y = tab.top(); y <= tab.bottom(); ++y)
        for (int x = tab.left(); x <= tab.right(); ++x)
            if (shot.pixelColor(x, y) == QColor(0, 200, 0)) {
                ++green16;
                firstX = std::min(firstX, x);
            }
    // A full count of 256 pixels shows that the image is neither scaled, cut off nor painted over.
    EXPECT_EQ(green16, 16 * 16);
    // The caption rectangle includes the image, so the first green column is the rectangle's own
    // left edge.
    EXPECT_EQ(firstX, caption.x());
}

TEST_F(WorkBookPaint, SideRowsOfPlainTabsGetTheirOutlineOnTheOuterEdge)
{
    book.resize(120, 400);
    book.SetTabPosition(tpLeft);
    book.TabSettings().SetShape(tsRectangle);
    addSheets(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    book.clearFocus();
    QImage canvas(book.size(), QImage::Format_ARGB32_Premultiplied);
    // Painting straight into an image leaves out the page and the child widgets, which could cover
    // the tab's edges.
    book.PaintTabRow(canvas);
    const QRect tab = book.TabRect(1);
    const TabLook look = book.TabLookOf(1);
    const QColor edge =
        ToQColor(MixColors(look.face.color, look.face.border, book.CurrentStyler().BlendPercent()));
    const QColor highlight = ToQColor(MixColors(clWhite, look.face.color, 50));
    // Clear of the caption, in the leading margin at the tab's lower end.
    const int y = tab.bottom() - 2;
    // On the left side the outer edge is the tab's left column, with the highlight 3 pixels
    // further in. The lower outline is looked for on the row above the last one.
    EXPECT_EQ(canvas.pixelColor(tab.left(), y), edge);
    EXPECT_EQ(canvas.pixelColor(tab.left() + 3, y), highlight);
    EXPECT_EQ(canvas.pixelColor(tab.center().x(), tab.bottom() - 1), edge);
}
