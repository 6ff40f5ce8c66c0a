#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Paints the instrument trees' nodes with the main window's tree pictures, chosen by the node's
// InstrumentPages::ImageRole: 0 a folder, 1 an instrument; a node without one has no picture.
class TInstrumentTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TInstrumentTreeDelegate(QObject *parent = nullptr);

    static QIcon FolderPicture();
    static QIcon InstrumentPicture();

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QIcon m_folder;
    QIcon m_instrument;
};
