/*
 * Names and writes chart pictures by a type index that picks the extension and the encoder alike,
 * so the order in TypeNames and the cases in Encode must agree. Save encodes the whole picture in
 * memory before it touches the disk, so an encoder's failure creates no file.
 */
#include "charts/ChartImageFile.h"

#include "charts/GifEncoder.h"
#include "charts/ImageEncoders.h"

#include <QImage>
#include <QSaveFile>

namespace ChartImageFile {

QStringList TypeNames()
{
    return {QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("pcx"),
            QStringLiteral("bmp")};
}

QString Extension(int type)
{
    // Type 2 gives ".png"; the bounds test keeps the index inside the list.
    return type >= 0 && type < TypeCount ? QLatin1Char('.') + TypeNames()[type] : QString();
}

QString SafeName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return safe;
}

QString FilePath(const QString &folder, const QString &name, int type)
{
    // Only the name is made safe, the folder keeps its separators: "a/b" as type 0 ends in
    // "/a_b.jpg".
    return folder + QLatin1Char('/') + SafeName(name) + Extension(type);
}

bool Encode(const QImage &image, int type, QByteArray &out, QString &error)
{
    switch (type) {
    case 0:
        return ImageEncoders::EncodeJpeg(image, out, error);
    case 1:
        return GifEncoder::Encode(image, out, error);
    case 2:
        return ImageEncoders::EncodePng(image, out, error);
    case 3:
        return ImageEncoders::EncodePcx(image, out, error);
    case 4:
        return ImageEncoders::EncodeBmp32(image, out, error);
    default:
        error = QStringLiteral("Ismeretlen képtípus.");
        return false;
    }
}

bool Save(const QImage &image, int type, const QString &path, QString &error)
{
    QByteArray bytes;
    if (!Encode(image, type, bytes, error))
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that takes the target's place only in commit(), and a
    // short write ends the chain before that.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ChartImageFile
