/*
 * Holds which buttons a tab row shows, their pictures and their hints, and reports changes through
 * a single signal without saying what changed. A listener therefore reads everything it needs
 * again after each changed(). The switches start off and the pictures start as the built-in
 * glyphs, so a new object can be used as it is.
 */
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

// Our own 9 x 9 button pictures of the tab row.
enum class TabSetGlyph
{
    Close,
    TabList,
    ScrollPrev,
    ScrollNext
};
QPixmap DrawTabSetGlyph(TabSetGlyph glyph);

// The close, tab-list and scroll buttons at the end of the tab row.
class TQvTabSetButtonSettings : public QObject
{
    Q_OBJECT
public:
    explicit TQvTabSetButtonSettings(QObject *parent = nullptr);

    bool TabListButton() const { return m_tabListButton; }
    bool CloseButton() const { return m_closeButton; }
    bool ScrollButtonsAlways() const { return m_scrollButtonsAlways; }
    // Setting the value a switch already has sends nothing, so a listener may set it again without
    // starting a loop.
    void SetTabListButton(bool value) { store(m_tabListButton, value); }
    void SetCloseButton(bool value) { store(m_closeButton, value); }
    void SetScrollButtonsAlways(bool value) { store(m_scrollButtonsAlways, value); }

    // Returned by value, which is cheap because QPixmap shares its data until one copy is changed.
    QPixmap ScrollButtonNextPicture() const { return m_nextPicture; }
    QPixmap ScrollButtonPrevPicture() const { return m_prevPicture; }
    QPixmap TabListButtonPicture() const { return m_listPicture; }
    QPixmap CloseButtonPicture() const { return m_closePicture; }
    void SetScrollButtonNextPicture(const QPixmap &value) { setPicture(m_nextPicture, value); }
    void SetScrollButtonPrevPicture(const QPixmap &value) { setPicture(m_prevPicture, value); }
    void SetTabListButtonPicture(const QPixmap &value) { setPicture(m_listPicture, value); }
    void SetCloseButtonPicture(const QPixmap &value) { setPicture(m_closePicture, value); }

    // Hints are plain fields: no change notice.
    QString ScrollButtonPrevHint = QStringLiteral("Previous");
    QString ScrollButtonNextHint = QStringLiteral("Next");
    QString CloseButtonHint = QStringLiteral("Close");
    QString TabListButtonHint = QStringLiteral("TabList");

    // Copies the switches and the pictures, not the hints.
    void Assign(const TQvTabSetButtonSettings &source);

Q_SIGNALS:
    void changed();

private:
    // Both helpers write the field before they emit, so a slot that reads the settings already
    // sees the new value.
    void store(bool &field, bool value);
    void setPicture(QPixmap &field, const QPixmap &value);

    bool m_tabListButton = false;
    bool m_closeButton = false;
    bool m_scrollButtonsAlways = false;
    QPixmap m_nextPicture;
    QPixmap m_prevPicture;
    QPixmap m_listPicture;
    QPixmap m_closePicture;
};
