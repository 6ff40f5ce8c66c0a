/*
 * Draws the default button pictures and holds the settings' change logic. The constructor fills
 * the four pictures from the glyphs; later writes go through store or setPicture, which announce
 * them with changed().
 */
#include "controls/TabSetButtonSettings.h"

#include <QPainter>
#include <QPolygon>

QPixmap DrawTabSetGlyph(TabSetGlyph glyph)
{
    // A new pixmap's content is undefined, so it is cleared before anything is painted. QPixmap
    // also needs the application object to exist first.
    QPixmap pixmap(9, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink(0x30, 0x30, 0x30);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(ink);
    switch (glyph) {
    case TabSetGlyph::Close:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(QPointF(1.5, 1.5), QPointF(7.5, 7.5));
        painter.drawLine(QPointF(7.5, 1.5), QPointF(1.5, 7.5));
        break;
    case TabSetGlyph::TabList:
        // Without a pen the filled shapes keep their exact size; the 1.6 wide pen would thicken
        // them.
        painter.setPen(Qt::NoPen);
        painter.drawRect(1, 1, 7, 2);
        painter.drawPolygon(QPolygon({QPoint(1, 4), QPoint(8, 4), QPoint(4, 8)}));
        break;
    case TabSetGlyph::ScrollPrev:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygon({QPoint(6, 1), QPoint(6, 8), QPoint(2, 4)}));
        break;
    case TabSetGlyph::ScrollNext:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygon({QPoint(3, 1), QPoint(3, 8), QPoint(7, 4)}));
        break;
    }
    return pixmap;
}

TQvTabSetButtonSettings::TQvTabSetButtonSettings(QObject *parent)
    : QObject(parent), m_nextPicture(DrawTabSetGlyph(TabSetGlyph::ScrollNext)),
      m_prevPicture(DrawTabSetGlyph(TabSetGlyph::ScrollPrev)),
      m_listPicture(DrawTabSetGlyph(TabSetGlyph::TabList)),
      m_closePicture(DrawTabSetGlyph(TabSetGlyph::Close))
{}

void TQvTabSetButtonSettings::store(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void TQvTabSetButtonSettings::setPicture(QPixmap &field, const QPixmap &value)
{
    // QPixmap has no equality test, so setting the same picture again is announced too.
    field = value;
    Q_EMIT changed();
}

void TQvTabSetButtonSettings::Assign(const TQvTabSetButtonSettings &source)
{
    // Going through the setters sends one changed() per picture and one per differing switch: four
    // to seven in all.
    SetTabListButton(source.m_tabListButton);
    SetCloseButton(source.m_closeButton);
    SetScrollButtonNextPicture(source.m_nextPicture);
    SetScrollButtonPrevPicture(source.m_prevPicture);
    SetTabListButtonPicture(source.m_listPicture);
    SetCloseButtonPicture(source.m_closePicture);
    SetScrollButtonsAlways(source.m_scrollButtonsAlways);
}
