#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// Finds at most a given number of colours that stand for a picture. A picture with no more distinct
// colours than that gets exactly its own colours; otherwise median cut over a 15-bit histogram whose
// boxes take the mean of their pixels at 8 bits per channel. Pure arithmetic on an RGB32 picture.
class ColorQuantizer
{
public:
    static QList<QRgb> Quantize(const QImage &rgb32, int maxColors);
};
