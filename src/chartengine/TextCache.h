#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <vector>

class QPaintDevice;

// Texts measured and laid out per font and resolution: a chart measures and draws the same axis labels, title
// and readouts on every frame, and shaping them again cost as much as drawing them. Widths and line heights
// are those QFontMetricsF gives; a laid-out text draws as QPainter::drawText would from its top left corner.
// Bounded: a face that holds too many texts starts over.
class TextCache
{
public:
    double width(const QFont &font, const QPaintDevice *device, const QString &text);
    double lineHeight(const QFont &font, const QPaintDevice *device);
    // Valid until the next call.
    const QStaticText &laidOut(const QFont &font, const QPaintDevice *device, const QString &text);

private:
    struct Face
    {
        QFont font;
        int dpi = 0;
        double lineHeight = -1;
        QHash<QString, double> widths;
        QHash<QString, QStaticText> texts;
    };
    Face &face(const QFont &font, const QPaintDevice *device);

    static constexpr int MaxFaces = 16;
    static constexpr qsizetype MaxTexts = 4096;

    std::vector<Face> m_faces;
};
