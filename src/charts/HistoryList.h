#pragma once

#include "core/CustomHistItem.h"
#include "core/DataList.h"
#include "core/LastBarValues.h"
#include "core/XValueList.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class TReszveny;

// The counters and newest-bar values of a chart's instrument at the time of a snapshot.
class TReszvenyProp : public LastBarValues
{
public:
    qint32 TradePos = 0;
    qint32 Count = 0;
    qint32 SeriesCount = 0;
    qint32 LoadedCount = 0;

    void Init(const TReszveny &instrument);
    void Assign(const TReszvenyProp &other) { *this = other; }
};

// One earlier view of a chart window: the view's XML in the item's document (root "root", child "History",
// under it the view's "View") with copies of the bars, so that going back needs no download. Items read
// from a workbook carry the XML only: no bars, zero counts.
class THistItem : public TCustomHistItem
{
public:
    explicit THistItem(QString caption = {}) : m_caption(std::move(caption)) {}

    const QString &Caption() const { return m_caption; }
    TDataList &Bars() { return m_bars; }
    const TDataList &Bars() const { return m_bars; }
    TXValueList &XValues() { return m_xValues; }
    const TXValueList &XValues() const { return m_xValues; }
    TReszvenyProp &Prop() { return m_prop; }
    const TReszvenyProp &Prop() const { return m_prop; }

    // Copies the document, the caption, both lists and the snapshot of another item.
    void Assign(const TCustomHistItem &source) override;

    // The instrument takes copies of the item's bars and x positions and its counters and newest-bar values.
    void RestoreTo(TReszveny &instrument) const;

    // Writes "Caption" into node and appends a copy of the document's "History" element under it.
    void ToXML(XmlNode node) const;
    // The document becomes "root" holding a copy of node's first child element.
    void FromXML(const XmlNode &node);

private:
    QString m_caption;
    TDataList m_bars;
    TXValueList m_xValues;
    TReszvenyProp m_prop;
};

// A list of earlier views, newest at index 0. After every change it announces OnEmpty when it is left
// empty, OnNotEmpty otherwise (the chart window's back and forward buttons follow them).
class THistList : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxPushCount = 10;
    static constexpr const char *DefaultCaption = "Instrumentum";

    explicit THistList(QObject *parent = nullptr) : QObject(parent) {}

    // A new newest item with the caption and, when given, copies of the instrument's bars and counters.
    // Beyond MaxPushCount items the oldest is dropped. Returns the item's document, emptied to "root" with
    // the child "History", for the caller to write the view under "History".
    XmlDocument &Push(const QString &caption, const TReszveny *instrument);

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Raises ListIndexError for an index outside the list.
    THistItem *GetItem(int index) const;
    void Insert(int index, std::unique_ptr<THistItem> item);
    void Delete(int index);
    void Clear();

    // "Item0", "Item1", ... under node, newest first.
    void ToXML(XmlNode node) const;
    // Pushes the children of node from the last to the first, so they keep their order.
    void FromXML(const XmlNode &node);

Q_SIGNALS:
    void OnEmpty(THistList *sender);
    void OnNotEmpty(THistList *sender);

private:
    void notify();
    void checkIndex(int index) const;

    std::vector<std::unique_ptr<THistItem>> m_items;
};

// A chart window's back and forward lists.
class THistoryList : public QObject
{
    Q_OBJECT
public:
    explicit THistoryList(QObject *owner = nullptr) : QObject(owner) {}

    THistList *PrevList() { return &m_prevList; }
    THistList *NextList() { return &m_nextList; }
    const THistList *PrevList() const { return &m_prevList; }
    const THistList *NextList() const { return &m_nextList; }

    // n times: a copy of the newest back item becomes the newest forward item, and the back item goes.
    // Moved items are not trimmed to THistList::MaxPushCount.
    void MovePrevToNext(int n);
    void MoveNextToPrev(int n);

    // "PrevList" then "NextList" under node.
    void ToXML(XmlNode node) const;
    // The first child element of node is the back list, the second the forward list.
    void FromXML(const XmlNode &node);

private:
    static void Move(THistList &from, THistList &to, int n);

    THistList m_prevList;
    THistList m_nextList;
};
