#pragma once

#include "platform/XmlDocument.h"

#include <QList>
#include <QRect>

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
    // Re-creates a floating window for each child of a "FloatForms" element; unknown kinds are skipped. Each
    // opens, and restores, within the free area of its screen.
    void FromXML(const XmlNode &node, int dayShift);

    // Where a floating window at bounds (its frame's top-left corner, its client size) goes: its frame within
    // the free area of its screen (ScreenFit::ScreenOf), made smaller where it has to be. A window not framed
    // yet borrows framed's frame, or the style's title bar while framed has none either.
    static QRect FitScreen(const QRect &bounds, const QWidget *framed);

private:
    QList<TQvForm *> m_forms;
};

// The program's floating-window list; created by the main window.
extern TFloatFormList *FloatForms;
