/*
 * Keeps snapshots of earlier chart views and moves them between a back and a forward list. Push
 * stores the instrument's bars, positions and counters in a new item and hands its XML document to
 * the caller to fill; RestoreTo later puts the data back into an instrument. Index 0 is the newest
 * entry in both lists, and each change ends in notify, which signals whether anything is left. The
 * XML form carries captions and view documents, not bars.
 */
#include "charts/HistoryList.h"

#include "core/ListIndexError.h"
#include "core/Reszveny.h"
#include "core/XmlAttr.h"

void TReszvenyProp::Init(const TReszveny &instrument)
{
    TradePos = instrument.TradePos;
    Count = instrument.Count;
    SeriesCount = instrument.SeriesCount;
    LoadedCount = instrument.LoadedCount;
    SetLastBar(instrument.LastBar());
}

void THistItem::Assign(const TCustomHistItem &source)
{
    TCustomHistItem::Assign(source);
    // A source of another item type supplies just what the base class copies; the caption, bars
    // and counters here then keep their values.
    const auto *item = dynamic_cast<const THistItem *>(&source);
    if (!item)
        return;
    m_caption = item->m_caption;
    m_bars.Assign(item->m_bars);
    m_xValues.Assign(item->m_xValues);
    m_prop.Assign(item->m_prop);
}

void THistItem::RestoreTo(TReszveny &instrument) const
{
    // Bars, positions and counters belong to one moment and are put back together. An item read
    // from XML has no bars, so it leaves the instrument empty with zero counts.
    instrument.DataList.Assign(m_bars);
    instrument.XValueList.Assign(m_xValues);
    instrument.TradePos = m_prop.TradePos;
    instrument.Count = m_prop.Count;
    instrument.SeriesCount = m_prop.SeriesCount;
    instrument.LoadedCount = m_prop.LoadedCount;
    instrument.SetLastBar(m_prop.LastBar());
}

void THistItem::ToXML(XmlNode node) const
{
    SetAttrStr(node, QStringLiteral("Caption"), m_caption);
    const QList<XmlNode> history = Document().documentElement().childElements();
    if (!history.isEmpty())
        node.appendCopy(history.first());
}

void THistItem::FromXML(const XmlNode &node)
{
    // Begins with a fresh root: ToXML writes the first child, which would otherwise be the empty
    // "History" made by Push.
    XmlNode root = Document().createDocumentElement(QStringLiteral("root"));
    const QList<XmlNode> children = node.childElements();
    if (!children.isEmpty())
        root.appendCopy(children.first());
}

XmlDocument &THistList::Push(const QString &caption, const TReszveny *instrument)
{
    auto item = std::make_unique<THistItem>(caption);
    if (instrument) {
        item->Bars().Assign(instrument->DataList);
        item->XValues().Assign(instrument->XValueList);
        item->Prop().Init(*instrument);
    }
    item->Document().createDocumentElement(QStringLiteral("root")).appendChild(QStringLiteral("History"));
    THistItem *pushed = item.get();
    m_items.insert(m_items.begin(), std::move(item));
    // One item at most goes per push: the 11th entry drops the oldest, but a list that moves have
    // brought to 13 stays at 13.
    if (m_items.size() > size_t(MaxPushCount))
        m_items.pop_back();
    notify();
    return pushed->Document();
}

THistItem *THistList::GetItem(int index) const
{
    checkIndex(index);
    return m_items[size_t(index)].get();
}

void THistList::Insert(int index, std::unique_ptr<THistItem> item)
{
    if (index < 0 || index > Count())
        throw ListIndexError(index);
    m_items.insert(m_items.begin() + index, std::move(item));
    notify();
}

void THistList::Delete(int index)
{
    checkIndex(index);
    m_items.erase(m_items.begin() + index);
    notify();
}

void THistList::Clear()
{
    m_items.clear();
    notify();
}

void THistList::ToXML(XmlNode node) const
{
    for (int i = 0; i < Count(); ++i)
        m_items[size_t(i)]->ToXML(node.appendChild(QStringLiteral("Item") + QString::number(i)));
}

void THistList::FromXML(const XmlNode &node)
{
    const QList<XmlNode> children = node.childElements();
    // Push puts each item in front, so Item2, Item1, Item0 are pushed in that order and Item0 ends
    // at index 0. With over ten children the trimming drops the last ones.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        Push(GetAttrStr(*it, QStringLiteral("Caption"), QLatin1String(DefaultCaption)), nullptr);
        m_items.front()->FromXML(*it);
    }
}

void THistList::notify()
{
    if (m_items.empty())
        Q_EMIT OnEmpty(this);
    else
        Q_EMIT OnNotEmpty(this);
}

void THistList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index);
}

void THistoryList::Move(THistList &from, THistList &to, int n)
{
    // Moving two from A, B, C to a list holding D leaves C and gives B, A, D. The loop ends early
    // when the source runs out.
    for (int i = 0; i < n && !from.IsEmpty(); ++i) {
        auto copy = std::make_unique<THistItem>();
        copy->Assign(*from.GetItem(0));
        to.Insert(0, std::move(copy));
        from.Delete(0);
    }
}

void THistoryList::MovePrevToNext(int n)
{
    Move(m_prevList, m_nextList, n);
}

void THistoryList::MoveNextToPrev(int n)
{
    Move(m_nextList, m_prevList, n);
}

void THistoryList::ToXML(XmlNode node) const
{
    m_prevList.ToXML(node.appendChild(QStringLiteral("PrevList")));
    m_nextList.ToXML(node.appendChild(QStringLiteral("NextList")));
}

void THistoryList::FromXML(const XmlNode &node)
{
    const QList<XmlNode> children = node.childElements();
    if (children.size() > 0)
        m_prevList.FromXML(children[0]);
    if (children.size() > 1)
        m_nextList.FromXML(children[1]);
}
