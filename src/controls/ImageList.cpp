/*
 * Keeps a set of equally sized pixmaps and picks the one a tab shows. A TabImageSource tries its
 * own pictures first, then asks the list that list() chooses, and greys the result on the fly when
 * a disabled tab has no disabled list.
 */
#include "controls/ImageList.h"

#include <QImage>

TImageList::TImageList(QSize size, QObject *parent) : QObject(parent), m_size(size) {}

int TImageList::Add(const QPixmap &image)
{
    // Compared in device-independent pixels, so a high-density image of the right logical size is
    // kept unscaled.
    m_images.append(image.deviceIndependentSize().toSize() == m_size
                        ? image
                        : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Q_EMIT changed();
    return int(m_images.size()) - 1;
}

QPixmap TImageList::Image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

QPixmap TImageList::Greyed(int index) const
{
    const QPixmap source = Image(index);
    if (source.isNull())
        return {};
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Half way between the pixel's grey and white.
            const int grey = (qGray(line[x]) + 255) / 2;
            // Black becomes 127 and white stays 255; the alpha is kept.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    QPixmap greyed = QPixmap::fromImage(image);
    // The ratio decides the logical size: 32 pixels at ratio 2 take up 16.
    greyed.setDevicePixelRatio(source.devicePixelRatio());
    return greyed;
}

const TImageList *TabImageSource::list() const
{
    if (imageIndex < 0)
        return nullptr;
    return !enabled && disabledImages ? disabledImages : images;
}

QPixmap TabImageSource::Image() const
{
    if (!enabled && !disabledPicture.isNull())
        return disabledPicture;
    if (!picture.isNull())
        return picture;
    const TImageList *from = list();
    if (!from)
        return {};
    if (!enabled && from == images && greyWithoutDisabled)
        return from->Greyed(imageIndex);
    return from->Image(imageIndex);
}

QSize TabImageSource::ImageSize() const
{
    // The order of choice must stay that of Image(), or the layout would reserve room for another
    // picture.
    if (!enabled && !disabledPicture.isNull())
        return disabledPicture.deviceIndependentSize().toSize();
    if (!picture.isNull())
        return picture.deviceIndependentSize().toSize();
    const TImageList *from = list();
    return from ? from->Size() : QSize();
}
