// The data module's feeds: the four polling workers, their completion handlers and the locked readers.
#include "core/DialogForm.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "platform/AboveKeptOnTop.h"
#include "platform/FormBody.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

constexpr int EletjelIntervalMs = 60000;

QByteArray progBody()
{
    return FormBody().add(QStringLiteral("prog"), QStringLiteral("quorvel")).toByteArray();
}

// A plain message box (no icon, no sound), not the program's message dialog, for a worker that ended with
// an error. It may come while any window of the program is kept on top.
void showPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    AboveKeptOnTop::Follow(&box);
    box.exec();
}

} // namespace

// A worker polling WebRoot + page; interval names its sleep in TFreshInt, or none for the heartbeat's minute.
PollingWorker *THttpConn::makeWorker(HttpRequest *component, const QString &page,
                                     void (THttpConn::*completion)(const HttpResult &),
                                     double TFreshInt::*interval, const QString &failureText)
{
    auto *worker = new PollingWorker(component, this);
    worker->setRequest([page] { return PollingWorker::Request{QUrl(WebRoot + page), progBody()}; });
    worker->setCompletion([this, completion](const HttpResult &result) { (this->*completion)(result); });
    worker->setInterval([this, interval] {
        return interval ? TFreshInt::ToMsecs(heartbeat.Intervals().*interval) : EletjelIntervalMs;
    });
    if (!failureText.isEmpty()) {
        connect(
            worker, &PollingWorker::failed, this, [failureText] { showPlainMessage(failureText); },
            Qt::QueuedConnection);
    }
    return worker;
}

// The windows learn of new data through the hub, also after a failed transfer (they then see the old data).
void THttpConn::setHandOver(PollingWorker *worker, int changeKind)
{
    worker->setHandOver([changeKind] { ChangeMgr->Notify(changeKind); });
}

void THttpConn::StartEletjel()
{
    EletjelThread->start();
}

void THttpConn::StartIntra()
{
    // The address is fixed for the run; the body carries the position reached so far.
    const QUrl address(WebRoot + QStringLiteral("intraday.php"));
    IntraThread->setRequest([this, address] {
        const QByteArray body = FormBody()
                                    .add(QStringLiteral("prog"), QStringLiteral("quorvel"))
                                    .add(QStringLiteral("position"), QString::number(intraday.Position()))
                                    .toByteArray();
        return PollingWorker::Request{address, body};
    });
    IntraThread->start();
}

void THttpConn::StartArfolyam()
{
    ArfolyamThread->start();
}

void THttpConn::StartBest5()
{
    Best5Thread->start();
}

void THttpConn::StopEletjel()
{
    EletjelThread->stop();
}

void THttpConn::StopIntra()
{
    IntraThread->stop();
}

void THttpConn::StopArfolyam()
{
    ArfolyamThread->stop();
}

void THttpConn::StopBest5()
{
    Best5Thread->stop();
}

void THttpConn::StartWorkers(bool withBest5)
{
    StartEletjel();
    StartIntra();
    StartArfolyam();
    if (withBest5)
        StartBest5();
}

void THttpConn::StopWorkers()
{
    StopBest5();
    StopIntra();
    StopArfolyam();
    StopEletjel();
}

void THttpConn::SessionEnded()
{
    intraday.SetLoggedIn(false);
    StopWorkers();
}

bool THttpConn::WorkersRunning() const
{
    return EletjelThread->isRunning() || IntraThread->isRunning() || ArfolyamThread->isRunning();
}

bool THttpConn::Best5Running() const
{
    return Best5Thread->isRunning();
}

void THttpConn::EletjelDone(const HttpResult &result)
{
    const std::optional<HeartbeatState::Notice> notice = heartbeat.HandleReply(result.lines());
    if (!notice)
        return;
    // Shown from the event loop, so a notice waiting for the user holds up no reply.
    QMetaObject::invokeMethod(
        this, [this, n = *notice] { ShowServerMessage(n.message, n.type); }, Qt::QueuedConnection);
}

void THttpConn::ShowServerMessage(const QString &message, int type)
{
    if (message == lastServerMessage)
        return;
    lastServerMessage = message;
    if (message.isEmpty())
        return;
    ShowDialog(message, type >= dtWarning && type <= dtCustom ? type : dtInformation, mbOK);
}

void THttpConn::Best5Done(const HttpResult &result)
{
    const PollingWorker::Request &request = Best5Thread->currentRequest();
    DumpReply(QStringLiteral("Best5"), request.url.toString(), request.formBody, result.body);
    orderBook.HandleReply(result.lines());
}

void THttpConn::IntraDone(const HttpResult &result)
{
    const PollingWorker::Request &request = IntraThread->currentRequest();
    DumpReply(QStringLiteral("Intra"), request.url.toString(), request.formBody, result.body);
    if (intraday.HandleReply(result.utf8()) == IntradayTrades::Reply::NotLoggedIn)
        StopWorkers();
}

void THttpConn::ArfolyamDone(const HttpResult &result)
{
    intraday.SetLoggedIn(quoteBoard.HandleReply(result.lines()));
}

void THttpConn::KoteslistGet(QStringList &list) const
{
    intraday.KoteslistGet(list);
}

void THttpConn::KoteslistGet2(QStringList &list, int fromIndex, quint32 *generation) const
{
    intraday.KoteslistGet2(list, fromIndex, generation);
}

quint32 THttpConn::TradeGeneration() const
{
    return intraday.Generation();
}

QString THttpConn::GetUtolsoKotes(int instrumentId) const
{
    return intraday.GetUtolsoKotes(instrumentId);
}

qint64 THttpConn::GetOsszesForg() const
{
    return intraday.GetOsszesForg();
}

bool THttpConn::NoIntraData() const
{
    return intraday.NoIntraData();
}

bool THttpConn::IsLoggedIn() const
{
    return intraday.LoggedIn();
}

void THttpConn::ArfolyamGet(QStringList &list) const
{
    quoteBoard.ArfolyamGet(list);
}

double THttpConn::Arfolyam_GetEvzaroValue(int instrumentId) const
{
    return quoteBoard.Arfolyam_GetEvzaroValue(instrumentId);
}

QString THttpConn::Arfolyam_GetValtozas(int instrumentId) const
{
    return quoteBoard.Arfolyam_GetValtozas(instrumentId);
}

void THttpConn::Best5Get(QStringList &list) const
{
    orderBook.Best5Get(list);
}

bool THttpConn::Best5Allowed() const
{
    return orderBook.Best5Allowed();
}
