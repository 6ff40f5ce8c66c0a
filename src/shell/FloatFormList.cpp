/*
 * Keeps form pointers in the order they were added, each at most once; adding a listed form or
 * removing an unlisted one changes nothing.
 */
#include "shell/FloatFormList.h"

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
