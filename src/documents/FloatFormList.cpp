#include "documents/FloatFormList.h"

#include "core/XmlAttr.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

TFloatFormList *FloatForms = nullptr;

int TFloatFormList::IndexOf(const TQvForm *form) const
{
    for (qsizetype i = 0; i < m_forms.size(); ++i) {
        if (m_forms[i] == form)
            return int(i);
    }
    return -1;
}

void TFloatFormList::Add(TQvForm *form)
{
    if (IndexOf(form) < 0)
        m_forms.append(form);
}

void TFloatFormList::Remove(const TQvForm *form)
{
    const int index = IndexOf(form);
    if (index >= 0)
        m_forms.removeAt(index);
}

void TFloatFormList::ToXML(XmlDocument &doc, XmlNode root)
{
    XmlNode floats = root.appendChild(QStringLiteral("FloatForms"));
    for (qsizetype i = 0; i < m_forms.size(); ++i)
        m_forms.at(i)->ToXML(doc, floats, int(i));
}

void TFloatFormList::FromXML(const XmlNode &node, int dayShift, const QWidget *framed)
{
    const TInstrumentList emptyList;
    const TInstData emptyRecord;
    for (const XmlNode &child : node.childElements()) {
        const int code = GetAttrInt(child, QStringLiteral("FormType"), 0);
        TQvForm *form = code == ftKotesList || code == ftBetTabla
                            ? TQvOfficeMDITabSet::ConstructListForm(code, emptyList, nullptr, false)
                            : TQvOfficeMDITabSet::ConstructInstForm(code, emptyRecord, true, nullptr, false);
        if (!form)
            continue;
        form->EnableDockMenuItems(false);
        Add(form);
        form->MakeFloatingHidden();
        form->ShowDrawSelector(true);
        form->MonitorNum = GetAttrInt(child, QStringLiteral("MonitorNum"), 0);
        form->FromXML(child, dayShift);
        // A damaged file can hold a window larger than any screen.
        if (form->WindowStateCode() == 0) {
            const QRect bounds = form->Bounds();
            form->SetBounds(QRect(bounds.topLeft(), FitScreen(bounds.size(), bounds.topLeft(), framed)));
        }
        form->HostWindow()->show();
    }
}

QSize TFloatFormList::FitScreen(const QSize &size, const QPoint &at, const QWidget *framed)
{
    const QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    QMargins margins;
    if (framed) {
        const QRect frame = framed->frameGeometry();
        const QRect client = framed->geometry();
        margins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    if (margins.isNull())
        margins.setTop(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return size.boundedTo(screen->availableGeometry().size().shrunkBy(margins).expandedTo(QSize(1, 1)));
}
