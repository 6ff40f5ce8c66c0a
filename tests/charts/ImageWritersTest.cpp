// The chart image writers, each checked by decoding what it wrote: BMP and PCX by their headers and pixels,
// PNG by its colour type and pixels, GIF through giflib (palette and LZW), JPEG through libjpeg.
#include "charts/ChartImageFile.h"
#include "charts/GifEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace {

// An odd-sized picture with flat areas, a gradient and a line, like a small chart.
QImage samplePicture(int w = 37, int h = 23)
{
    // The default width of 37 is odd, which makes PCX add a padding byte to each plane line. RGB32
    // is also the format that decoded pictures are converted to before they are compared.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.fillRect(QRect(3, 3, w / 2, h / 2), QColor(0, 90, 200));
    // One column per x, with red rising and blue falling: at w = 37 the last column has red 36 x
    // 255 / 37 = 248. That adds at most 37 colours, so the default picture stays far below the GIF
    // palette's size.
    for (int x = 0; x < w; ++x)
        p.fillRect(QRect(x, h - 4, 1, 4), QColor(x * 255 / w, 40, 255 - x * 255 / w));
    p.setPen(QColor(200, 0, 0));
    p.drawLine(0, h - 1, w - 1, 0);
    return image;
}

// The type numbers follow the order of ChartImageFile::TypeNames: 0 jpg, 1 gif, 2 png, 3 pcx, 4
// bmp. ASSERT can't be used in a function that returns a value, so a failed encoding is recorded
// and the bytes are returned anyway; several callers therefore check the size before they index.
QByteArray encode(const QImage &image, int type)
{
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(ChartImageFile::Encode(image, type, bytes, error)) << error.toStdString();
    return bytes;
}

// Works at unaligned offsets, such as the 32-bit BMP fields at 2 and 10. The caller has to make
// sure that at + sizeof(T) lies within the bytes.
template <typename T> T le(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Feeds giflib from memory. DGifOpen stores the reader's address as UserData and read gets it back
// from there, so the reader must outlive the open file.
struct GifReader
{
    QByteArray bytes;
    int position = 0;
    static int read(GifFileType *file, GifByteType *into, int length)
    {
        auto *self = static_cast<GifReader *>(file->UserData);
        // Near the end fewer bytes are handed out than asked for: with 5 left and 8 wanted, 5 are
        // copied and 5 is returned. giflib takes a short count as a failed read.
        const int n = std::min<int>(length, int(self->bytes.size()) - self->position);
        memcpy(into, self->bytes.constData() + self->position, size_t(n));
        self->position += n;
        return n;
    }
};

// The PCX file's pixels, its three planes run-length decoded.
QImage decodePcx(const QByteArray &bytes)
{
    // The header holds the last column and row, not the size, so 36 means a width of 37. The first
    // column and row are taken to be 0.
    const int w = le<quint16>(bytes, 8) + 1;
    const int h = le<quint16>(bytes, 10) + 1;
    const int perLine = le<quint16>(bytes, 66);
    std::vector<uchar> plain;
    // The body after the 128-byte header is decoded as one stream, without regard to line ends. A
    // byte with both top bits set carries a repeat count in its lower six bits for the byte that
    // follows: C3 10 gives 10 10 10. Other bytes stand for themselves.
    for (int i = 128; i < bytes.size();) {
        const auto b = uchar(bytes[i++]);
        if ((b & 0xC0) == 0xC0) {
            plain.insert(plain.end(), b & 0x3F, uchar(bytes[i++]));
        } else {
            plain.push_back(b);
        }
    }
    EXPECT_EQ(plain.size(), size_t(perLine) * 3 * size_t(h));
    QImage image(w, h, QImage::Format_RGB32);
    // A line holds perLine red bytes, then as many green and blue ones. Where perLine is larger
    // than w, the padding bytes are skipped.
    for (int y = 0; y < h; ++y) {
        const uchar *line = plain.data() + size_t(y) * perLine * 3;
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(line[x], line[perLine + x], line[2 * perLine + x]));
    }
    return image;
}

} // namespace

TEST(ImageWriters, BmpIs32BitBottomUpWithThePicturesPixels)
{
    const QImage picture = samplePicture();
    const QByteArray bmp = encode(picture, 4);
    ASSERT_GE(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(le<quint32>(bmp, 2), quint32(bmp.size()));
    EXPECT_EQ(le<quint32>(bmp, 10), 54u);
    EXPECT_EQ(le<quint32>(bmp, 14), 40u);
    EXPECT_EQ(le<qint32>(bmp, 18), 37);
    EXPECT_EQ(le<qint32>(bmp, 22), 23);
    EXPECT_EQ(le<quint16>(bmp, 28), 32);
    EXPECT_EQ(le<quint32>(bmp, 30), 0u);
    // Four bytes per pixel make each row a multiple of four, so no row padding is added: 54 + 3404
    // = 3458 bytes.
    EXPECT_EQ(bmp.size(), 54 + 37 * 23 * 4);
    for (int y : {0, 11, 22}) {
        for (int x : {0, 5, 36}) {
            // A positive height means that the bottom row is stored first, so row y sits at 22 -
            // y. For x = 5, y = 22 the offset is 54 + 5 x 4 = 74. The bytes there are blue, green,
            // red and a zero.
            const int at = 54 + ((22 - y) * 37 + x) * 4;
            const QRgb want = picture.pixel(x, y);
            EXPECT_EQ(qRgb(uchar(bmp[at + 2]), uchar(bmp[at + 1]), uchar(bmp[at])), want) << x << "," << y;
            EXPECT_EQ(bmp[at + 3], 0);
        }
    }
    QImage back;
    ASSERT_TRUE(back.loadFromData(bmp, "BMP"));
    // QImage compares formats as well as pixels, hence the conversion.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(ImageWriters, PngIsRgbWithThePicturesPixels)
{
    const QImage picture = samplePicture();
    const QByteArray png = encode(picture, 2);
    ASSERT_GT(png.size(), 26);
    // The offsets are fixed because the header chunk comes first: 8 signature bytes and 4 length
    // bytes precede its name. PNG numbers are big-endian, unlike those of BMP and PCX.
    EXPECT_EQ(png.mid(12, 4), "IHDR");
    EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 16), 37u);
    EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 20), 23u);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 2) << "colour type RGB";
    QImage back;
    ASSERT_TRUE(back.loadFromData(png, "PNG"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(ImageWriters, PcxHeaderAndRunLengthPlanesGiveThePicturesPixels)
{
    // Long runs (over 63) and single bytes of 0xC0 and above, which need a run prefix of their own.
    QImage picture(150, 3, QImage::Format_RGB32);
    // A run count has six bits, so 150 equal bytes need at least three runs, for example 63 + 63 +
    // 24.
    picture.fill(qRgb(0xC1, 0x10, 0xFF));
    // Breaks the runs in the middle row. A lone C0 has to be written as C1 C0, a run of one, while
    // 3F can stand as a plain byte.
    picture.setPixel(7, 1, qRgb(0xC0, 0xC0, 0x3F));
    for (const QImage &image : {picture, samplePicture()}) {
        const QByteArray pcx = encode(image, 3);
        ASSERT_GT(pcx.size(), 128);
        EXPECT_EQ(uchar(pcx[0]), 0x0A);
        EXPECT_EQ(pcx[1], 5) << "version";
        EXPECT_EQ(pcx[2], 1) << "run-length encoded";
        EXPECT_EQ(pcx[3], 8) << "bits per plane";
        EXPECT_EQ(pcx[65], 3) << "planes";
        EXPECT_EQ(le<quint16>(pcx, 66) % 2, 0) << "even bytes per plane line";
        EXPECT_EQ(decodePcx(pcx), image);
    }
}

TEST(ImageWriters, JpegIsBaselineOfThePicturesSizeAndColours)
{
    const QImage picture = samplePicture(64, 40);
    const QByteArray jpeg = encode(picture, 0);
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_decompress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads from this buffer without copying it, so jpeg has to live until decoding is
    // finished.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_FALSE(info.progressive_mode);
    jpeg_start_decompress(&info);
    EXPECT_EQ(info.output_width, 64u);
    EXPECT_EQ(info.output_height, 40u);
    ASSERT_EQ(info.output_components, 3);
    std::vector<uchar> row(64 * 3);
    int worst = 0;
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on to the next
        // row.
        const int y = int(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // Flat areas away from edges come back almost exactly at quality 100.
        if (y >= 6 && y <= 12) {
            // At 64 x 40 the blue rectangle covers columns 3 to 34 and rows 3 to 22, and in rows 6
            // to 12 the diagonal line runs to the right of column 40. The sampled columns 6 to 20
            // thus see one flat colour.
            for (int x = 6; x <= 20; ++x) {
                const QRgb want = picture.pixel(x, y);
                worst = std::max({worst, std::abs(row[size_t(x) * 3] - qRed(want)),
                                  std::abs(row[size_t(x) * 3 + 1] - qGreen(want)),
                                  std::abs(row[size_t(x) * 3 + 2] - qBlue(want))});
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The largest difference found in a single channel; a little is allowed for the colour
    // conversion and rounding.
    EXPECT_LE(worst, 3);
}

TEST(ImageWriters, GifHasTheWindowsColoursAroundThePicturesOwnAndDecodes)
{
    const QImage picture = samplePicture();
    const QByteArray gif = encode(picture, 1);
    GifReader reader{gif};
    int code = 0;
    GifFileType *file = DGifOpen(&reader, GifReader::read, &code);
    ASSERT_NE(file, nullptr) << code;
    ASSERT_EQ(DGifSlurp(file), GIF_OK) << file->Error;
    EXPECT_EQ(file->SWidth, 37);
    EXPECT_EQ(file->SHeight, 23);
    ASSERT_NE(file->SColorMap, nullptr);
    ASSERT_EQ(file->SColorMap->ColorCount, 256);
    const auto entry = [&](int i) {
        const GifColorType &c = file->SColorMap->Colors[i];
        return qRgb(c.Red, c.Green, c.Blue);
    };
    const auto &windows = GifEncoder::WindowsColors();
    EXPECT_EQ(windows[0], qRgb(0, 0, 0));
    EXPECT_EQ(windows[9], qRgb(166, 202, 240));
    EXPECT_EQ(windows[10], qRgb(255, 251, 240));
    EXPECT_EQ(windows[19], qRgb(255, 255, 255));
    // The twenty Windows colours are split: the first ten fill entries 0 to 9, the other ten
    // entries 246 to 255. That leaves 10 to 245, 236 entries, for the picture's own colours.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(entry(i), windows[size_t(i)]) << i;
        EXPECT_EQ(entry(246 + i), windows[size_t(10 + i)]) << 246 + i;
    }
    ASSERT_EQ(file->ImageCount, 1);
    const SavedImage &frame = file->SavedImages[0];
    EXPECT_EQ(frame.ImageDesc.Width, 37);
    EXPECT_EQ(frame.ImageDesc.Height, 23);
    // The picture has fewer than 236 colours: each comes back exactly, from the picture's own entries.
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const int index = frame.RasterBits[y * 37 + x];
            ASSERT_EQ(entry(index), picture.pixel(x, y)) << x << "," << y;
        }
    }
    // Comes last, since it frees the colour map and the raster that entry and frame refer to.
    DGifCloseFile(file, &code);
}

TEST(ImageWriters, GifOfManyColoursStaysCloseThroughDithering)
{
    // 64 x 64 x 64 distinct colours: far more than the palette holds.
    QImage picture(256, 256, QImage::Format_RGB32);
    // Red follows x and green follows y, so no two of the 65536 pixels share a colour.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.setPixel(x, y, qRgb(x, y, (x + y) / 2));
    const QVector<QRgb> palette = GifEncoder::Palette(picture);
    ASSERT_EQ(palette.size(), 256);
    // One palette index per pixel, row by row. It is read back as uchar, because indices above 127
    // would be negative in a signed char.
    const QByteArray indices = GifEncoder::Dither(picture, palette);
    // Averaged over 8 x 8 blocks, the dithered picture keeps the original's colour.
    long worst = 0;
    for (int by = 0; by < 256; by += 8) {
        for (int bx = 0; bx < 256; bx += 8) {
            // Row 0 sums the original and row 1 the dithered picture, by channel. A single pixel
            // may be well off; dithering spreads the error so that neighbours balance it.
            long sum[2][3] = {};
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    const QRgb was = picture.pixel(x, y);
                    const QRgb now = palette[uchar(indices[y * 256 + x])];
                    sum[0][0] += qRed(was), sum[0][1] += qGreen(was), sum[0][2] += qBlue(was);
                    sum[1][0] += qRed(now), sum[1][1] += qGreen(now), sum[1][2] += qBlue(now);
                }
            }
            // Dividing by the 64 pixels of a block gives the mean difference, rounded down: a sum
            // that is off by 831 counts as 12 and still passes, 832 counts as 13.
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(sum[0][c] - sum[1][c]) / 64);
        }
    }
    EXPECT_LE(worst, 12);
}

TEST(ImageFiles, NamesStayInTheirFolderAndAlwaysGetTheExtension)
{
    struct Case
    {
        const char *folder, *name;
        int type;
        const char *path;
    };
    // Slashes, backslashes and the tab in the name become underscores, so ".." is left as plain
    // text and can't lead out of the folder. The folder itself is used as given, even with a
    // trailing slash, and the extension is added although the name may already end in it.
    const Case cases[] = {
        {"/d", "OTP NAPI", 0, "/d/OTP NAPI.jpg"},
        {"/d", "a.jpg", 0, "/d/a.jpg.jpg"},
        {"/d/", "a", 2, "/d//a.png"},
        {"/d", "EUR/HUF NAPI", 1, "/d/EUR_HUF NAPI.gif"},
        {"/d", "..\\..\\x\ty", 3, "/d/.._.._x_y.pcx"},
        {"/d", "../etc/z", 4, "/d/.._etc_z.bmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChartImageFile::FilePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name), c.type),
                  QString::fromUtf8(c.path));
    // The position in this list is the type number used throughout these tests.
    EXPECT_EQ(ChartImageFile::TypeNames(), QStringList({"jpg", "gif", "png", "pcx", "bmp"}));
}

TEST(ImageFiles, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    QString error;
    // 7 lies outside the types 0 to 4; the next attempt has a valid type but a null image. Neither
    // may touch the existing file.
    EXPECT_FALSE(ChartImageFile::Save(samplePicture(), 7, path, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ChartImageFile::Save(QImage(), 2, path, error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old picture");
    old.close();

    // Emptied so that the message checked next has to come from the save into a folder that
    // doesn't exist.
    error.clear();
    EXPECT_FALSE(
        ChartImageFile::Save(samplePicture(), 2, dir.filePath(QStringLiteral("gone/chart.png")), error));
    EXPECT_FALSE(error.isEmpty());
    // The same path now takes a valid picture, which replaces the old text and can be loaded
    // again.
    EXPECT_TRUE(ChartImageFile::Save(samplePicture(), 2, path, error));
    QImage back(path);
    EXPECT_EQ(back.size(), QSize(37, 23));
}
