#include "platform/WindowsFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(WindowsFont, PointsBecomeTheirPixelSizeAtNinetySixDpi)
{
    const std::pair<int, int> cases[] = {{6, 8}, {7, 9}, {8, 11}, {9, 12}, {10, 13}, {12, 16}, {20, 27}};
    for (const auto &[points, pixels] : cases) {
        EXPECT_EQ(WindowsFont::pixelSize(points), pixels) << points;
        EXPECT_EQ(WindowsFont::font(QStringLiteral("Verdana"), points).pixelSize(), pixels) << points;
    }
    for (int points = 1; points <= 72; ++points)
        EXPECT_EQ(WindowsFont::pointsOf(WindowsFont::font(QStringLiteral("Tahoma"), points)), points);
}

// The install script's packages give every named face an installed family: the face itself or the
// stand-in chosen for it, never the desktop's choice.
TEST(WindowsFont, EveryNamedFaceIsDrawnByAnInstalledFamily)
{
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("Arial"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("Tahoma")}},
        {QStringLiteral("Verdana"), {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans Condensed")}},
    };
    for (const auto &[face, allowed] : cases) {
        const QString family = WindowsFont::family(face);
        EXPECT_TRUE(allowed.contains(family)) << face.toStdString() << " -> " << family.toStdString();
        EXPECT_EQ(QFontInfo(WindowsFont::font(face, 8)).family(), family) << face.toStdString();
        // A font that names the face itself is drawn with the same family.
        EXPECT_EQ(QFontInfo(QFont(face)).family(), family) << face.toStdString();
    }
    EXPECT_EQ(WindowsFont::family(QStringLiteral("tahoma")), WindowsFont::family(QStringLiteral("Tahoma")));
    EXPECT_EQ(WindowsFont::family(QStringLiteral("Liberation Sans")), QStringLiteral("Liberation Sans"));
}

TEST(WindowsFont, VerdanaStandInIsNarrowerThanTheDesktopFace)
{
    const QString sample = QStringLiteral("Értékpapír Árfolyam Mennyiség 10:05:00 1 234 567");
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPixelSize(11);
    EXPECT_LT(QFontMetrics(WindowsFont::font(QStringLiteral("Verdana"), 8)).horizontalAdvance(sample),
              QFontMetrics(desktop).horizontalAdvance(sample));
}

// Wine's Tahoma reports lines 10 pixels apart at 8 points, close enough for accents to touch the descenders
// above; on Windows Tahoma 8 has lines 13 pixels high, and so it has here.
TEST(WindowsFont, LinesStandTheFacesWholeHeightApart)
{
    for (const QString &face :
         {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Arial")}) {
        const QFont font = WindowsFont::font(face, 8);
        const QFontMetrics metrics(font);
        EXPECT_GE(WindowsFont::lineSpacing(font), metrics.height()) << face.toStdString();
        EXPECT_GE(WindowsFont::lineSpacing(font), metrics.lineSpacing()) << face.toStdString();
    }
    if (WindowsFont::family(QStringLiteral("Tahoma")) == QStringLiteral("Tahoma")) {
        EXPECT_EQ(WindowsFont::lineSpacing(WindowsFont::defaultFont()), 13);
    }
}

} // namespace
