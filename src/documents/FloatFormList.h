#pragma once

#include "platform/XmlDocument.h"

#include <QList>
#include <QPoint>
#include <QSize>

class QWidget;
class TQvForm;

// The floating document windows, whichever document they came from. Holds no ownership: removing a
// window never frees it, and a window takes itself out when it is destroyed.
class TFloatFormList
{
public:
    int Count() const { return int(m_forms.size()); }
    TQvForm *Items(int index) const { return m_forms.at(index); }
    int IndexOf(const TQvForm *form) const;
    void Add(TQvForm *form);
    void Remove(const TQvForm *form);

    // Appends "FloatForms" to root with one "Form"<i> element per window, in list order.
    void ToXML(XmlDocument &doc, XmlNode root);
    // Re-creates a floating window for each child of a "FloatForms" element; unknown kinds are skipped. A
    // window gets at most the room of its screen (FitScreen), framed lending it its frame.
    void FromXML(const XmlNode &node, int dayShift, const QWidget *framed);

    // The size a floating window of that size takes at that place: no larger than the free area of the screen
    // there, its frame included. A window not framed yet borrows framed's frame, or the style's title bar
    // while framed has none either.
    static QSize FitScreen(const QSize &size, const QPoint &at, const QWidget *framed);

private:
    QList<TQvForm *> m_forms;
};

// The program's floating-window list; created by the main window.
extern TFloatFormList *FloatForms;
