#pragma once

#include <functional>

class QObject;
class TIndData;
class TIndDataList;

// The link of one indicator (an overlay series or a sub-chart) to its data list: while linked, the
// indicator hears the change of every period's record; unlinking also stops it being the list's chart.
class IndDataLink
{
public:
    using Handler = std::function<void(TIndData *record)>;

    // The handler runs in the context of owner, the indicator itself.
    IndDataLink(QObject *owner, Handler handler);
    ~IndDataLink();
    IndDataLink(const IndDataLink &) = delete;
    IndDataLink &operator=(const IndDataLink &) = delete;

    TIndDataList *List() const { return m_list; }
    void Link(TIndDataList *list);
    void Unlink();

private:
    QObject *m_owner;
    Handler m_handler;
    TIndDataList *m_list = nullptr;
};
