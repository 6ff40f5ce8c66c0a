#pragma once

#include "documents/QvOfficeMDITabSet.h"

#include <functional>
#include <utility>
#include <vector>

// Window factories a test registers for as long as it lives. Each registration is taken back when it goes:
// the factory it replaced is registered again, or the kind is left with none, as it was.
class FormFactories
{
public:
    FormFactories() = default;
    FormFactories(const FormFactories &) = delete;
    FormFactories &operator=(const FormFactories &) = delete;
    ~FormFactories()
    {
        for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
            (*undo)();
    }

    void list(int formType, TQvOfficeMDITabSet::ListFormFactory factory)
    {
        m_undo.push_back(
            [formType, previous = TQvOfficeMDITabSet::RegisterListForm(formType, std::move(factory))] {
                TQvOfficeMDITabSet::RegisterListForm(formType, previous);
            });
    }
    void inst(int formType, TQvOfficeMDITabSet::InstFormFactory factory)
    {
        m_undo.push_back(
            [formType, previous = TQvOfficeMDITabSet::RegisterInstForm(formType, std::move(factory))] {
                TQvOfficeMDITabSet::RegisterInstForm(formType, previous);
            });
    }

private:
    std::vector<std::function<void()>> m_undo;
};
