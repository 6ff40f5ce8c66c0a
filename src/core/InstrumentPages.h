#pragma once

#include "core/InstrumentList.h"

#include <QStandardItemModel>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// The instrument pager's pages: one page per top-level "menu" line of the ticker list, each with a tree of
// instruments (at most three levels). A node's text is the instrument's name; its IdRole holds the
// instrument's id (its slot in the main window's id-indexed list), its ImageRole the picture of the
// trees' image list (0 a folder, 1 an instrument) and its GroupRole whether it is a group ("menu") node.
class InstrumentPages
{
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;
    static constexpr int GroupRole = Qt::UserRole + 4;

    struct Page
    {
        QString Caption;
        QString ComponentName; // "Panel" + the page's number
        int Id = 0;
        std::unique_ptr<QStandardItemModel> Tree;
    };

    // Builds the pages from the ticker list's records in the order received: each parent before its
    // children. A record that fits no tree (before the first page, or whose parent is not the page, the
    // last top-level node or the last level-2 node) is left out.
    static InstrumentPages Build(const TInstrumentList &records);

    // The instrument of a tree node: its id; none for a group node or a node without an id.
    static std::optional<int> InstrumentOf(const QModelIndex &node);
    // The instrument a drag carries: that of the current node when the drag's source is a tree view;
    // none for any other source.
    static std::optional<int> InstrumentOfDrag(const QObject *source);

    int Count() const { return int(pages.size()); }
    const Page &GetPage(int index) const { return pages.at(size_t(index)); }

private:
    std::vector<Page> pages;
};
