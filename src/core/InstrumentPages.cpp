/*
 * Turns a flat, ordered record list into pages of trees and reads instrument ids back from tree
 * nodes. Build makes a single pass, remembering only the current page and the last node on its
 * first two levels, so parents must come before their children. The roles set in makeNode are what
 * InstrumentOf later reads.
 */
#include "core/InstrumentPages.h"

#include <QTreeView>

namespace {

const QString MenuKind = QStringLiteral("menu");

QStandardItem *makeNode(const TInstData &record, int image)
{
    auto *item = new QStandardItem(record.Name);
    item->setEditable(false);
    item->setData(record.Id, InstrumentPages::IdRole);
    item->setData(image, InstrumentPages::ImageRole);
    if (record.Kind == MenuKind)
        item->setData(true, InstrumentPages::GroupRole);
    return item;
}

} // namespace

InstrumentPages InstrumentPages::Build(const TInstrumentList &records)
{
    InstrumentPages result;
    QStandardItem *level1 = nullptr;
    QStandardItem *level2 = nullptr;
    int level1Id = 0;
    int level2Id = 0;

    for (const TInstData &record : records) {
        if (record.Kind == MenuKind && record.ParentId == 0) {
            Page page;
            page.Caption = record.Name;
            // The count is taken before the page is added, so numbering starts at "Panel0".
            page.ComponentName = QStringLiteral("Panel") + QString::number(result.Count());
            page.Id = record.Id;
            page.Tree = std::make_unique<QStandardItemModel>();
            result.pages.push_back(std::move(page));
            // Forgetting the old nodes keeps later records from being attached to an earlier
            // page's tree.
            level1 = level2 = nullptr;
            continue;
        }
        if (result.pages.empty())
            continue;
        Page &page = result.pages.back();
        if (record.ParentId == page.Id) {
            // An "index" record gets the folder picture but no GroupRole, so InstrumentOf still
            // returns its id.
            const bool folder = record.Kind == MenuKind || record.Kind == QStringLiteral("index");
            level1 = makeNode(record, folder ? 0 : 1);
            page.Tree->appendRow(level1);
            level1Id = record.Id;
            // A new first-level node ends the previous branch, so its second-level node takes no
            // more children.
            level2 = nullptr;
        } else if (level1 && record.ParentId == level1Id) {
            level2 = makeNode(record, record.Kind == MenuKind ? 0 : 1);
            level1->appendRow(level2);
            level2Id = record.Id;
        } else if (level2 && record.ParentId == level2Id) {
            // This node is not remembered, which limits the depth to three: after page 5, records
            // 7 (parent 5), 8 (parent 7) and 9 (parent 8) fit, but a child of 9 does not.
            level2->appendRow(makeNode(record, 1));
        }
    }
    return result;
}

std::optional<int> InstrumentPages::InstrumentOf(const QModelIndex &node)
{
    const QVariant id = node.data(IdRole);
    // An invalid index yields no id and so gives none.
    if (!id.isValid() || node.data(GroupRole).toBool())
        return std::nullopt;
    return id.toInt();
}

std::optional<int> InstrumentPages::InstrumentOfDrag(const QObject *source)
{
    const auto *tree = qobject_cast<const QTreeView *>(source);
    if (!tree)
        return std::nullopt;
    return InstrumentOf(tree->currentIndex());
}
