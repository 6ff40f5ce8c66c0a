#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <vector>

class QPaintDevice;

// Widths of texts as QFontMetricsF::horizontalAdvance gives them, kept per font and resolution: a chart
// measures the same axis labels, title and readouts on every frame, and shaping them again cost as much as
// drawing them. Bounded: a face that holds too many texts starts over.
class TextWidthCache
{
public:
    double width(const QFont &font, const QPaintDevice *device, const QString &text);

private:
    struct Face
    {
        QFont font;
        int dpi = 0;
        QHash<QString, double> widths;
    };
    static constexpr int MaxFaces = 16;
    static constexpr qsizetype MaxTexts = 4096;

    std::vector<Face> m_faces;
};
