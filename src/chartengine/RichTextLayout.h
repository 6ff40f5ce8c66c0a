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
    // Line by line from (0, 0), each line one font height apart. The runs of before, laid out for the same
    // font and resolution, are taken over where their text and weight recur: a text box whose values change
    // keeps the shaping of its captions.
    RichTextLayout(const std::vector<RichTextLite::Run> &runs, const QFont &font, const QPaintDevice *device,
                   const RichTextLayout *before = nullptr);

    void draw(QPainter &painter, const QPointF &topLeft, const QColor &defaultColor) const;

private:
    struct Piece
    {
        QString text;
        bool bold = false;
        QList<QGlyphRun> glyphs;
        double advance = 0;
        QPointF at;
        QColor color; // invalid: the default colour
    };
    static Piece shape(const QString &text, const QFont &font, const QPaintDevice *device);
    std::vector<Piece> m_pieces;
};
