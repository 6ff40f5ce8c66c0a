#pragma once

#include "documents/QvForm.h"

#include <QPointer>

// Marks a document window with its red frame for as long as this object lives, e.g. while one of its
// dialogs works on it. A window freed meanwhile is left alone.
class FormHighlight
{
public:
    explicit FormHighlight(TQvForm *form) : m_form(form)
    {
        if (m_form)
            m_form->SetHighlighted(true);
    }
    ~FormHighlight()
    {
        if (m_form)
            m_form->SetHighlighted(false);
    }
    FormHighlight(const FormHighlight &) = delete;
    FormHighlight &operator=(const FormHighlight &) = delete;

private:
    QPointer<TQvForm> m_form;
};
