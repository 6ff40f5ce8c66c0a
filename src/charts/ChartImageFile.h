#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QImage;

// The image types a chart can be saved as, by their index in the export dialog and in [Picture]
// "ImageType": 0 JPEG, 1 GIF, 2 PNG, 3 PCX, 4 Windows bitmap (32 bits).
namespace ChartImageFile {

constexpr int TypeCount = 5;

// "jpg", "gif", "png", "pcx", "bmp".
QStringList TypeNames();
// ".jpg" and so on; empty for an index outside the table.
QString Extension(int type);
// A file name that stays inside its folder: "/", "\" and control characters become "_".
QString SafeName(const QString &name);
// folder + "/" + the safe name + the type's extension, which is appended even when the name ends in it.
QString FilePath(const QString &folder, const QString &name, int type);

bool Encode(const QImage &image, int type, QByteArray &out, QString &error);
// Encodes and writes the file atomically: a file of that name stays as it was when anything fails.
bool Save(const QImage &image, int type, const QString &path, QString &error);

} // namespace ChartImageFile
