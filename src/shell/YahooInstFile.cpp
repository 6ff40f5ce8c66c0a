/*
 * Converts between the two-level item tree of Yahoo markets and symbols and an XML document.
 * Reading clears the tree, then adds a market item for each child of the document element and a
 * symbol item for each child of that. Writing walks the items depth first with a recursive helper
 * that counts them as it goes, since element names carry that count. A failed load or save copies
 * the document's error text to m_error.
 */
#include "shell/YahooInstFile.h"

#include "core/InstrumentPages.h"
#include "core/XmlAttr.h"
#include "core/YahooData.h"
#include "platform/SpecialFolders.h"
#include "platform/XmlDocument.h"

#include <QStandardItemModel>

namespace {

const QString NameAttr = QStringLiteral("Name");
const QString SymbolAttr = QStringLiteral("Symbol");

// The image number goes into InstrumentPages::ImageRole: AddMarket passes 0 and AddSymbol passes
// 1.
QStandardItem *node(const QString &name, int image)
{
    auto *item = new QStandardItem(name);
    item->setEditable(false);
    item->setData(image, InstrumentPages::ImageRole);
    return item;
}

// Writes the node's symbols when it has any; position counts the nodes of the flat list before it.
void writeNode(XmlNode root, const QStandardItem *item, int &position)
{
    // Taken before the children are visited, so a parent is numbered ahead of them: a first market
    // with two symbols is 0, its symbols take 1 and 2, and the next market becomes Exchange3.
    const int own = position++;
    if (item->rowCount() > 0) {
        XmlNode exchange = root.appendChild(QStringLiteral("Exchange") + QString::number(own));
        SetAttrStr(exchange, NameAttr, item->text());
        for (int k = 0; k < item->rowCount(); ++k) {
            const QStandardItem *child = item->child(k);
            XmlNode inst = exchange.appendChild(QStringLiteral("Inst") + QString::number(k));
            SetAttrStr(inst, NameAttr, child->text());
            SetAttrStr(inst, SymbolAttr, child->data(TYahooData::YahooDataRole).value<TYahooData>().Symbol);
        }
    }
    // Symbols without children write nothing here, but the call must still be made to move
    // position on.
    for (int k = 0; k < item->rowCount(); ++k)
        writeNode(root, item->child(k), position);
}

} // namespace

QString YahooInstFile::DefaultFileName()
{
    return SpecialFolders::dataDir() + QStringLiteral("/YahooInst.xml");
}

QStandardItem *YahooInstFile::AddMarket(QStandardItemModel &tree, const QString &name)
{
    QStandardItem *market = node(name, 0);
    tree.appendRow(market);
    return market;
}

QStandardItem *YahooInstFile::AddSymbol(QStandardItem *market, const QString &name, const QString &symbol)
{
    QStandardItem *item = node(name, 1);
    // The symbol is kept beside the shown name, under the role writeNode reads it back from.
    item->setData(QVariant::fromValue(TYahooData{symbol}), TYahooData::YahooDataRole);
    market->appendRow(item);
    return item;
}

bool YahooInstFile::Read(const QString &fileName, QStandardItemModel &tree)
{
    tree.clear();
    XmlDocument document;
    if (!document.load(fileName)) {
        m_error = document.errorString();
        return false;
    }
    for (const XmlNode &exchange : document.documentElement().childElements()) {
        QStandardItem *market = AddMarket(tree, GetAttrStr(exchange, NameAttr, QString()));
        for (const XmlNode &inst : exchange.childElements())
            AddSymbol(market, GetAttrStr(inst, NameAttr, QString()), GetAttrStr(inst, SymbolAttr, QString()));
    }
    return true;
}

bool YahooInstFile::Write(const QStandardItemModel &tree, const QString &fileName)
{
    XmlDocument document;
    XmlNode root = document.createDocumentElement(QStringLiteral("YahooInstList"));
    int position = 0;
    for (int row = 0; row < tree.rowCount(); ++row)
        writeNode(root, tree.item(row), position);
    if (!document.save(fileName)) {
        m_error = document.errorString();
        return false;
    }
    return true;
}
