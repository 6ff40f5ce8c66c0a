/*
 * Looks up a symbol with a background HTTP request and files the instrument found in a tree model
 * that the caller supplies and the dialog keeps only a pointer to. FindButtonClick locks the
 * controls and starts the request; HTTPDone unlocks them and passes the reply to ShowResult, which
 * fills the labels and enables the add button. AddButtonClick then reads the labels and changes
 * the tree. The model must outlive the dialog.
 */
#include "shell/FindForm.h"

#include "core/DialogForm.h"
#include "core/GlassButton.h"
#include "core/QvIniFile.h"
#include "core/TitleBar.h"
#include "dataservice/HttpConn.h"
#include "platform/WindowsFont.h"
#include "shell/QuoteCsv.h"
#include "shell/YahooInstFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <functional>

namespace {

// The exchange field holding this text is treated as an unknown symbol.
const QString NotAvailable = QStringLiteral("N/A");

// Every node of the tree, parents before their children, in the tree's order.
void forEachNode(const QStandardItemModel &tree, const std::function<bool(QStandardItem *)> &visit)
{
    // A true from visit ends the whole walk: each level returns it to the one above, and the loop
    // over the top rows stops too. The function is held in a variable so that it can call itself.
    std::function<bool(QStandardItem *)> walk = [&](QStandardItem *item) {
        if (visit(item))
            return true;
        for (int row = 0; row < item->rowCount(); ++row) {
            if (walk(item->child(row)))
                return true;
        }
        return false;
    };
    for (int row = 0; row < tree.rowCount(); ++row) {
        if (walk(tree.item(row)))
            return;
    }
}

QLabel *resultLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The text comes from the service, so anything in it that looks like markup is shown
    // literally.
    label->setTextFormat(Qt::PlainText);
    QFont font = WindowsFont::font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #083772"));
    return label;
}

} // namespace

const QString TFindForm::NotFoundText = QStringLiteral("Sajnos ilyen instrumentum nem található!");
const QString TFindForm::AlreadyListedText = QStringLiteral("Ez az instrumentum már szerepel a listában!");

TFindForm::TFindForm(QStandardItemModel *tree, QWidget *parent)
    : QDialog(parent), yahooTree(tree), SymbolEdit(new QLineEdit(this)), InstName(resultLabel(this)),
      StockName(resultLabel(this)), FindButton(new TGlassButton(this)), AddButton(new TGlassButton(this)),
      CancelButton(new TGlassButton(this)), HTTP(new HttpRequest(this))
{
    setWindowTitle(QStringLiteral("Yahoo Finance Instrumentum kereső"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(WindowsFont::font(QStringLiteral("Tahoma"), 8));
    SymbolEdit->setObjectName(QStringLiteral("SymbolEdit"));
    InstName->setObjectName(QStringLiteral("InstName"));
    StockName->setObjectName(QStringLiteral("StockName"));
    FindButton->setObjectName(QStringLiteral("FindButton"));
    AddButton->setObjectName(QStringLiteral("AddButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    FindButton->setText(QStringLiteral("Keresés"));
    AddButton->setText(QStringLiteral("Felvesz"));
    CancelButton->setText(QStringLiteral("Mégse"));
    CancelButton->SetCancel(true);
    AddButton->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Szimbólum:"), this), 0, 0);
    grid->addWidget(SymbolEdit, 0, 1);
    grid->addWidget(FindButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Név:"), this), 1, 0);
    grid->addWidget(InstName, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tőzsde:"), this), 2, 0);
    grid->addWidget(StockName, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    const QMargins margins = grid->contentsMargins();
    // An invisible item of no height across all three columns keeps the window at least 371 pixels
    // wide. With side margins of 9 each it is 353 wide, and 353 + 18 = 371. It goes in row 4,
    // below the four rows already filled.
    grid->addItem(
        new QSpacerItem(371 - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, 3);
    // The window follows the layout's size hint and the user cannot resize it, but a long
    // instrument name can still widen it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    TitleBar::Fit(this);

    HTTP->setTimeout(THttpConn::HttpTimeoutMs);
    // Without the shared connection object the request still runs, just with no proxy handler
    // attached.
    if (HttpConn)
        HttpConn->AttachProxyHandler(HTTP);
    connect(HTTP, &HttpRequest::finished, this, &TFindForm::HTTPDone);
    connect(FindButton, &QAbstractButton::clicked, this, &TFindForm::FindButtonClick);
    connect(AddButton, &QAbstractButton::clicked, this, &TFindForm::AddButtonClick);
    connect(CancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

QString TFindForm::QuoteRoot()
{
    const QString fallback = QStringLiteral("https://download.finance.yahoo.com");
    return GlobalIni
               ? GlobalIni->readString(QStringLiteral("Connection"), QStringLiteral("QuoteRoot"), fallback)
               : fallback;
}

// Trailing slashes of the root are cut so that exactly one stands before the path. Encoding the
// symbol keeps its own special characters out of the query's structure: "A&B" with fields "nx"
// gives "s=A%26B&f=nx", whereas a bare "&" would end the value after "A".
QUrl TFindForm::QuoteAddress(const QString &symbol, const QString &fields)
{
    QString root = QuoteRoot();
    while (root.endsWith(u'/'))
        root.chop(1);
    QUrl url(root + QStringLiteral("/d/quotes.csv"));
    url.setQuery(QStringLiteral("s=") + QString::fromLatin1(QUrl::toPercentEncoding(symbol)) +
                     QStringLiteral("&f=") + QString::fromLatin1(QUrl::toPercentEncoding(fields)),
                 QUrl::StrictMode);
    return url;
}

bool TFindForm::Searching() const
{
    return HTTP->isRunning();
}

// Enter searches from the symbol; on a focused button it presses that button.
void TFindForm::keyPressEvent(QKeyEvent *event)
{
    // Enter is kept from QDialog, whose own handling could press a default button. With the focus
    // on neither a button nor the symbol it does nothing.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (auto *button = qobject_cast<TGlassButton *>(focusWidget()))
        button->click();
    else if (focusWidget() == SymbolEdit)
        FindButtonClick();
}

void TFindForm::FindButtonClick()
{
    // Guards against a second start while a request is running, since the method can also be
    // called directly.
    if (SymbolEdit->text().isEmpty() || Searching())
        return;
    // The order of the letters matters: ShowResult reads the first field as the name and the
    // second as the exchange.
    QuoteFields = QStringLiteral("nx");
    Symbol = SymbolEdit->text();
    setSearching(true);
    HTTP->start(QuoteAddress(Symbol, QuoteFields), {});
}

// Calls come in pairs, true and then false. The add button's state has to be noted before it is
// disabled, since the second call restores it.
void TFindForm::setSearching(bool searching)
{
    if (searching)
        addEnabledBefore = AddButton->isEnabled();
    FindButton->setEnabled(!searching);
    SymbolEdit->setEnabled(!searching);
    AddButton->setEnabled(!searching && addEnabledBefore);
    // A disabled field cannot hold the focus, so it is given back only after the field has been
    // enabled again.
    if (!searching)
        SymbolEdit->setFocus();
}

void TFindForm::HTTPDone(const HttpResult &result)
{
    // Must come before ShowResult, because it puts the add button back to its earlier state and
    // would undo the enabling done there.
    setSearching(false);
    if (!result.ok()) {
        ShowDialog(RequestErrorText(result), dtError, mbOK);
        return;
    }
    ShowResult(result.lines());
}

void TFindForm::ShowResult(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const QStringList fields = ReadQuoteCsvLine(lines.first());
    // The size is tested first, so a reply with a single field counts as not found instead of
    // being read past its end.
    if (fields.size() < 2 || fields.at(1) == NotAvailable) {
        ShowDialog(NotFoundText, dtWarning, mbOK);
        return;
    }
    InstName->setText(fields.at(0));
    StockName->setText(fields.at(1));
    AddButton->setEnabled(true);
}

void TFindForm::AddButtonClick()
{
    const QString name = InstName->text();
    const QString exchange = StockName->text();
    bool listed = false;
    QStandardItem *market = nullptr;
    // One walk answers two questions. A node without children is an instrument, and one with the
    // same name makes this a duplicate under whatever exchange it stands; the first node with
    // children that bears the exchange's name is the market. The walk stops early only for a
    // duplicate.
    forEachNode(*yahooTree, [&](QStandardItem *node) {
        if (node->rowCount() == 0 && node->text() == name)
            listed = true;
        else if (!market && node->rowCount() > 0 && node->text() == exchange)
            market = node;
        return listed;
    });
    if (listed) {
        ShowDialog(AlreadyListedText, dtWarning, mbOK);
        return;
    }
    // The market is created only after the duplicate check, so a refused instrument adds no empty
    // branch to the tree.
    if (!market)
        market = YahooInstFile::AddMarket(*yahooTree, exchange);
    YahooInstFile::AddSymbol(market, name, Symbol);
    InstName->clear();
    StockName->clear();
    SymbolEdit->clear();
    // The dialog stays for the next search; the disabled button must not pass the focus on to "Mégse".
    SymbolEdit->setFocus();
    AddButton->setEnabled(false);
}
