#pragma once

#include "chartengine/RichTextLite.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QStaticText>
#include <vector>

class QPaintDevice;
class QPainter;

// Runs of RichTextLite laid out once for a font and a resolution: each run is shaped when first drawn and
// drawn again as it was, so a text box repainted on every frame with the same text costs no shaping.
class RichTextLayout
{
public:
    RichTextLayout() = default;
    // Line by line from (0, 0), each line one font height apart.
    RichTextLayout(const std::vector<RichTextLite::Run> &runs, const QFont &font, const QPaintDevice *device);

    void draw(QPainter &painter, const QPointF &topLeft, const QColor &defaultColor) const;

private:
    struct Piece
    {
        QStaticText text;
        QPointF at;
        bool bold = false;
        QColor color; // invalid: the default colour
    };
    QFont m_font, m_bold;
    std::vector<Piece> m_pieces;
};
