// Shows two live small intraday charts for a look under a real X server, fed with trades as they arrive: the
// first with its cursor and annotation on a trade, the second with the volume on the right axis and the time
// axis following the trades; saves what the screen shows. Usage: smallgraf_demo <output folder>
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "core/StartupEnvironment.h"
#include "dataservice/IntradayTrades.h"
#include "marketwindows/SmallGrafForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

namespace {

void SaveScreen(const QString &fileName)
{
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    QGuiApplication::primaryScreen()->grabWindow(0).save(fileName);
}

// A day's trades of instrument 7 from 9:00, one every 90 seconds, walking around 2500.
QString tradeLines(int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i) {
        const int second = 9 * 3600 + i * 90;
        const double price = 2520 + 30 * std::sin(i / 25.0) + (i % 7) * 2;
        text += QStringLiteral("%1;2024.03.12 %2:%3:%4;7;%5;%6\n")
                    .arg(i + 1)
                    .arg(second / 3600)
                    .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(second % 60, 2, 10, QLatin1Char('0'))
                    .arg(int(price))
                    .arg(100 + (i * 37) % 900);
    }
    return text;
}

TSmallGrafForm *newChart(IntradayTrades &feed, const QPoint &at)
{
    TInstData record;
    record.Id = 7;
    record.Name = QStringLiteral("Dunamenti Bank");
    auto *form = new TSmallGrafForm(ftSmallGraf, record, nullptr, false);
    form->SetTradeSource([&feed](QStringList &lines, int from, quint32 *generation) {
        feed.KoteslistGet2(lines, from, generation);
    });
    form->LastZaro.Value = 2480;
    form->BuildChart();
    form->HostWindow()->move(at);
    form->show();
    return form;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const StartupEnvironment environment;

    IntradayTrades feed;
    int next = 160;
    feed.HandleReply(tradeLines(0, next));
    TSmallGrafForm *first = newChart(feed, QPoint(40, 40));
    TSmallGrafForm *second = newChart(feed, QPoint(420, 40));
    second->SetRightAxis(true);
    second->SetDinamikus(true);

    QTimer live;
    QObject::connect(&live, &QTimer::timeout, [&] {
        feed.HandleReply(tradeLines(next, 5));
        next += 5;
        first->AppendTrades();
        second->AppendTrades();
    });
    live.start(100);
    SaveScreen(out + QStringLiteral("/smallgraf_live.png"));

    // The mouse over the first chart, on a trade of the afternoon.
    const QRect plot = first->Chart1->plotRect();
    const QPoint at(plot.left() + plot.width() * 2 / 5, plot.top() + plot.height() / 3);
    QMouseEvent move(QEvent::MouseMove, at, first->Chart1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    live.stop();
    QApplication::sendEvent(first->Chart1, &move);
    SaveScreen(out + QStringLiteral("/smallgraf_cursor.png"));
    first->Free();
    second->Free();
    return 0;
}
