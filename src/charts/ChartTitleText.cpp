#include "charts/ChartTitleText.h"

#include "platform/HunFormat.h"

#include <array>

QString ChartTitleText::periodText(int period)
{
    static const std::array<const char *, 10> texts{"",   "1",  "5",     "10",    "15",
                                                    "30", "60", " NAPI", " HETI", " HAVI"};
    if (period < 0 || period >= int(texts.size()))
        return {};
    return QString::fromLatin1(texts[size_t(period)]);
}

QString ChartTitleText::caption(const QString &name, int period)
{
    return name + periodText(period);
}

QString ChartTitleText::build(const QString &name, const QString &code, int period, const QString &firstLabel,
                              double newestDate)
{
    return name + QStringLiteral("(") + periodText(period) + QStringLiteral(")  (") + code +
           QStringLiteral(")  ") + firstLabel + QStringLiteral("-") + HunFormat::dateTimeToStr(newestDate);
}

QString ChartTitleText::cursorText(const TitleCursor &cursor)
{
    const QString format = cursor.largestY >= 10 ? QStringLiteral("0.0") : QStringLiteral("0.0000");
    QString text;
    if (cursor.xLabel)
        text = QStringLiteral("               X: ") + *cursor.xLabel;
    return text + QStringLiteral(";  Y: ") + HunFormat::formatFloat(format, cursor.y);
}
