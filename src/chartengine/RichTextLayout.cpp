#include "chartengine/RichTextLayout.h"

#include <QFontMetricsF>
#include <QPainter>

RichTextLayout::RichTextLayout(const std::vector<RichTextLite::Run> &runs, const QFont &font,
                               const QPaintDevice *device)
    : m_font(font), m_bold(font)
{
    m_bold.setBold(true);
    const QFontMetricsF plainFm(m_font, device);
    const QFontMetricsF boldFm(m_bold, device);
    double x = 0, y = 0;
    for (const RichTextLite::Run &r : runs) {
        if (r.lineBreak) {
            x = 0;
            y += plainFm.height();
        }
        if (r.text.isEmpty())
            continue;
        QStaticText text(r.text);
        text.setTextFormat(Qt::PlainText);
        m_pieces.push_back({std::move(text), QPointF(x, y), r.bold, r.color});
        x += (r.bold ? boldFm : plainFm).horizontalAdvance(r.text);
    }
}

void RichTextLayout::draw(QPainter &painter, const QPointF &topLeft, const QColor &defaultColor) const
{
    for (const Piece &p : m_pieces) {
        painter.setFont(p.bold ? m_bold : m_font);
        painter.setPen(p.color.isValid() ? p.color : defaultColor);
        painter.drawStaticText(topLeft + p.at, p.text);
    }
}
