#pragma once

#include "chartengine/RichTextLite.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

// Runs of RichTextLite laid out once for a font and a resolution: each run is shaped once into its glyphs,
// which are drawn as often as asked, so a text box repainted on every frame with the same text costs no
// shaping, and a new text one shaping a run.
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
        QList<QGlyphRun> glyphs;
        QPointF at;
        QColor color; // invalid: the default colour
    };
    std::vector<Piece> m_pieces;
};
