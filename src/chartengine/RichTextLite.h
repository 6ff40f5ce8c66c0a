#pragma once

#include <QColor>
#include <QString>
#include <vector>

// The small HTML subset of annotations: <b>...</b>, <font color=N>...</font> with N a decimal
// 0x00BBGGRR colour, <br>, and carriage returns or line feeds as line breaks. Other tags are
// dropped; &lt; &gt; &amp; &quot; are decoded. RichTextLayout draws the runs.
class RichTextLite
{
public:
    struct Run
    {
        QString text;
        bool bold = false;
        QColor color;           // invalid: the default colour
        bool lineBreak = false; // this run starts a new line
    };

    static std::vector<Run> parse(const QString &html);
    // Every stretch from "<" to the next ">" removed; a ">" with no "<" before it stays.
    static QString stripTags(const QString &html);
    // The text as read: tags removed, entities decoded.
    static QString plainText(const QString &html);
};
