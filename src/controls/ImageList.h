#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

// Images of one size picked by index, shared by the controls that show them (a control keeps only a
// reference and forgets it when the list is destroyed).
class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(QSize size, QObject *parent = nullptr);

    QSize Size() const { return m_size; }
    int Count() const { return int(m_images.size()); }
    // Scaled to the list's size; returns the new image's index.
    int Add(const QPixmap &image);
    // Null for an index outside the list.
    QPixmap Image(int index) const;
    // The image in grey, paler, for a disabled item.
    QPixmap Greyed(int index) const;

Q_SIGNALS:
    void changed();

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

// The image a tab shows: its own picture (the disabled one for a disabled tab, when set), else the
// image of imageIndex in the list that applies (disabledImages for a disabled tab; without them
// images, greyed when greyWithoutDisabled).
struct TabImageSource
{
    QPixmap picture;
    QPixmap disabledPicture;
    int imageIndex = -1;
    bool enabled = true;
    const TImageList *images = nullptr;
    const TImageList *disabledImages = nullptr;
    bool greyWithoutDisabled = true;

    QPixmap Image() const;
    // The room the image takes in the layout; empty without one.
    QSize ImageSize() const;

private:
    const TImageList *list() const;
};
