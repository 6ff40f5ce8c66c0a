#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <array>

// Writes a picture as a GIF file through giflib: one 256-entry palette whose entries 0-9 and 246-255 are the
// twenty colours of the Windows default palette and whose entries 10-245 are the picture's own colours
// found by ColorQuantizer, the pixels mapped onto the whole palette with Stucki error diffusion, LZW
// compressed.
class GifEncoder
{
public:
    static constexpr int QuantizedColors = 236;
    static constexpr int FirstQuantized = 10;

    // The twenty Windows colours: the first ten, then the last ten of the default palette.
    static const std::array<QRgb, 20> &WindowsColors();
    // The palette for the picture.
    static QVector<QRgb> Palette(const QImage &rgb32);
    // The palette index of every pixel, row by row, dithered against the palette.
    static QByteArray Dither(const QImage &rgb32, const QVector<QRgb> &palette);

    static bool Encode(const QImage &image, QByteArray &out, QString &error);
};
