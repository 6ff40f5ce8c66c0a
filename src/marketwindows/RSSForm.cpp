/*
 * Fetches a news feed over HTTP on timers and shows it as an HTML page, with clicks on titles
 * passed to the desktop's browser. A one-shot timer starts the first fetch and then the repeating
 * timer; both, like a change of the title setting, go through StartRefreshRSS, which lets one
 * request run at a time. The answer reaches HTTPDone, where RssPage turns the bytes into a page
 * for the viewer or the failure is reported. The title setting is read when the answer arrives,
 * not when the request starts. Closing or destroying the window stops the timers and aborts the
 * request.
 */
#include "marketwindows/RSSForm.h"

#include "core/DialogForm.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "dataservice/HttpConn.h"
#include "documents/QvOfficeMDITabSet.h"
#include "marketwindows/RssPage.h"
#include "platform/WindowsFont.h"

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ConnectionSection = QStringLiteral("Connection");
const QString RssElement = QStringLiteral("Rss");
const QString OnlyTitleAttr = QStringLiteral("IsOnlyTitle");

// One failure message at a time for all news windows: several windows must not stack their dialogs.
bool errorShowing = false;

// Without a loaded ini file the default applies, so the callers need no check of their own.
QString connectionSetting(const QString &key, const QString &defaultValue)
{
    return GlobalIni ? GlobalIni->readString(ConnectionSection, key, defaultValue) : defaultValue;
}

} // namespace

const QString TRSSForm::ErrorText = QStringLiteral("Hiba a hírek letöltésekor!");

TRssViewer::TRssViewer(QWidget *parent) : QTextBrowser(parent)
{
    // With link opening off a click only emits anchorClicked, and the page on show is not replaced
    // by the link's target.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TRssViewer::loadResource(int, const QUrl &)
{
    // An invalid variant leaves the document without the resource, and the base class, which would
    // read it from a file, is not asked.
    return {};
}

void TRSSForm::Register()
{
    TQvOfficeMDITabSet::RegisterInstForm(
        ftRss, [](int, const TInstData &, bool, QMdiArea *panel, bool isVedazuv) -> TQvForm * {
            return new TRSSForm(panel, isVedazuv);
        });
}

TRSSForm::TRSSForm(QMdiArea *parentPanel, bool isVedazuv)
    : TQvForm(ftRss, parentPanel, isVedazuv), HV(new TRssViewer(this)), RssPopupMenu(new QMenu(this)),
      Csakcm1(RssPopupMenu->addAction(QStringLiteral("Csak cím"))),
      Cmtartalom1(RssPopupMenu->addAction(QStringLiteral("Cím + tartalom"))), Timer2(new QTimer(this)),
      RefreshTimer(new QTimer(this)), HTTP(new HttpRequest(this))
{
    setWindowTitle(NewsName() + QStringLiteral(" hírek"));
    setFont(WindowsFont::font(QStringLiteral("Tahoma"), 8));
    SetContentSize(QSize(234, 500));

    HV->setObjectName(QStringLiteral("HV"));
    HV->setFont(WindowsFont::font(QStringLiteral("Times New Roman"), 12));
    HV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HV->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                Qt::LinksAccessibleByKeyboard);
    HV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(HV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { RssPopupMenu->popup(HV->viewport()->mapToGlobal(at)); });
    connect(HV, &QTextBrowser::anchorClicked, this, &TRSSForm::HVHotSpotClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HV);

    Csakcm1->setObjectName(QStringLiteral("Csakcm1"));
    Cmtartalom1->setObjectName(QStringLiteral("Cmtartalom1"));
    // The group is exclusive, so checking one item unchecks the other and the menu shows exactly
    // one of the two modes.
    auto *group = new QActionGroup(this);
    for (QAction *item : {Csakcm1, Cmtartalom1}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    Cmtartalom1->setChecked(true);
    // The triggered signal follows a user's choice but not setChecked, so neither the default
    // above nor FromXML starts a fetch.
    connect(Csakcm1, &QAction::triggered, this, [this] { SetOnlyTitle(true); });
    connect(Cmtartalom1, &QAction::triggered, this, [this] { SetOnlyTitle(false); });

    HTTP->setTimeout(THttpConn::HttpTimeoutMs);
    if (HttpConn)
        HttpConn->AttachProxyHandler(HTTP);
    connect(HTTP, &HttpRequest::finished, this, &TRSSForm::HTTPDone);

    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TRSSForm::Timer2Timer);
    Timer2->start(FirstFetchDelayMs);
    RefreshTimer->setInterval(RefreshIntervalMs);
    connect(RefreshTimer, &QTimer::timeout, this, &TRSSForm::StartRefreshRSS);
}

// Covers a window destroyed without passing FormCloseQuery. The request and timers are children of
// this object, so they still exist here.
TRSSForm::~TRSSForm()
{
    StopRefresh();
}

QString TRSSForm::NewsName()
{
    return connectionSetting(QStringLiteral("NewsName"), QStringLiteral("Quorvel"));
}

QUrl TRSSForm::FeedAddress()
{
    QString root = connectionSetting(QStringLiteral("NewsRoot"), QStringLiteral("https://www.quorvel.hu"));
    // Trailing slashes are cut because the path added below begins with one: a root ending in "//"
    // loses both and the address gets a single slash.
    while (root.endsWith(u'/'))
        root.chop(1);
    return QUrl(root + QStringLiteral("/rss/cikkek/all.xml"));
}

// RefreshTimer starts only here, so its first interval counts from the first fetch and not from
// the creation of the window.
void TRSSForm::Timer2Timer()
{
    StartRefreshRSS();
    RefreshTimer->start();
}

void TRSSForm::SetRefreshInterval(int msecs)
{
    RefreshTimer->setInterval(msecs);
}

void TRSSForm::StopRefresh()
{
    Timer2->stop();
    RefreshTimer->stop();
    HTTP->abort();
}

void TRSSForm::StartRefreshRSS()
{
    if (HTTP->isRunning())
        return;
    HTTP->start(FeedAddress(), {});
}

// If a fetch is already running no second one starts, but its answer is built with the new value.
void TRSSForm::SetOnlyTitle(bool value)
{
    IsOnlyTitle = value;
    StartRefreshRSS();
}

void TRSSForm::HTTPDone(const HttpResult &result)
{
    QString page;
    // On failure the page already on show stays, and RefreshTimer runs on, so the next interval
    // tries again.
    if (!result.ok() || !RssPage::Build(result.body, IsOnlyTitle, page)) {
        ShowFetchError();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // setHtml moves the view back to the top, so the position is saved before it and put back
    // after it. The scroll bar limits the value when the new page is shorter.
    const int scrolled = HV->verticalScrollBar()->value();
    HV->setHtml(page);
    HV->verticalScrollBar()->setValue(scrolled);
}

void TRSSForm::ShowFetchError()
{
    if (errorShowing)
        return;
    // Set before the message is queued, so a second failure that arrives before the dialog opens
    // is dropped as well.
    errorShowing = true;
    // Shown from the event loop, not from inside the reply's handling, and tied to no window: the window
    // may close while the message is open.
    QTimer::singleShot(0, qApp, [] {
        const auto done = qScopeGuard([] { errorShowing = false; });
        ShowDialog(ErrorText, dtError, mbOK);
    });
}

void TRSSForm::HVHotSpotClick(const QUrl &link)
{
    const QUrl article = RssPage::ArticleUrl(link);
    if (!article.isEmpty())
        QDesktopServices::openUrl(article);
}

void TRSSForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    TQvForm::ToXML(doc, parent, index);
    SetAttrBool(FormNode().appendChild(RssElement), OnlyTitleAttr, IsOnlyTitle);
}

// The first child element is read whatever its name, and with none an empty node is read with
// false as the default. Nothing is fetched here; the next answer uses the value.
void TRSSForm::FromXML(const XmlNode &node, int dayShift)
{
    TQvForm::FromXML(node, dayShift);
    const QList<XmlNode> children = node.childElements();
    IsOnlyTitle = GetAttrBool(children.isEmpty() ? XmlNode() : children.first(), OnlyTitleAttr, false);
    (IsOnlyTitle ? Csakcm1 : Cmtartalom1)->setChecked(true);
}

void TRSSForm::LoadSettings(int) {}

bool TRSSForm::FormCloseQuery()
{
    // The base class decides first, so a refused close leaves the news refreshing.
    if (!TQvForm::FormCloseQuery())
        return false;
    StopRefresh();
    return true;
}
