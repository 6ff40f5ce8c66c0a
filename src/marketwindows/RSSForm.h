#pragma once

#include "documents/QvForm.h"

#include <QTextBrowser>

class HttpRequest;
class QAction;
class QMenu;
class QTimer;
struct HttpResult;

// The news window's viewer: it shows the page it is given and loads nothing itself, neither a linked
// page nor a picture, style sheet or any other resource the page might name.
class TRssViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TRssViewer(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

// The news window (form type 5): the provider's news feed as a page of dated titles with or without their
// text, fetched about a second after the window is created and then every five minutes until it closes.
// A clicked title opens the article in the user's browser.
class TRSSForm : public TQvForm
{
    Q_OBJECT
public:
    static constexpr int FirstFetchDelayMs = 1000;
    static constexpr int RefreshIntervalMs = 300000;
    static const QString ErrorText;

    static void Register();

    TRSSForm(QMdiArea *parentPanel, bool isVedazuv);
    ~TRSSForm() override;

    // The news source's display name, [Connection] "NewsName".
    static QString NewsName();
    // The feed on the provider's web host, [Connection] "NewsRoot" (scheme and host).
    static QUrl FeedAddress();

    bool IsOnlyTitle = false;

    // Fetches the feed now, unless a fetch is running.
    void StartRefreshRSS();
    void SetOnlyTitle(bool value);
    // The time between fetches, in milliseconds.
    void SetRefreshInterval(int msecs);

    TRssViewer *Viewer() const { return HV; }
    QMenu *PopupMenu() const { return RssPopupMenu; }

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    bool FormCloseQuery() override;

private:
    void Timer2Timer();
    void StopRefresh();
    void HTTPDone(const HttpResult &result);
    void HVHotSpotClick(const QUrl &link);
    static void ShowFetchError();

    TRssViewer *HV;
    QMenu *RssPopupMenu;
    QAction *Csakcm1;
    QAction *Cmtartalom1;
    QTimer *Timer2;
    QTimer *RefreshTimer;
    HttpRequest *HTTP;
};
