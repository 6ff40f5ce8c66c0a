#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writers of a chart picture into the bytes of an image file. Each takes a 32-bit picture without alpha
// (QImage::Format_RGB32; another format is converted first), writes exactly its pixels and returns false
// with a reason in error when it cannot.
namespace ImageEncoders {

// Baseline JPEG at quality 100, through libjpeg.
bool EncodeJpeg(const QImage &image, QByteArray &out, QString &error);
// PNG, 8-bit RGB.
bool EncodePng(const QImage &image, QByteArray &out, QString &error);
// PCX version 5: 8 bits in three colour planes, run-length encoded.
bool EncodePcx(const QImage &image, QByteArray &out, QString &error);
// Windows bitmap, 32 bits per pixel, bottom-up, the fourth byte 0.
bool EncodeBmp32(const QImage &image, QByteArray &out, QString &error);

} // namespace ImageEncoders
