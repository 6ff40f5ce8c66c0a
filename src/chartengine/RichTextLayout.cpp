/*
 * Turns parsed runs into positioned glyphs once, so that drawing only sets a pen and places them.
 * The constructor walks the runs with a pen position, taking each piece from the earlier layout or
 * from shape(), then gives it its own place and colour. Draw adds the caller's corner to those
 * places.
 */
#include "chartengine/RichTextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

RichTextLayout::RichTextLayout(const std::vector<RichTextLite::Run> &runs, const QFont &font,
                               const QPaintDevice *device, const RichTextLayout *before)
{
    QFont bold = font;
    bold.setBold(true);
    // Points into the pieces of before, which must therefore live until the constructor ends.
    QHash<std::pair<QString, bool>, const Piece *> shaped;
    if (before) {
        for (const Piece &p : before->m_pieces)
            shaped.insert({p.text, p.bold}, &p);
    }
    // The regular font sets the step for every line, bold ones included.
    const double lineHeight = QFontMetricsF(font, device).height();
    double x = 0, y = 0;
    for (const RichTextLite::Run &r : runs) {
        // The break counts before empty text is skipped, so an empty run still moves down and
        // blank lines keep their height.
        if (r.lineBreak) {
            x = 0;
            y += lineHeight;
        }
        if (r.text.isEmpty())
            continue;
        const Piece *kept = shaped.value({r.text, r.bold});
        m_pieces.push_back(kept ? *kept : shape(r.text, r.bold ? bold : font, device));
        Piece &p = m_pieces.back();
        // Shape() leaves the weight unset, and the next layout looks pieces up by it. Place and
        // colour are overwritten because a kept piece carries its old ones.
        p.bold = r.bold;
        p.at = QPointF(x, y);
        p.color = r.color;
        x += p.advance;
    }
}

RichTextLayout::Piece RichTextLayout::shape(const QString &text, const QFont &font,
                                            const QPaintDevice *device)
{
    // One line as wide as its text: its glyphs stand where QPainter::drawText puts them, the baseline at the
    // line's ascent.
    QTextLayout layout(text, font, device);
    // The glyphs are read from the shaping the line was laid out with.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Piece p;
    p.text = text;
    p.glyphs = layout.glyphRuns();
    p.advance = line.horizontalAdvance();
    return p;
}

void RichTextLayout::draw(QPainter &painter, const QPointF &topLeft, const QColor &defaultColor) const
{
    for (const Piece &p : m_pieces) {
        painter.setPen(p.color.isValid() ? p.color : defaultColor);
        for (const QGlyphRun &glyphs : p.glyphs)
            painter.drawGlyphRun(topLeft + p.at, glyphs);
    }
}
