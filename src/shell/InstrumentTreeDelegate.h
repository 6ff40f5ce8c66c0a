#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Paints the instrument trees' nodes with the main window's tree pictures, chosen by the node's
// InstrumentPages::ImageRole: 0 a folder, 1 an instrument; a node without one has no picture. A node whose
// name the tree's width cuts shows the whole name as its tooltip; a node shown whole has none.
class TInstrumentTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TInstrumentTreeDelegate(QObject *parent = nullptr);

    static QIcon FolderPicture();
    static QIcon InstrumentPicture();

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QIcon m_folder;
    QIcon m_instrument;
};
