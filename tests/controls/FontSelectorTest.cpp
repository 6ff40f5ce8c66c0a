/*
 * Checks the font name picker and the font size picker against a fixed set of fonts, so the
 * results don't depend on what is installed on the machine. The fixture fills the source with
 * families, their kinds and the pixel heights of the one bitmap font, and each picker gets a
 * pointer to that source. Once the two pickers are linked, choosing a family in the first refills
 * the sizes in the second.
 */
#include "controls/QvOfficeFontSelector.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

class FixedFontSource : public TFontSource
{
public:
    // A QMap gives its keys in sorted order, so Families() does too, whatever the order of
    // filling.
    QMap<QString, TQvFontTypes> kinds;
    QMap<QString, QList<int>> rasterHeights;

    QStringList Families() const override { return kinds.keys(); }
    TQvFontTypes Kind(const QString &family) const override
    {
        // A family missing from the map counts as a proportional TrueType font.
        return kinds.value(family, FontTypeBit(aftTrueType) | FontTypeBit(aftProportional));
    }
    TFontFaceInfo Face(const QString &) const override { return {}; }
    QList<int> RasterPixelHeights(const QString &family) const override
    {
        return rasterHeights.value(family);
    }
    int PixelsPerInch() const override { return 96; }
};

// Each kind joins one bit for the font technology with one for the pitch.
constexpr TQvFontTypes ttProp = FontTypeBit(aftTrueType) | FontTypeBit(aftProportional);
constexpr TQvFontTypes ttFixed = FontTypeBit(aftTrueType) | FontTypeBit(aftFixedPitch);
constexpr TQvFontTypes bmpFixed = FontTypeBit(aftBitmap) | FontTypeBit(aftFixedPitch);

struct FontFixture : ::testing::Test
{
    // The fixture owns the source and the pickers are locals of the test bodies, so the source
    // outlives them.
    FixedFontSource source;
    void SetUp() override
    {
        source.kinds = {{"@Vertical", ttProp}, {"Courier", bmpFixed}, {"DejaVu Sans", ttProp},
                        {"default", ttProp},   {"Mono", ttFixed},     {"Serif", ttProp}};
        // The heights are unsorted and 13 appears twice, so the size list has to sort and to drop
        // repeats.
        source.rasterHeights = {{"Courier", {13, 10, 16, 13, 20}}};
    }
};

} // namespace

TEST_F(FontFixture, ListsTheAllowedFontsOnly)
{
    TQvOfficeFontSelector picker(nullptr, &source);
    picker.FillFontList();
    // "@Vertical" and "default" are in the source but are left out of the list.
    EXPECT_EQ(picker.Items(), QStringList({"Courier", "DejaVu Sans", "Mono", "Serif"}));
    // The TrueType bit alone allows no pitch, so nothing passes: a family needs both its
    // technology and its pitch among the allowed bits.
    picker.AllowedFontTypes = FontTypeBit(aftTrueType);
    picker.FillFontList();
    EXPECT_TRUE(picker.Items().isEmpty());
    picker.AllowedFontTypes = ttProp;
    picker.FillFontList();
    EXPECT_EQ(picker.Items(), QStringList({"DejaVu Sans", "Serif"}));
}

TEST_F(FontFixture, AFontThatIsNotInstalledStaysChoosable)
{
    TQvOfficeFontSelector picker(nullptr, &source);
    QStringList names;
    QObject::connect(&picker, &TQvOfficeFontSelector::OnSelectFontName,
                     [&](const QString &n) { names << n; });
    picker.SetSelectedFontName(QStringLiteral("Arial"));
    EXPECT_EQ(picker.text(), "Arial");
    EXPECT_EQ(picker.SelectedFontName(), "Arial");
    picker.ToggleDropDown(); // rebuilds the entries
    EXPECT_EQ(picker.SelectedFontName(), "Arial");
    EXPECT_EQ(picker.Rows().first(), "Arial"); // the recent row
    picker.CloseUp();

    // The name is matched without regard to case and takes the spelling of the source.
    picker.SetSelectedFontName(QStringLiteral("serif"));
    EXPECT_EQ(picker.text(), "Serif");
    picker.setText("Mono");
    picker.setFocus();
    picker.ToggleDropDown();
    // Text put straight into the field counts as the selected font once the list has been opened.
    EXPECT_EQ(picker.SelectedFontName(), "Mono");
}

TEST_F(FontFixture, SizeListsFollowTheFamily)
{
    TQvOfficeFontSizeSelector sizes(nullptr, &source);
    EXPECT_EQ(sizes.width(), 42);
    EXPECT_EQ(sizes.Items().size(), 16);
    EXPECT_EQ(sizes.Items().first(), "8");
    EXPECT_EQ(sizes.Items().last(), "72");

    // 13, 10, 16, 13, 20 pixels at 96 per inch: 9.75, 7.5, 12, 9.75, 15 points.
    sizes.SetFontName(QStringLiteral("Courier"));
    // Rounded to whole points these are 10, 8, 12, 10 and 15; sorted, with the second 10 dropped,
    // four sizes remain.
    EXPECT_EQ(sizes.Items(), QStringList({"8", "10", "12", "15"}));
    sizes.SetFontName(QString());
    // Without a family the list is empty and does not return to the 16 sizes it started with.
    EXPECT_TRUE(sizes.Items().isEmpty());

    TQvOfficeFontSelector picker(nullptr, &source);
    picker.SetFontSizeSelector(&sizes);
    picker.SetSelectedFontName(QStringLiteral("Courier"));
    EXPECT_EQ(sizes.FontName(), "Courier");
    EXPECT_EQ(sizes.Items().size(), 4);

    QList<int> reported;
    QObject::connect(&sizes, &TQvOfficeFontSizeSelector::OnSelectFontSize, [&](int s) { reported << s; });
    // The entry goes in at index 4, behind the four sizes. It is not a number, so SelectedSize
    // answers -1 for it.
    sizes.Items().append(QStringLiteral("nagy"));
    sizes.SetItemIndex(1);
    EXPECT_EQ(sizes.SelectedSize(), 10);
    sizes.SetItemIndex(4);
    EXPECT_EQ(sizes.SelectedSize(), -1);
}
