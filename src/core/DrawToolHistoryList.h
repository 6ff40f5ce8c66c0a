#pragma once

#include "core/DrawToolHistList.h"

// A chart container's drawing undo and redo history.
class TDrawToolHistoryList : public QObject
{
    Q_OBJECT
public:
    explicit TDrawToolHistoryList(QObject *owner = nullptr) : QObject(owner) {}

    TDrawToolHistList *UndoList() { return &m_undoList; }
    TDrawToolHistList *RedoList() { return &m_redoList; }

private:
    TDrawToolHistList m_undoList;
    TDrawToolHistList m_redoList;
};
