/*
 * Composes a chart's title text and trims it to a measured width. The cursor part is plain text
 * within the title, with no stored position; trimming and stripping find it again by searching for
 * the literals that cursorText writes. Those literals must therefore stay the same in cursorText
 * and cursorStart.
 */
#include "charts/ChartTitleText.h"

#include "platform/HunFormat.h"

#include <array>

namespace {

const QString CursorGap = QStringLiteral("               ");

} // namespace

QString ChartTitleText::periodText(int period)
{
    // Indexed by the period code: 1 gives "1", 5 gives "30" and 7 gives " NAPI", whose leading
    // space separates it from the name in the caption.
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
        text = CursorGap + QStringLiteral("X: ") + *cursor.xLabel;
    return text + QStringLiteral(";  Y: ") + HunFormat::formatFloat(format, cursor.y);
}

namespace {

// Where the cursor part of a title starts; the title's length without one.
qsizetype cursorStart(const QString &title)
{
    const qsizetype x = title.indexOf(CursorGap + QStringLiteral("X: "));
    if (x >= 0)
        return x;
    // Without an X label the cursor part begins at this semicolon; the last match is taken because
    // the cursor part ends the title.
    const qsizetype y = title.lastIndexOf(QStringLiteral(";  Y: "));
    return y >= 0 ? y : title.size();
}

} // namespace

QString ChartTitleText::withoutCursor(const QString &title)
{
    return title.left(cursorStart(title));
}

QString ChartTitleText::fit(const QString &title, double available,
                            const std::function<double(const QString &)> &width)
{
    if (width(title) <= available)
        return title;
    const qsizetype split = cursorStart(title);
    QString cursor = title.mid(split).trimmed();
    if (cursor.startsWith(u';'))
        cursor = cursor.mid(1).trimmed();
    const QString gap = cursor.isEmpty() ? QString() : QStringLiteral("   ");
    if (!cursor.isEmpty() && width(cursor) > available)
        return {};
    // The gap is charged here too, so an accepted name leaves space for it and the cursor part.
    const double room = available - width(cursor + gap);
    // Fewer than this many characters of the name say nothing: the cursor part stands alone.
    constexpr qsizetype ShortestKept = 4;
    const QString base = title.left(split);
    // Drops one character per round: a 10-character base is tried with 9 down to 4 characters plus
    // the ellipsis, while a base of 4 or fewer skips the loop.
    for (qsizetype n = base.size() - 1; n >= ShortestKept; --n) {
        const QString shortened = base.left(n).trimmed() + QStringLiteral("…");
        if (width(shortened) <= room)
            return cursor.isEmpty() ? shortened : shortened + gap + cursor;
    }
    return cursor;
}
