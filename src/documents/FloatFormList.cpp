#include "documents/FloatFormList.h"

#include "core/XmlAttr.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "platform/ScreenFit.h"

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

void TFloatFormList::FromXML(const XmlNode &node, int dayShift)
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
        form->HostWindow()->show();
    }
}

QRect TFloatFormList::FitScreen(const QRect &bounds, const QWidget *framed)
{
    const QMargins margins = ScreenFit::FrameOf(framed);
    const QRect frame(bounds.topLeft(), bounds.size().grownBy(margins));
    const QRect fitted = ScreenFit::FitWithin(frame, ScreenFit::AvailableFor(frame));
    return {fitted.topLeft(), fitted.size().shrunkBy(margins).expandedTo(QSize(1, 1))};
}
