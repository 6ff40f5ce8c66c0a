#pragma once

#include "core/CustomHistItem.h"

#include <QObject>
#include <memory>
#include <vector>

// A bounded snapshot list: index 0 is the newest, at most MaxCount are kept. After every change of its
// items it announces OnNotEmpty while it holds an item, OnEmpty otherwise (the chart window enables and
// disables its undo and redo buttons by them).
class TDrawToolHistList : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxCount = 10;

    explicit TDrawToolHistList(QObject *parent = nullptr) : QObject(parent) {}

    // A new newest snapshot whose document holds the root "root" with the empty child "History", for the
    // caller to fill. The oldest snapshot beyond MaxCount is dropped.
    XmlDocument &PushSnapshot();

    int Count() const { return int(m_items.size()); }
    // Raises ListIndexError for an index outside the list.
    TCustomHistItem *GetItem(int index) const;
    void Delete(int index);
    void Clear();

Q_SIGNALS:
    void OnEmpty(TDrawToolHistList *sender);
    void OnNotEmpty(TDrawToolHistList *sender);

private:
    void notify();
    void checkIndex(int index) const;

    std::vector<std::unique_ptr<TCustomHistItem>> m_items;
};
