#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class HttpRequest;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class TGlassButton;
struct HttpResult;

// "Yahoo Finance Instrumentum kereső": looks a symbol up at the quote service and adds the instrument
// under its exchange in the main window's Yahoo tree. A search runs in the background with the buttons
// disabled; closing the dialog drops it.
class TFindForm : public QDialog
{
    Q_OBJECT
public:
    static const QString NotFoundText;
    static const QString AlreadyListedText;

    TFindForm(QStandardItemModel *yahooTree, QWidget *parent = nullptr);

    // The quote service, [Connection] "QuoteRoot" (scheme and host).
    static QString QuoteRoot();
    // The CSV quote address with the symbol as one percent-encoded value.
    static QUrl QuoteAddress(const QString &symbol, const QString &fields);

    void FindButtonClick();
    void AddButtonClick();
    bool Searching() const;

    QString Symbol;
    QString QuoteFields;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void HTTPDone(const HttpResult &result);
    void ShowResult(const QStringList &lines);
    void setSearching(bool searching);

    QStandardItemModel *yahooTree;
    QLineEdit *SymbolEdit;
    QLabel *InstName;
    QLabel *StockName;
    TGlassButton *FindButton;
    TGlassButton *AddButton;
    TGlassButton *CancelButton;
    HttpRequest *HTTP;
    bool addEnabledBefore = false;
};
