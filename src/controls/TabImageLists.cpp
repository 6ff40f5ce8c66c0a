/*
 * Replaces a watched image list: the old one's connections go first, then the new one's signals
 * are passed on.
 */
#include "controls/TabImageLists.h"

void TabImageLists::set(QPointer<TImageList> &member, TImageList *images)
{
    if (member)
        member->disconnect(this);
    member = images;
    if (images) {
        connect(images, &TImageList::changed, this, &TabImageLists::changed);
        connect(images, &QObject::destroyed, this, &TabImageLists::changed, Qt::QueuedConnection);
    }
    Q_EMIT changed();
}
