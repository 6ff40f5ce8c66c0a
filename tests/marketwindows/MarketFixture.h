#pragma once

#include "StandinService.h"
#include "core/InstData.h"
#include "core/InstrumentsById.h"
#include "core/ProgramState.h"
#include "dataservice/HttpConn.h"
#include "marketwindows/MarketWindows.h"

#include <QTest>
#include <functional>
#include <memory>

// One instrument record as the ticker list gives it.
inline TInstData Instrument(int id, const QString &name, int type = 1,
                            const QString &kind = QStringLiteral("rv"))
{
    TInstData data;
    data.Id = id;
    data.InstType = type;
    data.Name = name;
    data.Code = name;
    data.Kind = kind;
    return data;
}

// The main window's instrument table for the test's lifetime.
class InstrumentTable
{
public:
    explicit InstrumentTable(const TInstrumentList &list)
    {
        table.AssignById(list);
        ProgramState::SetInstruments(&table);
    }
    ~InstrumentTable() { ProgramState::SetInstruments(nullptr); }

    InstrumentsById table;
};

// The data module logged in to a stand-in service whose clock stands at 10:00, the instrument table from
// its ticker list, and the market windows registered with the tab sets.
class StandinMarket
{
public:
    static constexpr int WaitMs = 15000;

    StandinMarket()
    {
        RegisterMarketWindows();
        if (!service.isRunning() || !LogInAsDemo(conn, service))
            return;
        table.AssignById(StandinTickerList(conn));
        ProgramState::SetInstruments(&table);
        ready = table.Count() > 0 && control("heartbeat", "intra=0,3&best5=0,3&bettable=0,3");
        conn.StartEletjel();
        ready = ready && waitFor([this] { return conn.EletjelThread->isSleeping(); });
    }
    ~StandinMarket()
    {
        conn.StopWorkers();
        ProgramState::SetInstruments(nullptr);
        HttpConn = nullptr;
    }

    bool control(const char *action, const char *body)
    {
        return service.control(QString::fromLatin1(action), QByteArray(body));
    }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, WaitMs); }
    QStringList trades() const
    {
        QStringList list;
        conn.KoteslistGet(list);
        return list;
    }
    QStringList quoteLines() const
    {
        QStringList list;
        conn.ArfolyamGet(list);
        return list;
    }

    StandinService service{
        {QStringLiteral("--start"), QStringLiteral("10:00"), QStringLiteral("--speed"), QStringLiteral("0")}};
    THttpConn conn;
    InstrumentsById table;
    bool ready = false;
};
