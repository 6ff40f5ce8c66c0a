/*
 * Keeps the ordered list of tabs for one button set and passes each change of a tab on to that
 * set. Setters store a value and then choose between relayout, for changes that can alter a tab's
 * size or place, and repaint, for changes of look alone. The collection owns the items through
 * unique pointers, so an item's address survives Append and Move and dies with Remove. An item
 * does not store its position; it asks its owner's collection each time.
 */
#include "controls/QvOfficeTabCollection.h"

#include "controls/QvCustomButtonSet.h"

#include <QWidget>
#include <stdexcept>

TQvOfficeTabCollectionItem::TQvOfficeTabCollectionItem(TQvCustomButtonSet *owner, int index)
    : m_owner(owner), m_caption(QStringLiteral("TabItem%1").arg(index + 1)),
      m_appearance(std::make_unique<TQvTabAppearance>())
{
    // The owner is the connection's context object, so Qt drops the link when either the owner or
    // the appearance is destroyed.
    QObject::connect(m_appearance.get(), &TQvTabAppearance::changed, owner, [owner] { owner->update(); });
}

// Buttons are updated before the scroller, and the repaint is requested last.
void TQvOfficeTabCollectionItem::relayout()
{
    m_owner->UpdateButtons();
    m_owner->UpdateScroller();
    m_owner->update();
}

void TQvOfficeTabCollectionItem::repaint()
{
    m_owner->update();
}

void TQvOfficeTabCollectionItem::SetCaption(const QString &value)
{
    m_caption = value;
    if (m_childForm)
        m_childForm->setWindowTitle(value);
    relayout();
}

void TQvOfficeTabCollectionItem::SetCaptionText(const QString &value)
{
    m_caption = value;
    relayout();
}

void TQvOfficeTabCollectionItem::SetVisible(bool value)
{
    if (m_visible == value)
        return;
    m_visible = value;
    relayout();
}

void TQvOfficeTabCollectionItem::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    repaint();
}

void TQvOfficeTabCollectionItem::SetImageIndex(int value)
{
    m_imageIndex = value;
    relayout();
}

void TQvOfficeTabCollectionItem::SetShowClose(bool value)
{
    if (m_showClose == value)
        return;
    m_showClose = value;
    relayout();
}

void TQvOfficeTabCollectionItem::SetUseTabAppearance(bool value)
{
    if (m_useTabAppearance == value)
        return;
    m_useTabAppearance = value;
    repaint();
}

void TQvOfficeTabCollectionItem::SetPicture(const QPixmap &value)
{
    m_picture = value;
    repaint();
}

void TQvOfficeTabCollectionItem::SetDisabledPicture(const QPixmap &value)
{
    m_disabledPicture = value;
    repaint();
}

int TQvOfficeTabCollectionItem::Index() const
{
    return m_owner->AdvOfficeTabs().IndexOf(this);
}

QString TQvOfficeTabCollectionItem::DisplayName() const
{
    return QStringLiteral("Tab %1 : %2").arg(Index()).arg(m_caption);
}

void TQvOfficeTabCollectionItem::Assign(const TQvOfficeTabCollectionItem &source)
{
    // Fields are written directly, bypassing the setters, so one relayout at the end covers them.
    m_caption = source.m_caption;
    m_visible = source.m_visible;
    m_enabled = source.m_enabled;
    OfficeHint = source.OfficeHint;
    m_picture = source.m_picture;
    m_disabledPicture = source.m_disabledPicture;
    m_imageIndex = source.m_imageIndex;
    Tag = source.Tag;
    SetShowClose(source.m_showClose);
    relayout();
}

TQvOfficeTabCollectionItem *TQvOfficeTabCollection::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds");
    return m_items[size_t(index)].get();
}

int TQvOfficeTabCollection::IndexOf(const TQvOfficeTabCollectionItem *item) const
{
    // Compares addresses, so a null or foreign pointer gives -1.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return int(i);
    }
    return -1;
}

TQvOfficeTabCollectionItem *TQvOfficeTabCollection::Append()
{
    // Count is read before the item is added, so the first tab gets index 0 and the caption
    // TabItem1.
    m_items.push_back(std::make_unique<TQvOfficeTabCollectionItem>(m_owner, Count()));
    return m_items.back().get();
}

void TQvOfficeTabCollection::Remove(int index)
{
    // Destroys the item; index must lie within the list.
    m_items.erase(m_items.begin() + index);
}

void TQvOfficeTabCollection::Move(int from, int to)
{
    // The target counts positions after the removal: moving 0 to 2 in A B C D gives B C A D.
    auto item = std::move(m_items[size_t(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
}
