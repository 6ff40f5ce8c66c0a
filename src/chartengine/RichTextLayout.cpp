#include "chartengine/RichTextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

RichTextLayout::RichTextLayout(const std::vector<RichTextLite::Run> &runs, const QFont &font,
                               const QPaintDevice *device)
{
    QFont bold = font;
    bold.setBold(true);
    const double lineHeight = QFontMetricsF(font, device).height();
    double x = 0, y = 0;
    for (const RichTextLite::Run &r : runs) {
        if (r.lineBreak) {
            x = 0;
            y += lineHeight;
        }
        if (r.text.isEmpty())
            continue;
        // One line as wide as its text: its glyphs stand where QPainter::drawText puts them, the baseline at
        // the line's ascent.
        QTextLayout layout(r.text, r.bold ? bold : font, device);
        // The glyphs are read from the shaping the line was laid out with.
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        m_pieces.push_back({layout.glyphRuns(), QPointF(x, y), r.color});
        x += line.horizontalAdvance();
    }
}

void RichTextLayout::draw(QPainter &painter, const QPointF &topLeft, const QColor &defaultColor) const
{
    for (const Piece &p : m_pieces) {
        painter.setPen(p.color.isValid() ? p.color : defaultColor);
        for (const QGlyphRun &glyphs : p.glyphs)
            painter.drawGlyphRun(topLeft + p.at, glyphs);
    }
}
