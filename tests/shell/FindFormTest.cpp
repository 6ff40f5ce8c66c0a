// The Yahoo symbol search: the CSV reader, the request, the additions to the tree and every failure.
#include "shell/FindForm.h"

#include "StandinService.h"
#include "core/GlassButton.h"
#include "core/QvIniFile.h"
#include "core/YahooData.h"
#include "dataservice/HttpConn.h"
#include "shell/QuoteCsv.h"
#include "shell/YahooInstFile.h"
#include "support/DialogDriver.h"
#include "support/TinyProxy.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A doubled quote inside a quoted field stands for one quote, and a comma there belongs to the
// field. An empty line gives one empty field, not an empty list, and a quote that is never closed
// takes the rest of the line, comma included.
TEST(QuoteCsv, FieldsHonourQuotes)
{
    const struct
    {
        QString line;
        QStringList fields;
    } cases[] = {
        {"\"Microsoft Corporation\",\"NasdaqNM\"", {"Microsoft Corporation", "NasdaqNM"}},
        {"\"Apple, Inc.\",\"NasdaqNM\"", {"Apple, Inc.", "NasdaqNM"}},
        {"\"A \"\"B\"\" C\",NYSE", {"A \"B\" C", "NYSE"}},
        {"Plain,N/A", {"Plain", "N/A"}},
        {"\"Only one\"", {"Only one"}},
        {"", {""}},
        {"a,,b", {"a", "", "b"}},
        {"\"unterminated,x", {"unterminated,x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadQuoteCsvLine(c.line), c.fields) << c.line.toStdString();
}

TEST(QuoteCsv, SymbolIsOneEncodedValueOfTheQuery)
{
    // The address has to come out without a settings object as well.
    GlobalIni = nullptr;
    const QUrl url = TFindForm::QuoteAddress(QStringLiteral("A&B#C=D+E F"), QStringLiteral("nx"));
    EXPECT_EQ(url.path(), QStringLiteral("/d/quotes.csv"));
    // Unencoded, the symbol's own &, # and = would end or split the value, and + can be read as a
    // space. With A%26B%23C%3DD%2BE%20F the one bare & left is the separator before f.
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("s=A%26B%23C%3DD%2BE%20F&f=nx"));
}

class SymbolSearch : public ::testing::Test
{
protected:
    // The order matters: the old settings file goes before the new settings object is made, and
    // GlobalIni is set before the form is built. The log is cleared last, so that a test counts
    // just the requests it causes itself.
    void SetUp() override
    {
        ASSERT_TRUE(standin.isRunning());
        QDir().mkpath(StandinService::dataDir());
        QFile::remove(TQvIniFile::defaultFileName());
        ASSERT_TRUE(standin.writeWebRoot());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        form = new TFindForm(&tree);
        form->show();
        ASSERT_TRUE(standin.clearLog());
    }

    // The form goes while GlobalIni still points to live settings. A test may delete the form
    // itself: the QPointer is then null and this delete does nothing.
    void TearDown() override
    {
        delete form;
        GlobalIni = nullptr;
    }

    QLineEdit *symbolEdit() const { return form->findChild<QLineEdit *>(QStringLiteral("SymbolEdit")); }
    QString label(const char *name) const
    {
        return form->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    TGlassButton *button(const char *name) const
    {
        return form->findChild<TGlassButton *>(QString::fromLatin1(name));
    }

    // Types the symbol, presses Enter and waits for the answer.
    void search(const QString &symbol)
    {
        symbolEdit()->setText(symbol);
        symbolEdit()->setFocus();
        QTest::keyClick(symbolEdit(), Qt::Key_Return);
        // Searching() is tested before any waiting, so a search that sends nothing returns at
        // once. A failed ASSERT in this helper leaves the helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Searching(); }, 15000));
    }

    void searchAndAdd(const QString &symbol)
    {
        search(symbol);
        ASSERT_TRUE(button("AddButton")->isEnabled()) << symbol.toStdString();
        button("AddButton")->click();
    }

    QStringList quoteTargets()
    {
        QStringList targets;
        // Method and target are joined, as in "GET /d/quotes.csv?s=MSFT&f=nx", so one comparison
        // covers the number, order and content of the requests.
        for (const LoggedRequest &request : standin.requestLog())
            targets.append(QString::fromUtf8(request.method + ' ' + request.target));
        return targets;
    }

    // The tree as "exchange: name (symbol), ..." lines.
    QStringList treeText() const
    {
        QStringList lines;
        // The symbol is read from the data behind the item and not from its text, so the lines
        // also prove that the right record was attached to the name.
        for (int row = 0; row < tree.rowCount(); ++row) {
            const QStandardItem *market = tree.item(row);
            QStringList names;
            for (int k = 0; k < market->rowCount(); ++k)
                names.append(market->child(k)->text() + QStringLiteral(" (") +
                             market->child(k)->data(TYahooData::YahooDataRole).value<TYahooData>().Symbol +
                             u')');
            lines.append(market->text() + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        }
        return lines;
    }

    StandinService standin;
    std::unique_ptr<TQvIniFile> ini;
    QStandardItemModel tree;
    // Becomes null by itself when the form is destroyed.
    QPointer<TFindForm> form;
};

TEST_F(SymbolSearch, FoundInstrumentsAreAddedUnderTheirExchange)
{
    DialogDriver driver;
    // The exchange already in the tree is Nasdaq while the answer says NasdaqNM. The two must stay
    // separate rows, which a match on the beginning of the name would break.
    YahooInstFile::AddSymbol(YahooInstFile::AddMarket(tree, QStringLiteral("Nasdaq")), QStringLiteral("Régi"),
                             QStringLiteral("OLD"));
    search(QString());
    EXPECT_TRUE(quoteTargets().isEmpty()) << "an empty symbol sends nothing";

    search(QStringLiteral("MSFT"));
    EXPECT_EQ(quoteTargets(), QStringList{"GET /d/quotes.csv?s=MSFT&f=nx"});
    EXPECT_EQ(label("InstName"), QStringLiteral("Microsoft Corporation"));
    EXPECT_EQ(label("StockName"), QStringLiteral("NasdaqNM"));
    EXPECT_TRUE(button("AddButton")->isEnabled());
    button("AddButton")->click();
    EXPECT_TRUE(label("InstName").isEmpty());
    EXPECT_TRUE(label("StockName").isEmpty());
    EXPECT_TRUE(symbolEdit()->text().isEmpty());
    EXPECT_FALSE(button("AddButton")->isEnabled());
    EXPECT_EQ(form->focusWidget(), symbolEdit()) << "ready for the next search";

    searchAndAdd(QStringLiteral("AAPL"));
    searchAndAdd(QStringLiteral("SIE.DE"));
    EXPECT_EQ(treeText(),
              (QStringList{"Nasdaq: Régi (OLD)", "NasdaqNM: Microsoft Corporation (MSFT), Apple Inc. (AAPL)",
                           "XETRA: Siemens AG (SIE.DE)"}));

    // A name already listed anywhere, under any exchange, is refused.
    tree.item(0)->appendRow(new QStandardItem(QStringLiteral("International Business Machines")));
    // MSFT was added above under NasdaqNM. IBM is found by the name just put under Nasdaq on an
    // item without Yahoo data, so the comparison goes by name, not by symbol or exchange.
    for (const char *symbol : {"MSFT", "IBM"}) {
        searchAndAdd(QString::fromLatin1(symbol));
        EXPECT_TRUE(driver.saw(TFindForm::AlreadyListedText)) << symbol;
        // Without this the message for MSFT would also satisfy the check for IBM.
        driver.messages.clear();
    }
    // Still three exchanges, with two instruments under NasdaqNM: a refusal leaves no empty
    // exchange row behind.
    EXPECT_EQ(tree.rowCount(), 3);
    EXPECT_EQ(tree.item(1)->rowCount(), 2);
}

TEST_F(SymbolSearch, EveryFailureShowsItsMessageAndChangesNothing)
{
    // A good result comes first, so that the failures below have something they could wrongly
    // clear.
    search(QStringLiteral("MSFT"));
    ASSERT_TRUE(button("AddButton")->isEnabled());
    struct Case
    {
        QByteArray fault;
        QString message;
    };
    // Decoded, the second fault answers "Only one", a line with a single field, and the third
    // "Name, with comma","N/A", a line whose exchange is N/A. Both count as not found, just like
    // an unknown symbol.
    const Case cases[] = {
        {"", TFindForm::NotFoundText}, // the stand-in does not know the symbol
        {"page=quotes.csv&count=1&error=%22Only%20one%22", TFindForm::NotFoundText},
        {"page=quotes.csv&count=1&error=%22Name%2C%20with%20comma%22%2C%22N%2FA%22", TFindForm::NotFoundText},
        {"page=quotes.csv&count=1&status=500",
         QStringLiteral("HTTP Hiba: 500\r\n\nKérem ellenőrizze az internet kapcsolatot!")},
        {"page=quotes.csv&count=1&drop=1", QStringLiteral("A kiszolgáló nem elérhető.")},
    };
    for (const Case &c : cases) {
        // A new driver for each case keeps its message list to that case, so the size check below
        // means exactly one message per failure.
        DialogDriver driver;
        if (!c.fault.isEmpty()) {
            ASSERT_TRUE(standin.control(QStringLiteral("fault"), c.fault));
        }
        search(QStringLiteral("NOSUCH"));
        ASSERT_EQ(driver.messages.size(), 1) << c.fault.constData();
        EXPECT_TRUE(driver.saw(c.message)) << c.fault.constData() << driver.messages.value(0).toStdString();
        EXPECT_EQ(label("InstName"), QStringLiteral("Microsoft Corporation")) << c.fault.constData();
        EXPECT_TRUE(button("AddButton")->isEnabled()) << c.fault.constData();
    }

    // Quotes inside a quoted name.
    ASSERT_TRUE(standin.control(QStringLiteral("fault"),
                                "page=quotes.csv&count=1&error=%22A%20%22%22B%22%22%22%2C%22NYSE%22"));
    // The answer decodes to "A ""B""","NYSE". Of the three quotes that end the name, the first two
    // are one literal quote and the third closes the field, which gives A "B".
    search(QStringLiteral("AB"));
    EXPECT_EQ(label("InstName"), QStringLiteral("A \"B\""));
    EXPECT_EQ(label("StockName"), QStringLiteral("NYSE"));
}

TEST_F(SymbolSearch, ButtonsWaitForTheAnswerAndClosingDropsIt)
{
    DialogDriver driver;
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=quotes.csv&count=1&delay=1000"));
    symbolEdit()->setText(QStringLiteral("MSFT"));
    button("FindButton")->click();
    // No events are processed between the click and these checks, so the search has to mark itself
    // as running and disable the buttons within the click itself.
    EXPECT_TRUE(form->Searching());
    EXPECT_FALSE(button("FindButton")->isEnabled());
    EXPECT_FALSE(button("AddButton")->isEnabled());
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The form is destroyed while its request is still unanswered.
    delete form;
    // 1300 ms outlasts the 1000 ms delay, so an answer that still reached the deleted form would
    // do its harm within this wait.
    QTest::qWait(1300);
    EXPECT_TRUE(driver.messages.isEmpty());
    EXPECT_EQ(tree.rowCount(), 0);
}

TEST_F(SymbolSearch, SearchesThroughAnAuthenticatingProxy)
{
    TinyProxy proxy;
    ASSERT_NE(proxy.port(), 0);
    proxy.useForHttp();
    THttpConn conn;
    HttpConn = &conn;
    // Declared after conn, the guard runs before conn is destroyed, and also when an ASSERT leaves
    // the test early. HttpConn and the environment variable are shared by the whole process and
    // would otherwise reach later tests.
    const auto restore = qScopeGuard([] {
        HttpConn = nullptr;
        qunsetenv("http_proxy");
    });
    int asked = 0;
    conn.SetProxyCredentialsSource([&asked](bool, QString &user, QString &password) {
        ++asked;
        user = TinyProxy::User;
        password = TinyProxy::Password;
        return true;
    });
    {
        // The fixture's form was built before the proxy was set up, so this test builds its own.
        // The inner block destroys it before the connection it may use.
        TFindForm proxied(&tree);
        proxied.show();
        auto *edit = proxied.findChild<QLineEdit *>(QStringLiteral("SymbolEdit"));
        edit->setText(QStringLiteral("IBM"));
        proxied.FindButtonClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !proxied.Searching(); }, 15000));
        EXPECT_EQ(proxied.findChild<QLabel *>(QStringLiteral("StockName"))->text(), QStringLiteral("NYSE"));
    }
    // Zero would mean that the request did not have to log in at the proxy, two that the password
    // was asked for again.
    EXPECT_EQ(asked, 1);
}

} // namespace
