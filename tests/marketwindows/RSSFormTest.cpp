// The news window against the stand-in service: fetching, refetching, failures, links and its element.
#include "marketwindows/RSSForm.h"

#include "StandinService.h"
#include "core/QvIniFile.h"
#include "dataservice/HttpConn.h"
#include "marketwindows/RssPage.h"
#include "platform/XmlDocument.h"
#include "support/DialogDriver.h"
#include "support/TinyProxy.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Catches the addresses the program hands to the user's browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its method name, so open has to stay a public slot in a Q_OBJECT
    // class. The file and javascript schemes are caught too, so an address that ought to be
    // dropped would land in opened instead of passing unnoticed.
    BrowserStandIn()
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // URL handlers are registered for the whole process and point at this object, so they are
    // taken back before it goes.
    ~BrowserStandIn() override
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Kept in call order and compared as a whole list, so one address too many fails a test as
    // surely as a missing one.
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class NewsWindow : public ::testing::Test
{
protected:
    // The settings file is removed before TQvIniFile is constructed, so values from an earlier
    // test cannot carry over. A fatal failure in here skips the test body, but TearDown still
    // runs.
    void SetUp() override
    {
        ASSERT_TRUE(standin.isRunning());
        QDir().mkpath(StandinService::dataDir());
        QFile::remove(TQvIniFile::defaultFileName());
        ASSERT_TRUE(standin.writeWebRoot());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        // The window's title is built from this name: "Teszt" becomes "Teszt hírek" in the first
        // test.
        GlobalIni->writeString(QStringLiteral("Connection"), QStringLiteral("NewsName"),
                               QStringLiteral("Teszt"));
        // Cleared last, so feedRequests counts from zero when the test body starts.
        ASSERT_TRUE(standin.clearLog());
    }

    // GlobalIni only borrows the object that ini owns. It is reset here because ini is destroyed
    // with the fixture right after.
    void TearDown() override { GlobalIni = nullptr; }

    // Recounts the log on each call, so the result is the total since SetUp and not the number
    // since the last call. Each matching request adds true, that is 1.
    int feedRequests()
    {
        int count = 0;
        for (const LoggedRequest &request : standin.requestLog())
            count += request.method == "GET" && request.target == "/rss/cikkek/all.xml";
        return count;
    }

    static QString shown(const TRSSForm &form) { return form.Viewer()->toPlainText(); }

    // Waits until the page holds text.
    static bool waitForPage(const TRSSForm &form, const QString &text)
    {
        // qWaitFor keeps the event loop running between checks, which lets the fetch and the
        // timers proceed. It returns as soon as the text appears and gives false after 5000 ms.
        return QTest::qWaitFor([&] { return shown(form).contains(text); }, 5000);
    }

    StandinService standin{{QStringLiteral("--speed"), QStringLiteral("0")}};
    std::unique_ptr<TQvIniFile> ini;
};

// The title is on the page in both display modes and the text only when descriptions are shown, so
// the text disappearing marks the switch to titles only.
const QString FirstTitle = QStringLiteral("Emelkedéssel nyitott a budapesti parkett");
const QString FirstText = QStringLiteral("A BUX emelkedéssel kezdte a napot.");

TEST_F(NewsWindow, ShowsTheFeedAndFetchesAgainOnAnOptionChangeAndOnTheTimer)
{
    TRSSForm form(nullptr, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Teszt hírek"));
    form.show();
    // No events have been processed since show(), and the count confirms that showing the window
    // does not fetch by itself.
    EXPECT_EQ(feedRequests(), 0) << "the first fetch waits about a second";
    ASSERT_TRUE(waitForPage(form, FirstTitle));
    EXPECT_TRUE(shown(form).contains(FirstText));
    EXPECT_EQ(feedRequests(), 1);

    // The actions are found by object name. A renamed action gives a null pointer, which the
    // assertion below stops before it is used.
    auto *titlesOnly = form.PopupMenu()->findChild<QAction *>(QStringLiteral("Csakcm1"));
    auto *withText = form.PopupMenu()->findChild<QAction *>(QStringLiteral("Cmtartalom1"));
    ASSERT_TRUE(titlesOnly && withText);
    EXPECT_TRUE(withText->isChecked());
    titlesOnly->trigger();
    EXPECT_TRUE(titlesOnly->isChecked());
    EXPECT_FALSE(withText->isChecked());
    // Together with the count of 2 below, this shows that the option change caused exactly one
    // more request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(form).contains(FirstText); }, 5000));
    EXPECT_TRUE(form.IsOnlyTitle);
    EXPECT_TRUE(shown(form).contains(FirstTitle));
    EXPECT_EQ(feedRequests(), 2);

    form.SetRefreshInterval(100);
    // Two requests were made before, so reaching four takes two more with no other trigger: the
    // timer has to repeat, not fire once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return feedRequests() >= 4; }, 5000));
}

TEST_F(NewsWindow, FailuresShowOneMessageEachAndKeepThePage)
{
    TRSSForm form(nullptr, false);
    form.show();
    ASSERT_TRUE(waitForPage(form, FirstTitle));
    const QString page = shown(form);

    // An HTTP error status, a dropped connection and a reply whose body is not a feed. The three
    // have to look the same to the user.
    const QByteArray faults[] = {
        "page=all.xml&status=500&count=1",
        "page=all.xml&drop=1&count=1",
        "page=all.xml&error=nem%20h%C3%ADrcsatorna&count=1",
    };
    for (const QByteArray &fault : faults) {
        // A new driver for each fault starts with an empty message list, so the count of one below
        // belongs to this fault alone.
        DialogDriver driver;
        ASSERT_TRUE(standin.control(QStringLiteral("fault"), fault));
        form.StartRefreshRSS();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.messages.isEmpty(); }, 5000)) << fault.constData();
        // Leaves time for a second message to turn up before they are counted.
        QTest::qWait(50);
        EXPECT_EQ(driver.messages.size(), 1) << fault.constData();
        EXPECT_TRUE(driver.messages.value(0).contains(TRSSForm::ErrorText));
        EXPECT_EQ(shown(form), page) << fault.constData();
    }

    // The feed back with other news: the page follows.
    DialogDriver driver;
    // The error value is served as the reply's body, so it can carry a whole feed.
    // Percent-encoding keeps the markup from being read as part of the query.
    ASSERT_TRUE(standin.control(
        QStringLiteral("fault"),
        "page=all.xml&count=1&error=" +
            QUrl::toPercentEncoding(QStringLiteral("<rss><channel><item><title>Visszatért</title></item>"
                                                   "</channel></rss>"))));
    form.StartRefreshRSS();
    EXPECT_TRUE(waitForPage(form, QStringLiteral("Visszatért")));
    EXPECT_TRUE(driver.messages.isEmpty());
}

TEST_F(NewsWindow, SeveralWindowsNeverStackTheirMessages)
{
    DialogDriver driver;
    // The first message stays open for 400 ms, long enough for the other window's failure to
    // arrive while it is up.
    driver.setAnswerDelay(400);
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=all.xml&status=503&count=2"));
    TRSSForm first(nullptr, false);
    TRSSForm second(nullptr, false);
    first.StartRefreshRSS();
    second.StartRefreshRSS();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedRequests() >= 2 && !driver.messages.isEmpty(); }, 5000));
    // Longer than the 400 ms answer delay, so a second message waiting for the first to close
    // would also have appeared by now.
    QTest::qWait(600);
    EXPECT_EQ(driver.messages.size(), 1);
}

TEST_F(NewsWindow, NamesNothingThatCouldBeLoaded)
{
    const QString remote = standin.rootUrl();
    const QString feed =
        QStringLiteral("<rss><channel><item><title>Kép</title><link>%1tool/print/9.html</link>"
                       "<description><![CDATA[<img src=\"%1pic.png\"><link rel=\"stylesheet\" "
                       "href=\"%1style.css\"><p style=\"background:url(%1bg.png)\">Szöveg</p>"
                       "]]></description></item></channel></rss>")
            .arg(remote);
    ASSERT_TRUE(standin.control(QStringLiteral("fault"),
                                "page=all.xml&count=1&error=" + QUrl::toPercentEncoding(feed)));
    TRSSForm form(nullptr, false);
    form.resize(400, 500);
    form.show();
    form.StartRefreshRSS();
    ASSERT_TRUE(waitForPage(form, QStringLiteral("Szöveg")));
    QTest::qWait(300);
    for (const LoggedRequest &request : standin.requestLog())
        EXPECT_EQ(request.target, "/rss/cikkek/all.xml");

    BrowserStandIn browser;
    // Emitting the viewer's signal runs the window's link handling without having to find and
    // click the link on the page.
    Q_EMIT form.Viewer()->anchorClicked(QUrl(remote + QStringLiteral("tool/print/9.html")));
    Q_EMIT form.Viewer()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    Q_EMIT form.Viewer()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    // Only the web address gets through, with its tool/print/ part changed to cikkek/. The
    // javascript and file addresses are dropped.
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(remote + QStringLiteral("cikkek/9.html"))});
}

TEST_F(NewsWindow, ClosingDuringASlowFetchEndsItAtOnce)
{
    DialogDriver driver;
    // The reply is held back for 1500 ms, so the window is closed while its request is still open.
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=all.xml&delay=1500&count=1"));
    QPointer<TRSSForm> form = new TRSSForm(nullptr, false);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->StartRefreshRSS();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedRequests() == 1; }, 5000));
    EXPECT_TRUE(form->close());
    // WA_DeleteOnClose only posts the deletion. Delivering the deferred delete here destroys the
    // window now, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // Waits past the 1500 ms delay, so a late reply would have had its chance to show a message or
    // start another fetch.
    QTest::qWait(1800);
    EXPECT_TRUE(driver.messages.isEmpty());
    EXPECT_EQ(feedRequests(), 1);
}

TEST_F(NewsWindow, OptionIsKeptInTheWorkbookElement)
{
    XmlDocument doc;
    // The saving window is gone before the restoring one is made, so the option can only travel
    // through the document.
    XmlNode root = doc.createDocumentElement(QStringLiteral("Forms"));
    {
        TRSSForm form(nullptr, false);
        form.SetOnlyTitle(true);
        form.ToXML(doc, root, 0);
    }
    XmlNode element = root.firstChild(QStringLiteral("Form0"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.firstChild(QStringLiteral("Rss")).attribute(QStringLiteral("IsOnlyTitle")), "-1");

    TRSSForm restored(nullptr, false);
    restored.FromXML(element, 0);
    EXPECT_TRUE(restored.IsOnlyTitle);
    EXPECT_TRUE(restored.PopupMenu()->findChild<QAction *>(QStringLiteral("Csakcm1"))->isChecked());

    // restored holds true at this point. Without the Rss element it has to go back to false, and
    // the menu with it, instead of keeping the old value.
    element.removeChild(element.firstChild(QStringLiteral("Rss")));
    restored.FromXML(element, 0);
    EXPECT_FALSE(restored.IsOnlyTitle);
    EXPECT_TRUE(restored.PopupMenu()->findChild<QAction *>(QStringLiteral("Cmtartalom1"))->isChecked());
}

TEST_F(NewsWindow, FetchesThroughAnAuthenticatingProxy)
{
    TinyProxy proxy;
    ASSERT_NE(proxy.port(), 0);
    proxy.useForHttp();
    THttpConn conn;
    // A borrowed pointer to a local object. It must be reset before conn goes out of scope, and
    // after the form in the inner block is destroyed.
    HttpConn = &conn;
    int asked = 0;
    conn.SetProxyCredentialsSource([&asked](bool, QString &user, QString &password) {
        ++asked;
        user = TinyProxy::User;
        password = TinyProxy::Password;
        return true;
    });
    {
        TRSSForm form(nullptr, false);
        form.StartRefreshRSS();
        // This check does not end the test when it fails, so the resets of HttpConn and http_proxy
        // below still run.
        EXPECT_TRUE(waitForPage(form, FirstTitle));
    }
    EXPECT_EQ(asked, 1);
    HttpConn = nullptr;
    // The environment belongs to the whole process, so a leftover value would send later tests to
    // a proxy that no longer exists.
    qunsetenv("http_proxy");
}

} // namespace

#include "RSSFormTest.moc"
