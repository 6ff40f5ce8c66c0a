#pragma once

#include "controls/TabAppearance.h"

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QWidget;
class TQvCustomButtonSet;

// One tab of a tab set. Setters that change the row's geometry re-lay out the owning tab set.
class TQvOfficeTabCollectionItem
{
public:
    TQvOfficeTabCollectionItem(TQvCustomButtonSet *owner, int index);

    QString Caption() const { return m_caption; }
    // Also the caption of the tab's window, when it has one.
    void SetCaption(const QString &value);
    // The tab's text alone; the window keeps its own caption.
    void SetCaptionText(const QString &value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    bool ShowClose() const { return m_showClose; }
    void SetShowClose(bool value);
    bool UseTabAppearance() const { return m_useTabAppearance; }
    void SetUseTabAppearance(bool value);
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap &value);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void SetDisabledPicture(const QPixmap &value);
    TQvTabAppearance &TabAppearance() { return *m_appearance; }
    const TQvTabAppearance &TabAppearance() const { return *m_appearance; }

    int Tag = 0;
    QString OfficeHint;

    // The tab's fade: the timer lives only while a fade runs. Phase 0 is the hot fade (GlowPos), 1 the
    // press fade (PressPos), 2 ended; the step is +20 fading in, -20 fading out.
    std::unique_ptr<QTimer> GlowTimer;
    int GlowStep = 0;
    int GlowPos = 0;
    int PressPos = 0;
    int GlowState = 0;

    // The document window of the tab, null for none. Kept as a plain pointer: the tab set compares it
    // with a window that is being destroyed.
    QWidget *ChildForm() const { return m_childForm; }
    void SetChildForm(QWidget *form) { m_childForm = form; }

    int Index() const;
    QString DisplayName() const;

    // Copies caption, visibility, enabling, hint, pictures, image index, tag and ShowClose; neither the
    // appearance nor the window.
    void Assign(const TQvOfficeTabCollectionItem &source);

private:
    void relayout();
    void repaint();

    TQvCustomButtonSet *m_owner;
    QString m_caption;
    bool m_visible = true;
    bool m_enabled = true;
    int m_imageIndex = -1;
    bool m_showClose = true;
    bool m_useTabAppearance = false;
    QPixmap m_picture;
    QPixmap m_disabledPicture;
    std::unique_ptr<TQvTabAppearance> m_appearance;
    QWidget *m_childForm = nullptr;
};

// The tabs of one tab set, in row order.
class TQvOfficeTabCollection
{
public:
    explicit TQvOfficeTabCollection(TQvCustomButtonSet *owner) : m_owner(owner) {}

    int Count() const { return int(m_items.size()); }
    // Throws std::out_of_range for an index outside the list.
    TQvOfficeTabCollectionItem *GetItem(int index) const;
    int IndexOf(const TQvOfficeTabCollectionItem *item) const;

    TQvOfficeTabCollectionItem *Append();
    void Remove(int index);
    void Move(int from, int to);

private:
    TQvCustomButtonSet *m_owner;
    std::vector<std::unique_ptr<TQvOfficeTabCollectionItem>> m_items;
};
