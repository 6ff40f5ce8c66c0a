#pragma once

#include "controls/ImageList.h"

#include <QObject>
#include <QPointer>

// A tab control's two image lists (normal and disabled). Says changed() when either is set, when a list's
// images change and, once control is back in the event loop, when a list goes away (the pointer clears
// itself, so the tabs lose the images' room).
class TabImageLists : public QObject
{
    Q_OBJECT
public:
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *images) { set(m_images, images); }
    TImageList *DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(TImageList *images) { set(m_disabledImages, images); }

Q_SIGNALS:
    void changed();

private:
    void set(QPointer<TImageList> &member, TImageList *images);

    QPointer<TImageList> m_images;
    QPointer<TImageList> m_disabledImages;
};
