/*
 * Puts bar and indicator values together into HTML strings; nothing is kept between calls.
 * lineText and candleText share title and changeText, so both chart kinds name a bar and its
 * change alike. indicatorPiece covers a single indicator, and its closing carriage return lets the
 * caller string several pieces together.
 */
#include "charts/InfoText.h"

#include "core/PriceDisplay.h"
#include "platform/HunFormat.h"

namespace InfoText {

namespace {

QString num(double v)
{
    return HunFormat::floatToStr(v);
}

QString twoDecimals(double v)
{
    return HunFormat::formatFloat(u"0.00", v);
}

QString title(const Bar &bar)
{
    // Only the name is trimmed. Both parts are escaped before they join the tags, so an ampersand
    // or angle bracket shows as typed.
    return bar.name.trimmed().toHtmlEscaped() + QLatin1Char(' ') + bar.label.toHtmlEscaped();
}

} // namespace

QString changeText(double close, double previousClose)
{
    // Guards the division; a Bar left at its defaults ends here too.
    if (previousClose == 0)
        return QStringLiteral("---");
    // A close of 110 after 100 gives (1.1 - 1) * 100 = 10.
    return FormatChange((close / previousClose - 1) * 100) + QLatin1Char('%');
}

QString lineText(const Bar &bar, int seriesColor)
{
    // The colour goes in as a plain decimal number: 0x0000FF is written as 255.
    return QStringLiteral("<font color=") + QString::number(seriesColor) + QLatin1Char('>') + title(bar) +
           QStringLiteral("; ") + QStringLiteral(" Záró: ") + num(bar.close) + QStringLiteral("; Vált: ") +
           changeText(bar.close, bar.previousClose) + QStringLiteral("    </font>");
}

QString candleText(const Bar &bar)
{
    return QStringLiteral("<b><font color=0>") + title(bar) + QStringLiteral(" </font></b>") +
           QStringLiteral("<font color=0>") + QStringLiteral("Nyitó: ") + num(bar.open) +
           QStringLiteral("; ") + QStringLiteral("Max: ") + num(bar.high) + QStringLiteral("; ") +
           QStringLiteral("Min: ") + num(bar.low) + QStringLiteral("; ") + QStringLiteral("Záró: ") +
           num(bar.close) + QStringLiteral("; Vált: ") + changeText(bar.close, bar.previousClose) +
           QStringLiteral("   </font>");
}

QString indicatorPiece(int color, const QString &name, std::optional<double> value, bool banded,
                       std::optional<Bands> bands)
{
    const auto shown = [](std::optional<double> v) { return v ? twoDecimals(*v) : QStringLiteral("---"); };
    const QString c = QString::number(color);
    QString piece = QStringLiteral("<font color=") + c + QStringLiteral("><b>") + name.toHtmlEscaped() +
                    QStringLiteral(":   </b>") + shown(value) + QStringLiteral("   </font>");
    // banded decides whether the labels appear, bands whether numbers or dashes follow them; bands
    // given without banded are ignored.
    if (banded) {
        const QString upper = bands ? twoDecimals(bands->upper) : QStringLiteral("---");
        const QString lower = bands ? twoDecimals(bands->lower) : QStringLiteral("---");
        piece += QStringLiteral(" <font color=") + c + QStringLiteral("><b>") +
                 QStringLiteral("Felső:  </b>") + upper + QStringLiteral("   </font>") +
                 QStringLiteral("<font color=") + c + QStringLiteral("><b>") + QStringLiteral("Alsó:  </b>") +
                 lower + QStringLiteral("     </font>");
    }
    return piece + QLatin1Char('\r');
}

} // namespace InfoText
