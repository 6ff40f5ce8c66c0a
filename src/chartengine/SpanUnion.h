#pragma once

#include <QRect>
#include <vector>

// The pixels of many filled rectangles of one colour, as few rectangles of whole runs of columns. Merged
// series paint a tall span in each pixel column, and a rectangle a pixel wide costs the painter a call per
// row; where the spans of neighbouring columns share rows, those rows are filled once across the columns.
// The buffers stay from frame to frame.
class SpanUnion
{
public:
    // Whether rectangles of this count and this many rows in all are worth joining: short spans gain nothing.
    static bool worthJoining(qsizetype count, qint64 rows) { return count >= 16 && rows >= 8 * count; }
    // Rectangles that cover exactly the pixels of rects, none of them twice.
    const std::vector<QRect> &of(const QRect *rects, qsizetype count);

private:
    struct Span
    {
        int column, top, bottom;
    };
    // Rows top..bottom of a run that started at column from and reaches the column in hand.
    struct Piece
    {
        int top, bottom, from;
    };
    void columnsOf(const QRect *rects, qsizetype count);
    // Goes on from the open pieces into the spans [first, end) of one column.
    void step(int column, size_t first, size_t end);
    void closeAll(int lastColumn);

    std::vector<Span> m_spans;
    std::vector<Piece> m_open, m_next;
    std::vector<QRect> m_rects;
};
