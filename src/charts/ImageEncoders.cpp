/*
 * Encodes a picture as JPEG, PNG, PCX or 32-bit BMP into a byte array. Each public function first
 * brings the picture to RGB32 and rejects a null result, so the pixel loops can rely on four bytes
 * per pixel. JPEG goes through libjpeg and PNG through Qt's writer, while the PCX and BMP headers
 * and pixels are written here byte by byte. Failure is reported as false with a text in error.
 */
#include "charts/ImageEncoders.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace ImageEncoders {

namespace {

const QString OutOfMemory = QStringLiteral("Nincs elég memória a képhez.");

// The picture as RGB32, converted only when it is not that already.
QImage rgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool checkSource(const QImage &source, QString &error)
{
    // A null image is either what the caller passed or the result of a conversion that could not
    // allocate.
    if (!source.isNull())
        return true;
    error = OutOfMemory;
    return false;
}

template <typename T> void putLE(char *at, T value)
{
    qToLittleEndian(value, at);
}

struct JpegErrors
{
    // Must stay the first member: libjpeg hands back a pointer to it, which jpegErrorExit casts to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    info->err->format_message(info, errors->message);
    // libjpeg requires that error_exit does not return; the jump goes to the setjmp in
    // compressJpeg.
    std::longjmp(errors->jump, 1);
}

// Kept apart from the C++ objects of the caller: a libjpeg error jumps back into this frame.
bool compressJpeg(const QImage &source, unsigned char **buffer, unsigned long *size, char *message)
{
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    // Set before the first libjpeg call that can fail, since a jump needs a filled buffer.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_compress(&info);
    // Given a null buffer and size 0, libjpeg allocates the output with malloc, which is why
    // EncodeJpeg copies the bytes and then calls free.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(source.width());
    info.image_height = JDIMENSION(source.height());
    info.input_components = 4;
    // An RGB32 pixel is one 32-bit word, so its bytes lie as B, G, R, X in little-endian memory
    // and X, R, G, B in big-endian. This has to be set before jpeg_set_defaults, which reads it.
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPROW>(source.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// One plane row of a PCX scan line, run-length encoded.
void pcxRow(const uchar *plane, int count, QByteArray &out)
{
    // A byte with its top two bits set announces a run in its low six bits, hence the limit of 63.
    // A single value from 0xC0 up needs a run byte too, or a reader would take it for a count: 5,
    // 5, 5, 0xC8 becomes C3 05 C1 C8.
    for (int i = 0; i < count;) {
        const uchar value = plane[i];
        int run = 1;
        while (i + run < count && run < 63 && plane[i + run] == value)
            ++run;
        if (run > 1 || value >= 0xC0)
            out.append(char(0xC0 | run));
        out.append(char(value));
        i += run;
    }
}

} // namespace

bool EncodeJpeg(const QImage &image, QByteArray &out, QString &error)
{
    const QImage source = rgb32(image);
    if (!checkSource(source, error))
        return false;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool done = compressJpeg(source, &buffer, &size, message);
    if (done)
        out = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    else
        error = QString::fromLocal8Bit(message);
    std::free(buffer);
    return done;
}

bool EncodePng(const QImage &image, QByteArray &out, QString &error)
{
    const QImage source = rgb32(image);
    if (!checkSource(source, error))
        return false;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (writer.write(source))
        return true;
    error = writer.errorString();
    return false;
}

bool EncodePcx(const QImage &image, QByteArray &out, QString &error)
{
    const QImage source = rgb32(image);
    if (!checkSource(source, error))
        return false;
    const int w = source.width();
    const int h = source.height();
    if (w > 0xFFFF || h > 0xFFFF) {
        error = QStringLiteral("A kép túl nagy a PCX formátumhoz.");
        return false;
    }
    // Each plane row holds an even number of bytes.
    const int bytesPerLine = w + (w & 1);
    QByteArray header(128, '\0');
    char *p = header.data();
    p[0] = 0x0A;
    p[1] = 5;
    p[2] = 1;
    p[3] = 8;
    // PCX stores the last column and row, not the size: a width of 640 is written as 639.
    putLE<quint16>(p + 8, quint16(w - 1));
    putLE<quint16>(p + 10, quint16(h - 1));
    putLE<quint16>(p + 12, 96);
    putLE<quint16>(p + 14, 96);
    p[65] = 3;
    putLE<quint16>(p + 66, quint16(bytesPerLine));
    putLE<quint16>(p + 68, 1);
    out = header;
    out.reserve(128 + qsizetype(h) * bytesPerLine * 3 / 2);
    // Zero-filled so that the padding byte of an odd width, the sixth for 5 pixels, is defined;
    // the loop below writes w bytes per plane.
    QByteArray planes(bytesPerLine * 3, '\0');
    auto *r = reinterpret_cast<uchar *>(planes.data());
    uchar *g = r + bytesPerLine;
    uchar *b = g + bytesPerLine;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            r[x] = uchar(qRed(line[x]));
            g[x] = uchar(qGreen(line[x]));
            b[x] = uchar(qBlue(line[x]));
        }
        for (const uchar *plane : {r, g, b})
            pcxRow(plane, bytesPerLine, out);
    }
    return true;
}

bool EncodeBmp32(const QImage &image, QByteArray &out, QString &error)
{
    const QImage source = rgb32(image);
    if (!checkSource(source, error))
        return false;
    const int w = source.width();
    const int h = source.height();
    // Computed in 64 bits, as 40000 by 20000 pixels need 3.2 billion bytes, more than an int
    // holds. The limit keeps header and pixels together within a signed 32-bit size.
    const qint64 pixelBytes = qint64(w) * h * 4;
    if (pixelBytes > 0x7FFFFFFF - 54) {
        error = OutOfMemory;
        return false;
    }
    out = QByteArray(qsizetype(54 + pixelBytes), Qt::Uninitialized);
    char *p = out.data();
    // The array starts uninitialized. Header fields not set below must read as zero; the pixel
    // loop fills the rest.
    std::memset(p, 0, 54);
    p[0] = 'B';
    p[1] = 'M';
    putLE<quint32>(p + 2, quint32(out.size()));
    putLE<quint32>(p + 10, 54);
    putLE<quint32>(p + 14, 40);
    putLE<qint32>(p + 18, w);
    putLE<qint32>(p + 22, h);
    putLE<quint16>(p + 26, 1);
    putLE<quint16>(p + 28, 32);
    putLE<quint32>(p + 34, quint32(pixelBytes));
    putLE<qint32>(p + 38, 3780);
    putLE<qint32>(p + 42, 3780);
    auto *dest = reinterpret_cast<uchar *>(p + 54);
    // A positive height in the header means the bottom row comes first. Four bytes per pixel keep
    // rows at a multiple of four, so no padding is needed.
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            dest[0] = uchar(qBlue(line[x]));
            dest[1] = uchar(qGreen(line[x]));
            dest[2] = uchar(qRed(line[x]));
            dest[3] = 0;
            dest += 4;
        }
    }
    return true;
}

} // namespace ImageEncoders
