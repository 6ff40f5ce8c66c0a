// The small intraday chart against the stand-in service with the real feed workers: opened before the first
// trade of the day, fed over several intraday replies, through "ERR09" and a new trading day.
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/SmallGrafForm.h"

#include <gtest/gtest.h>

namespace {

class StandinSmallGraf : public testing::Test, public StandinMarket
{
protected:
    static constexpr int Index = 1;

    void SetUp() override { ASSERT_TRUE(ready); }

    // The points the instrument's trades of the data module make, in order.
    std::vector<TradePoint> expected() const
    {
        std::vector<TradePoint> points;
        TradePoint point;
        for (const QString &line : trades()) {
            if (ReadTradePoint(line, Index, point) == TradeLineKind::Own)
                points.push_back(point);
        }
        return points;
    }
    // Every trade drawn once, in order: none twice, none skipped.
    static void expectDrawn(const TSmallGrafForm &form, const std::vector<TradePoint> &points)
    {
        ASSERT_EQ(form.IntraGraf->count(), int(points.size()));
        ASSERT_EQ(form.IntraForg->count(), int(points.size()));
        for (int i = 0; i < form.IntraGraf->count(); ++i) {
            const TradePoint &p = points[size_t(i)];
            ASSERT_EQ(form.IntraGraf->xValue(i), p.Time) << i;
            ASSERT_EQ(form.IntraGraf->yValue(i), p.Price) << i;
            ASSERT_EQ(form.IntraForg->yValue(i), p.Volume) << i;
        }
    }
    bool caughtUp(const TSmallGrafForm &form) const
    {
        return form.TradeCount() == trades().size() && form.TradeCount() > 0;
    }
};

TEST_F(StandinSmallGraf, OpenedBeforeTheFirstTradeThenFedThroughANewDay)
{
    ASSERT_TRUE(control("rollover", ""));
    conn.StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return conn.Arfolyam_GetEvzaroValue(Index) > 0; }));
    TSmallGrafForm form(ftSmallGraf, table.GetItem(Index), nullptr, false);
    conn.StartIntra();
    ASSERT_TRUE(waitFor([&] { return form.ShowsNoData(); }));
    EXPECT_EQ(form.IntraGraf->count(), 0);
    EXPECT_TRUE(form.FirstBuild());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SmallGrafForm"));

    // Several replies: the first build, then only new trades.
    for (int reply = 0; reply < 3; ++reply) {
        ASSERT_TRUE(control("clock", "advance=300"));
        ASSERT_TRUE(
            waitFor([&] { return caughtUp(form) && form.IntraGraf->count() == int(expected().size()); }));
        EXPECT_FALSE(form.ShowsNoData());
        expectDrawn(form, expected());
    }
    ASSERT_GT(form.IntraGraf->count(), 0);
    // The previous close comes from the quote board.
    const double close = conn.Arfolyam_GetEvzaroValue(Index);
    EXPECT_EQ(form.LastZaro.Value, close);
    EXPECT_EQ(form.windowTitle(), SmallGrafText::Caption(table.GetItem(Index).Name, close));
    const int last = form.IntraGraf->count() - 1;
    EXPECT_EQ(form.Chart1->title().text,
              SmallGrafText::Title({form.IntraGraf->xValue(last), form.IntraGraf->yValue(last), 0}, close));

    // A new trading day: the no-data text, then the new day's trades from the first one.
    ASSERT_TRUE(control("rollover", ""));
    ASSERT_TRUE(waitFor([&] { return form.ShowsNoData(); }));
    EXPECT_EQ(form.IntraGraf->count(), 0);
    EXPECT_EQ(form.TradeCount(), 0);
    ASSERT_TRUE(control("clock", "advance=600"));
    ASSERT_TRUE(waitFor([&] { return caughtUp(form) && form.IntraGraf->count() == int(expected().size()); }));
    expectDrawn(form, expected());
}

} // namespace
