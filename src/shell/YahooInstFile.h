#pragma once

#include <QString>

class QStandardItem;
class QStandardItemModel;

// "YahooInst.xml": the Yahoo tree of markets and their symbols. The document element "YahooInstList"
// holds one "Exchange"<n> element per market that has symbols ("Name"), where n is the market node's
// position in the tree's flat list of all nodes, and under it one "Inst"<k> element per symbol ("Name",
// "Symbol"), k counted from 0 under its market. The reader goes by position only, not by these names.
class YahooInstFile
{
public:
    static QString DefaultFileName(); // DataDir + "/YahooInst.xml"

    // Replaces the tree's nodes with the file's markets and symbols. On an unreadable file the tree is
    // left empty, false is returned and errorString() says why.
    bool Read(const QString &fileName, QStandardItemModel &tree);
    // Writes the tree atomically; false with errorString() when it cannot be written.
    bool Write(const QStandardItemModel &tree, const QString &fileName);
    QString errorString() const { return m_error; }

    // A market node and a symbol node of the Yahoo tree, as the reader and the symbol search add them.
    static QStandardItem *AddMarket(QStandardItemModel &tree, const QString &name);
    static QStandardItem *AddSymbol(QStandardItem *market, const QString &name, const QString &symbol);

private:
    QString m_error;
};
