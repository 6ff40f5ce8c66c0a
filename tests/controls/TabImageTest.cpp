#include "controls/ImageList.h"
#include "controls/QvCustomButtonSet.h"
#include "controls/TabImagePlacement.h"
#include "controls/TabLook.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class ImageTabSet : public TQvCustomButtonSet
{
public:
    ImageTabSet()
    {
        resize(500, 30);
        SetCreated();
    }
    int NewListForm(int, const TInstrumentList &, bool) override { return -1; }
    int NewInstForm(int, const TInstData &, bool) override { return -1; }
};

QPixmap solid(QColor color, QSize size = {16, 16})
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

TEST(TabImagePlacement, BesideTheCaptionInReadingOrder)
{
    const QSize image(16, 12);
    struct Case
    {
        const char *name;
        QRect tab;
        QRect content;
        TQvImagePosition position;
        TabTextFlow flow;
        QRect expectImage;
        QRect expectContent;
    };
    const Case cases[] = {
        // Along a row: at the content's start, or RightMargin (4) from the end; centred across.
        {"left",
         {100, 10, 80, 23},
         {110, 10, 70, 23},
         ipLeft,
         TabTextFlow::Horizontal,
         {110, 15, 16, 12},
         {128, 10, 52, 23}},
        {"right",
         {100, 10, 80, 23},
         {110, 10, 70, 23},
         ipRight,
         TabTextFlow::Horizontal,
         {160, 15, 16, 12},
         {110, 10, 48, 23}},
        // Never nearer than 4 pixels to the tab's start.
        {"edge",
         {100, 10, 80, 23},
         {101, 10, 79, 23},
         ipLeft,
         TabTextFlow::Horizontal,
         {104, 15, 16, 12},
         {122, 10, 58, 23}},
        // A left tab reads upwards: its start is the bottom end, the upright image 12 along it.
        {"upwards",
         {0, 50, 23, 80},
         {0, 50, 23, 70},
         ipLeft,
         TabTextFlow::Upwards,
         {3, 108, 16, 12},
         {0, 50, 23, 56}},
        // A right tab reads downwards; ipRight stands at the lower end.
        {"downwards",
         {0, 50, 23, 80},
         {0, 60, 23, 70},
         ipRight,
         TabTextFlow::Downwards,
         {4, 114, 16, 12},
         {0, 60, 23, 52}},
    };
    for (const Case &c : cases) {
        QRect content = c.content;
        EXPECT_EQ(TabImageBeside(c.tab, content, image, c.position, 4, c.flow), c.expectImage) << c.name;
        EXPECT_EQ(content, c.expectContent) << c.name;
    }
    QRect content(110, 10, 70, 23);
    EXPECT_TRUE(
        TabImageBeside({100, 10, 80, 23}, content, image, ipTop, 4, TabTextFlow::Horizontal).isNull());
    EXPECT_EQ(content, QRect(110, 10, 70, 23));
}

TEST(TabImagePlacement, OverAndUnderTheCaptionKeptOffTheEdges)
{
    const QRect tab(0, 0, 60, 60);
    const QRect text(10, 30, 40, 14);
    EXPECT_EQ(TabImageByText(tab, text, {16, 16}, ipTop, TabTextFlow::Horizontal), QRect(22, 12, 16, 16));
    EXPECT_EQ(TabImageByText(tab, text, {16, 16}, ipBottom, TabTextFlow::Horizontal), QRect(22, 40, 16, 16));
    // A caption near the top edge: the image stays 4 pixels inside.
    EXPECT_EQ(TabImageByText(tab, {10, 6, 40, 14}, {16, 16}, ipTop, TabTextFlow::Horizontal).top(), 4);
    // A caption reading upwards has its top on the left.
    EXPECT_EQ(TabImageByText(tab, {30, 10, 14, 40}, {16, 16}, ipTop, TabTextFlow::Upwards),
              QRect(12, 22, 16, 16));
    EXPECT_EQ(TabImageByText(tab, {30, 10, 14, 40}, {16, 16}, ipTop, TabTextFlow::Downwards),
              QRect(40, 22, 16, 16));
    EXPECT_TRUE(TabImageByText(tab, text, {16, 16}, ipLeft, TabTextFlow::Horizontal).isNull());
}

TEST(TabImageSource, PictureThenTheListThatApplies)
{
    TImageList images({16, 16});
    images.Add(solid(Qt::red, {32, 32}));
    TImageList disabled({16, 16});
    disabled.Add(solid(Qt::blue));
    EXPECT_EQ(images.Image(0).size(), QSize(16, 16));
    EXPECT_TRUE(images.Image(1).isNull());

    TabImageSource source;
    source.imageIndex = 0;
    source.images = &images;
    EXPECT_EQ(source.Image().toImage().pixelColor(5, 5), QColor(Qt::red));
    source.enabled = false;
    // No disabled list: the enabled image in grey; the workbook keeps it as it is.
    const QColor greyed = source.Image().toImage().pixelColor(5, 5);
    EXPECT_EQ(greyed.red(), greyed.blue());
    source.greyWithoutDisabled = false;
    EXPECT_EQ(source.Image().toImage().pixelColor(5, 5), QColor(Qt::red));
    source.disabledImages = &disabled;
    EXPECT_EQ(source.Image().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // The tab's own picture wins; the disabled one only for a disabled tab.
    source.picture = solid(Qt::green, {10, 10});
    source.disabledPicture = solid(Qt::yellow, {10, 10});
    EXPECT_EQ(source.Image().toImage().pixelColor(5, 5), QColor(Qt::yellow));
    source.enabled = true;
    EXPECT_EQ(source.Image().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(source.ImageSize(), QSize(10, 10));

    TabImageSource none;
    none.images = &images;
    EXPECT_TRUE(none.ImageSize().isEmpty());
    // An index past the list keeps the list's room but shows nothing.
    none.imageIndex = 5;
    EXPECT_EQ(none.ImageSize(), QSize(16, 16));
    EXPECT_TRUE(none.Image().isNull());
}

TEST(TabOutlines, GlowLinesTurnWithTheRow)
{
    const QRect tab(10, 20, 60, 22);
    const auto part = [](const TabOutline &o, TabOutlineLine::Part p) {
        QList<QRect> found;
        for (const TabOutlineLine &line : o.lines)
            if (line.part == p)
                found.append(line.Pixels());
        return found;
    };
    // Bottom: highlight 4 up from the bottom, edge 2 up, sides 1 in; 12 corner pixels.
    const TabOutline bottom = GlowTabOutline(tab, tpBottom);
    EXPECT_EQ(part(bottom, TabOutlineLine::Highlight), QList<QRect>{QRect(13, 38, 54, 1)});
    EXPECT_EQ(part(bottom, TabOutlineLine::Edge), QList<QRect>{QRect(13, 40, 54, 1)});
    EXPECT_EQ(part(bottom, TabOutlineLine::Side), (QList<QRect>{QRect(11, 26, 1, 14), QRect(68, 26, 1, 14)}));
    EXPECT_EQ(bottom.corners.size(), 12);
    const TabOutline top = GlowTabOutline(tab, tpTop);
    EXPECT_EQ(part(top, TabOutlineLine::Highlight), QList<QRect>{QRect(13, 23, 54, 1)});
    EXPECT_EQ(top.corners.size(), 6);

    // Side tabs: the lines run down the tab near its outer edge.
    const QRect side(5, 30, 22, 60);
    const TabOutline right = GlowTabOutline(side, tpRight);
    EXPECT_EQ(part(right, TabOutlineLine::Highlight), QList<QRect>{QRect(23, 33, 1, 54)});
    EXPECT_EQ(part(right, TabOutlineLine::Edge), QList<QRect>{QRect(25, 33, 1, 54)});
    EXPECT_EQ(part(right, TabOutlineLine::Side), (QList<QRect>{QRect(11, 31, 14, 1), QRect(11, 88, 14, 1)}));
    EXPECT_EQ(right.corners.size(), 12);
    const TabOutline left = GlowTabOutline(side, tpLeft);
    EXPECT_EQ(part(left, TabOutlineLine::Highlight), QList<QRect>{QRect(8, 33, 1, 54)});
    EXPECT_EQ(part(left, TabOutlineLine::Edge), QList<QRect>{QRect(6, 33, 1, 54)});
    ASSERT_EQ(left.corners.size(), 6);
    // Only the outer corners show the strip: the top-left one takes its colour from (5, 30).
    for (const TabCornerPixel &corner : left.corners)
        EXPECT_LE(corner.at.x(), 6);
    EXPECT_EQ(left.corners.first().source, QPoint(5, 30));
}

TEST(TabOutlines, PlainWorkBookTabsTurnWithTheRow)
{
    const QRect tab(10, 20, 60, 23);
    const TabOutline bottom = PlainTabOutline(tab, tpBottom);
    ASSERT_EQ(bottom.lines.size(), 4);
    EXPECT_EQ(bottom.lines[0].Pixels(), QRect(11, 39, 58, 1)); // highlight 3 in from the outer edge
    EXPECT_EQ(bottom.lines[1].Pixels(), QRect(11, 42, 58, 1)); // the outer edge
    EXPECT_EQ(bottom.lines[2].Pixels(), QRect(11, 20, 1, 22));
    EXPECT_EQ(bottom.corners[0].at, QPoint(10, 42));
    EXPECT_EQ(bottom.corners[0].source, QPoint(9, 41));

    const QRect side(0, 10, 23, 60);
    const TabOutline left = PlainTabOutline(side, tpLeft);
    EXPECT_EQ(left.lines[0].Pixels(), QRect(3, 11, 1, 58));
    EXPECT_EQ(left.lines[1].Pixels(), QRect(0, 11, 1, 58));
    EXPECT_EQ(left.lines[2].Pixels(), QRect(1, 11, 22, 1));
    EXPECT_EQ(left.corners[0].at, QPoint(0, 10));
    EXPECT_EQ(left.corners[0].source, QPoint(1, 9));
    const TabOutline right = PlainTabOutline(side, tpRight);
    EXPECT_EQ(right.lines[1].Pixels(), QRect(22, 11, 1, 58));
    EXPECT_EQ(right.corners[1].at, QPoint(22, 69));
    EXPECT_EQ(right.corners[1].source, QPoint(21, 70));
}

// The list image and the side glow lines as the tab set paints them.
TEST(TabSetPaint, ListImagesAndSideGlowLines)
{
    ImageTabSet set;
    set.resize(30, 300);
    set.SetTabPosition(tpLeft);
    set.SetRotateTabLeftRight(false);
    TImageList images({16, 24});
    images.Add(solid(QColor(0, 200, 0), {16, 24}));
    set.SetImages(&images);
    auto *plain = set.AddTab();
    plain->SetCaption(QStringLiteral("Ablak"));
    auto *withImage = set.AddTab();
    withImage->SetCaption(QStringLiteral("Ablak"));
    withImage->SetImageIndex(0);
    set.SetActiveTabIndex(0);
    // The image adds its height to an unturned side tab.
    EXPECT_GT(set.GetTabRect(1).height(), set.GetTabRect(0).height());

    QImage canvas(set.size(), QImage::Format_ARGB32_Premultiplied);
    set.PaintTabs(canvas, set.rect());
    const QRect tab = set.GetTabRect(1);
    int green = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
        for (int x = tab.left(); x <= tab.right(); ++x)
            green += canvas.pixelColor(x, y) == QColor(0, 200, 0) ? 1 : 0;
    EXPECT_EQ(green, 16 * 24);

    // The active left tab's edge line runs down at x = left + 1 in the selected colour mixed with its
    // border.
    const QRect active = set.GetTabRect(0);
    const TabLook look = set.TabLookOf(0);
    EXPECT_EQ(canvas.pixelColor(active.left() + 1, active.center().y()),
              ToQColor(MixColors(look.face.color, look.face.border, 80)));
    set.SetImages(nullptr);
    EXPECT_EQ(set.GetTabRect(1).height(), set.GetTabRect(0).height());
}
