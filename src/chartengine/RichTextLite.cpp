/*
 * Splits a small markup language into runs of text that share weight and colour, and also reduces
 * it to plain text. Parse scans once, gathering characters until a tag or line break makes flush
 * close the run under the state in force so far. Entities are decoded only after the tags are
 * gone, so an escaped "<" can't open one.
 */
#include "chartengine/RichTextLite.h"

#include "chartengine/ChartColor.h"

namespace {

// The ampersand comes last, so "&amp;lt;" becomes the text "&lt;" and is not decoded a second time
// to "<".
QString decodeEntities(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Reads the number after "color", with or without quotes: font color="255" size=3 yields 255. A
// missing, negative or non-decimal value gives an invalid colour.
QColor fontColor(const QString &tag)
{
    const int at = tag.indexOf(QLatin1String("color"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QColor();
    QString value = tag.mid(at + 5).trimmed();
    if (value.startsWith(QLatin1Char('=')))
        value = value.mid(1).trimmed();
    value.remove(QLatin1Char('"'));
    value.remove(QLatin1Char('\''));
    value = value.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < 0)
        return QColor();
    return ChartColor::fromBgr(quint32(n & 0xFFFFFFFF));
}

} // namespace

QString RichTextLite::stripTags(const QString &html)
{
    QString out;
    out.reserve(html.size());
    bool inTag = false;
    for (QChar c : html) {
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('>') && inTag) {
            inTag = false;
        } else if (!inTag) {
            out += c;
        }
    }
    // An unclosed "<" keeps its text.
    if (inTag)
        out += html.mid(html.lastIndexOf(QLatin1Char('<')));
    return out;
}

QString RichTextLite::plainText(const QString &html)
{
    return decodeEntities(stripTags(html));
}

std::vector<RichTextLite::Run> RichTextLite::parse(const QString &html)
{
    std::vector<Run> runs;
    // A depth rather than a flag, so text stays bold until the outermost of nested tags closes.
    int boldDepth = 0;
    std::vector<QColor> colors;
    bool breakPending = false;
    QString text;
    // Must run before a tag changes the state, since it stamps the current weight and colour on
    // the text before the tag. A pending break is emitted even without text: "a\n\nb" gives "a",
    // an empty run and "b", the last two starting new lines.
    auto flush = [&] {
        if (text.isEmpty() && !breakPending)
            return;
        Run r;
        r.text = decodeEntities(text);
        r.bold = boldDepth > 0;
        r.color = colors.empty() ? QColor() : colors.back();
        r.lineBreak = breakPending;
        runs.push_back(r);
        text.clear();
        breakPending = false;
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A carriage return and line feed together make one break.
            if (c == QLatin1Char('\r') && i + 1 < html.size() && html.at(i + 1) == QLatin1Char('\n'))
                ++i;
            flush();
            breakPending = true;
            continue;
        }
        // A "<" that no ">" follows is ordinary text.
        const qsizetype close = c == QLatin1Char('<') ? html.indexOf(QLatin1Char('>'), i) : -1;
        if (close < 0) {
            text += c;
            continue;
        }
        const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
        i = close;
        flush();
        if (tag == QLatin1String("b") || tag == QLatin1String("strong"))
            ++boldDepth;
        else if ((tag == QLatin1String("/b") || tag == QLatin1String("/strong")) && boldDepth > 0)
            --boldDepth;
        else if (tag.startsWith(QLatin1String("font")))
            colors.push_back(fontColor(tag).isValid() ? fontColor(tag)
                                                      : (colors.empty() ? QColor() : colors.back()));
        else if (tag == QLatin1String("/font") && !colors.empty())
            colors.pop_back();
        else if (tag.startsWith(QLatin1String("br")))
            breakPending = true;
    }
    flush();
    return runs;
}
