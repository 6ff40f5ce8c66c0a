/*
 * Compares the rich text shown for candles, lines and indicators with exact strings, including
 * spaces and closing tags. The candle test runs once per listed case, while the line and indicator
 * tests call their functions directly. Numbers use a decimal comma, and a value that cannot be
 * given appears as "---".
 */
#include "charts/InfoText.h"

#include <gtest/gtest.h>

namespace {

using InfoText::Bar;

struct CandleCase
{
    // The change is relative to the previous close: from 10 to 9.5 is -0.5 / 10, or -5,00%. A
    // previous close of 0 allows no division and gives "---".
    double previousClose, close;
    const char *change;
};

class CandleInfoText : public testing::TestWithParam<CandleCase>
{
};

TEST_P(CandleInfoText, ShowsTheBarAndItsChange)
{
    // The spaces around the name must be gone from the result.
    Bar bar{QStringLiteral(" OTP "), QStringLiteral("2011.01.03"), 10, 12.5, 9,
            GetParam().close,        GetParam().previousClose};
    const QString close = QString::number(GetParam().close).replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(
        InfoText::candleText(bar),
        QStringLiteral(
            "<b><font color=0>OTP 2011.01.03 </font></b><font color=0>Nyitó: 10; Max: 12,5; Min: 9; Záró: ") +
            close + QStringLiteral("; Vált: ") + QString::fromUtf8(GetParam().change) +
            QStringLiteral("   </font>"));
}

INSTANTIATE_TEST_SUITE_P(Bars, CandleInfoText,
                         testing::Values(CandleCase{10, 11, "+10,00%"}, // rising
                                         CandleCase{10, 9.5, "-5,00%"}, // falling
                                         CandleCase{10, 10, "0,00%"},   // unchanged
                                         CandleCase{0, 10, "---"}));    // no previous close

TEST(InfoText, LineTextInTheSeriesColourWithTheNameEscaped)
{
    // Unescaped, the & and angle brackets would be read as markup. The change is 0.5 / 20, or
    // +2,50%.
    Bar bar{QStringLiteral("A&B <Nyrt> "), QStringLiteral("2011.01.03"), 0, 0, 0, 20.5, 20};
    EXPECT_EQ(InfoText::lineText(bar, 255),
              QStringLiteral(
                  "<font color=255>A&amp;B &lt;Nyrt&gt; 2011.01.03;  Záró: 20,5; Vált: +2,50%    </font>"));
}

TEST(InfoText, IndicatorPieces)
{
    // Indicator values are rounded to two decimals, so 12.346 becomes 12,35.
    EXPECT_EQ(InfoText::indicatorPiece(32768, QStringLiteral("MA(21)"), 12.346, false, std::nullopt),
              QStringLiteral("<font color=32768><b>MA(21):   </b>12,35   </font>\r"));
    EXPECT_EQ(InfoText::indicatorPiece(1, QStringLiteral("MA"), std::nullopt, false, std::nullopt),
              QStringLiteral("<font color=1><b>MA:   </b>---   </font>\r"));
    EXPECT_EQ(InfoText::indicatorPiece(1, QStringLiteral("Boll"), 2, true, InfoText::Bands{3, 1}),
              QStringLiteral(
                  "<font color=1><b>Boll:   </b>2,00   </font> <font color=1><b>Felső:  </b>3,00   </font>"
                  "<font color=1><b>Alsó:  </b>1,00     </font>\r"));
    // With the flag set but no bands given, the band labels stay and show "---".
    EXPECT_TRUE(InfoText::indicatorPiece(1, QStringLiteral("Boll"), std::nullopt, true, std::nullopt)
                    .contains(QStringLiteral("Felső:  </b>---")));
}

} // namespace
