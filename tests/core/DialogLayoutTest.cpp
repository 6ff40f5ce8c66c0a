/*
 * Checks the pure geometry of a message dialog, without creating a window. Each case pairs the
 * inputs, such as the character size, the text size and the screen size, with the expected client
 * area, form position and rectangles. One parameterised test runs Compute on each case and
 * compares the parts.
 */
#include "core/DialogLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase
{
    const char *name;
    DialogLayout::Input input;
    QSize client;
    // The wider of text and button row decides the width. In the first case three buttons of 88
    // with gaps of 7 take 278, and two margins of 14 make 306; the icon and text with their
    // margins need only 278.
    QPoint formPos;
    // Centred by halving screen and client separately: 960 - 153 = 807 and 540 - 45 = 495 in the
    // first case.
    QRect image;
    // An empty rectangle stands for a dialog without an icon.
    QRect message;
    // The row is centred in the client area. In the last case two buttons and a gap take 183 of
    // 528, and half of the remaining 345 is cut to 172.
    QRect firstButton;
    QRect lastButton;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class DialogLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(DialogLayoutTest, PlacesEveryPart)
{
    const LayoutCase &c = GetParam();
    const DialogLayout layout = DialogLayout::Compute(c.input);
    EXPECT_EQ(layout.client, c.client);
    EXPECT_EQ(layout.formPos, c.formPos);
    EXPECT_EQ(layout.image, c.image);
    // Right-to-left layout mirrors just the message: 306 - 64 - 200 = 42, while the icon stays at
    // 14.
    EXPECT_EQ(layout.message, c.message);
    // Without buttons there is no rectangle to ask for. The height still keeps room for the row:
    // 16 + 32 + 20 + 28 + 16 = 112.
    if (c.input.buttonCount > 0) {
        EXPECT_EQ(layout.Button(0), c.firstButton);
        EXPECT_EQ(layout.Button(c.input.buttonCount - 1), c.lastButton);
    }
}

// cx 7 / cy 10 put several MulDiv results exactly on a half: 17.5, 87.5, 12.5 and 17.5 all
// round away from zero (a half-to-even rounding would give 18, 88, 12 and 18).
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogLayoutTest,
    ::testing::Values(LayoutCase{"IconThreeButtonsHalves",
                                 {7, 10, QSize(200, 40), true, 3, 0, QSize(1920, 1080), false},
                                 QSize(306, 91),
                                 QPoint(807, 495),
                                 QRect(14, 10, 32, 32),
                                 QRect(64, 10, 200, 40),
                                 QRect(14, 63, 88, 18),
                                 QRect(204, 63, 88, 18)},
                      LayoutCase{"NoIconWideCaption",
                                 {6, 13, QSize(100, 13), false, 1, 120, QSize(800, 600), false},
                                 QSize(144, 78),
                                 QPoint(328, 261),
                                 QRect(),
                                 QRect(12, 13, 100, 13),
                                 QRect(12, 42, 120, 23),
                                 QRect(12, 42, 120, 23)},
                      LayoutCase{"RightToLeftMirrorsMessage",
                                 {7, 10, QSize(200, 40), true, 3, 0, QSize(1920, 1080), true},
                                 QSize(306, 91),
                                 QPoint(807, 495),
                                 QRect(14, 10, 32, 32),
                                 QRect(42, 10, 200, 40),
                                 QRect(14, 63, 88, 18),
                                 QRect(204, 63, 88, 18)},
                      LayoutCase{"NoButtonsTextUnderIconHeight",
                                 {8, 16, QSize(300, 16), true, 0, 0, QSize(1280, 1024), false},
                                 QSize(384, 112),
                                 QPoint(448, 456),
                                 QRect(16, 16, 32, 32),
                                 QRect(68, 16, 300, 16),
                                 QRect(),
                                 QRect()},
                      LayoutCase{"TextWiderThanButtons",
                                 {7, 10, QSize(500, 20), false, 2, 0, QSize(1024, 768), false},
                                 QSize(528, 71),
                                 QPoint(248, 349),
                                 QRect(),
                                 QRect(14, 10, 500, 20),
                                 QRect(172, 43, 88, 18),
                                 QRect(267, 43, 88, 18)}),
    [](const ::testing::TestParamInfo<LayoutCase> &param) { return std::string(param.param.name); });

} // namespace
