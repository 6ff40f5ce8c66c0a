/*
 * Turns an image into GIF bytes in memory. Encode converts it to 32-bit RGB, has Palette build the
 * 256 colours and Dither map each pixel to one of them, then feeds the indices to giflib row by
 * row. giflib hands its output to writeToByteArray, which appends it to the caller's byte array.
 * Failures come back as false with a message in error.
 */
#include "charts/GifEncoder.h"

#include "charts/ColorQuantizer.h"

#include <algorithm>
#include <climits>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace {

// The nearest palette entry of a colour, remembered for every 24-bit colour once asked.
class NearestColor
{
public:
    // The index table takes 16 MB and stays uninitialised; only the 2 MB bitmap of known colours
    // is cleared. The palette is held by reference, so it must outlive this object.
    explicit NearestColor(const QVector<QRgb> &palette)
        : m_palette(palette), m_index(std::make_unique_for_overwrite<uchar[]>(size_t(1) << 24)),
          m_known((size_t(1) << 24) / 64, 0)
    {}

    uchar operator()(int r, int g, int b)
    {
        // The colour (1, 2, 3) gives key 66051: bit 3 of word 1032 tells whether its answer is
        // already stored.
        const quint32 key = quint32(r << 16 | g << 8 | b);
        quint64 &word = m_known[key >> 6];
        const quint64 bit = quint64(1) << (key & 63);
        if (!(word & bit)) {
            m_index[key] = search(r, g, b);
            word |= bit;
        }
        return m_index[key];
    }

private:
    uchar search(int r, int g, int b) const
    {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < m_palette.size(); ++i) {
            const int dr = qRed(m_palette[i]) - r;
            const int dg = qGreen(m_palette[i]) - g;
            const int db = qBlue(m_palette[i]) - b;
            const int distance = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lowest index win a tie, so of repeated palette
            // entries the first is used. The result fits a uchar as long as the palette has at
            // most 256 entries.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return uchar(best);
    }

    const QVector<QRgb> &m_palette;
    // Read only where m_known says it was written.
    std::unique_ptr<uchar[]> m_index;
    std::vector<quint64> m_known;
};

int writeToByteArray(GifFileType *file, const GifByteType *data, int length)
{
    // UserData is the byte array given to EGifOpen. Returning the full length tells giflib that
    // the write succeeded.
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

QString gifError(int code)
{
    // giflib gives a null text for a code it does not know; the number is shown then.
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF hiba %1").arg(code);
}

} // namespace

const std::array<QRgb, 20> &GifEncoder::WindowsColors()
{
    static const std::array<QRgb, 20> colors = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
        qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240), qRgb(160, 160, 164),
        qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
    return colors;
}

QVector<QRgb> GifEncoder::Palette(const QImage &rgb32)
{
    const auto &windows = WindowsColors();
    QVector<QRgb> palette(256, qRgb(0, 0, 0));
    std::copy(windows.begin(), windows.begin() + 10, palette.begin());
    std::copy(windows.begin() + 10, windows.end(), palette.begin() + 246);
    const QList<QRgb> own = ColorQuantizer::Quantize(rgb32, QuantizedColors);
    std::copy(own.begin(), own.end(), palette.begin() + FirstQuantized);
    // Entries the picture leaves unused repeat white.
    for (qsizetype i = FirstQuantized + own.size(); i < FirstQuantized + QuantizedColors; ++i)
        palette[i] = windows[19];
    return palette;
}

QByteArray GifEncoder::Dither(const QImage &rgb32, const QVector<QRgb> &palette)
{
    const int w = rgb32.width();
    const int h = rgb32.height();
    QByteArray indices(qsizetype(w) * h, Qt::Uninitialized);
    NearestColor nearest(palette);
    // Errors in 1/42 steps for the current row and the two below it, two columns of margin on each side.
    const int stride = (w + 4) * 3;
    std::vector<int> rows(size_t(stride) * 3, 0);
    int *current = rows.data();
    int *next = current + stride;
    int *after = next + stride;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb32.constScanLine(y));
        auto *out = reinterpret_cast<uchar *>(indices.data()) + qsizetype(y) * w;
        for (int x = 0; x < w; ++x) {
            // The two margin columns let the writes below reach from x - 2 to x + 2 without a test
            // at the row ends. Pixel x therefore sits in column x + 2, and column x of the next
            // rows is pixel x - 2.
            int *e = current + (x + 2) * 3;
            // The stored error is a sum of weighted parts, so it is divided by 42 here, dropping
            // the fraction: an error of 10 passed to the right neighbour is stored as 80 and adds
            // 1. Clamping keeps the colour valid as a lookup key.
            const int r = std::clamp(qRed(line[x]) + e[0] / 42, 0, 255);
            const int g = std::clamp(qGreen(line[x]) + e[1] / 42, 0, 255);
            const int b = std::clamp(qBlue(line[x]) + e[2] / 42, 0, 255);
            const uchar index = nearest(r, g, b);
            out[x] = index;
            const QRgb chosen = palette[index];
            const int err[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};
            if (!err[0] && !err[1] && !err[2])
                continue;
            int *n = next + x * 3;
            int *a = after + x * 3;
            // The weights add up to 12 for this row, 20 for the next and 10 for the one after, 42
            // in all, so the whole error is handed on.
            for (int c = 0; c < 3; ++c) {
                const int v = err[c];
                e[3 + c] += 8 * v;
                e[6 + c] += 4 * v;
                n[c] += 2 * v;
                n[3 + c] += 4 * v;
                n[6 + c] += 8 * v;
                n[9 + c] += 4 * v;
                n[12 + c] += 2 * v;
                a[c] += v;
                a[3 + c] += 2 * v;
                a[6 + c] += 4 * v;
                a[9 + c] += 2 * v;
                a[12 + c] += v;
            }
        }
        // The finished row is cleared before it rotates to the end, where it becomes the empty
        // third row; the other two move up with their errors.
        std::fill(current, current + stride, 0);
        std::rotate(rows.begin(), rows.begin() + stride, rows.end());
        current = rows.data();
        next = current + stride;
        after = next + stride;
    }
    return indices;
}

bool GifEncoder::Encode(const QImage &image, QByteArray &out, QString &error)
{
    const QImage source =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    // True for an empty input as well as for a conversion that found no memory.
    if (source.isNull()) {
        error = QStringLiteral("Nincs elég memória a képhez.");
        return false;
    }
    // GIF stores width and height in 16 bits each.
    if (source.width() > 0xFFFF || source.height() > 0xFFFF) {
        error = QStringLiteral("A kép túl nagy a GIF formátumhoz.");
        return false;
    }
    const QVector<QRgb> palette = Palette(source);
    QByteArray pixels = Dither(source, palette);

    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                     GifByteType(qBlue(palette[i]))};
    ColorMapObject *map = GifMakeMapObject(256, colors);
    // Emptied only after the checks above, so an image refused there leaves out as it was. A later
    // failure can leave part of a file in it.
    out.clear();
    int code = 0;
    GifFileType *file = EGifOpen(&out, writeToByteArray, &code);
    if (!file) {
        GifFreeMapObject(map);
        error = gifError(code);
        return false;
    }
    bool done = EGifPutScreenDesc(file, source.width(), source.height(), 8, 0, map) == GIF_OK &&
                EGifPutImageDesc(file, 0, 0, source.width(), source.height(), false, nullptr) == GIF_OK;
    auto *row = reinterpret_cast<GifPixelType *>(pixels.data());
    for (int y = 0; done && y < source.height(); ++y, row += source.width())
        done = EGifPutLine(file, row, source.width()) == GIF_OK;
    // The code must be read before closing, which frees the file structure.
    if (!done)
        code = file->Error;
    int closeCode = 0;
    // Closing runs even after a failed write, to release the file, but its error is reported only
    // when everything before it worked.
    if (EGifCloseFile(file, &closeCode) != GIF_OK && done) {
        done = false;
        code = closeCode;
    }
    GifFreeMapObject(map);
    if (!done)
        error = gifError(code);
    return done;
}
