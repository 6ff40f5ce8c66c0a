#include "core/LineSpacedLabel.h"

#include "platform/WindowsFont.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

// Room along a line for text that breaks only at its line feeds.
constexpr qreal kUnbounded = 1e6;

// Lays the text out in lines of the given width one line spacing apart, also broken between words when
// wrap is set (a word longer than the line runs past it); gives the widest line's width.
qreal layOut(QTextLayout &layout, const QFont &font, qreal width, bool wrap, Qt::Alignment alignment,
             Qt::LayoutDirection direction)
{
    layout.setFont(font);
    QTextOption option(alignment);
    option.setTextDirection(direction);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const int spacing = WindowsFont::lineSpacing(font);
    const QFontMetrics metrics(font);
    qreal widest = 0;
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The room the spacing adds goes above the text, where the face's taller win ascent puts it.
        line.setPosition(QPointF(0, row * spacing + spacing - metrics.height()));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

QString lineText(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

LineSpacedLabel::LineSpacedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QSize LineSpacedLabel::TextSize(const QString &text, const QFont &font, int wrapWidth)
{
    QTextLayout layout(lineText(text));
    const bool wrap = wrapWidth > 0;
    const qreal widest =
        layOut(layout, font, wrap ? wrapWidth : kUnbounded, wrap, Qt::AlignLeft, Qt::LeftToRight);
    return {int(std::ceil(widest)), layout.lineCount() * WindowsFont::lineSpacing(font)};
}

QSize LineSpacedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return TextSize(text(), font(), 0).grownBy(margins);
}

QSize LineSpacedLabel::minimumSizeHint() const
{
    return sizeHint();
}

bool LineSpacedLabel::hasHeightForWidth() const
{
    return wordWrap();
}

int LineSpacedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int room = std::max(1, width - margins.left() - margins.right());
    return TextSize(text(), font(), room).height() + margins.top() + margins.bottom();
}

void LineSpacedLabel::paintEvent(QPaintEvent *)
{
    const QRect room = contentsRect();
    QTextLayout layout(lineText(text()));
    layOut(layout, font(), room.width(), wordWrap(), alignment() & Qt::AlignHorizontal_Mask,
           layoutDirection());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, room.topLeft());
}
