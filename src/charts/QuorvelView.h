#pragma once

#include "charts/GrafFrissThread.h"
#include "dataservice/GrafRajzView.h"
#include "platform/XmlDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class ChartSeries;
class InstrumentsById;
class TDownLoadProgress;
class TGrafForm;
class TGrafRajz;
class THistList;
class THistoryList;
class TQvChart;
class TQvChartContainer;
class TReszveny;

// The controller of one chart window: keeps the requested date range, downloads the instrument's bars
// through its loader, builds the price series from them, recalculates the indicators, finishes the chart,
// shows bars of a local text file, keeps the chart live from the intraday feed, and keeps the view history.
// Main thread only.
//
// Live state: the refresh worker runs only after a completed build whose range reaches the reference date
// (the server's today); a download, a history push and a build of an older range stop it.
class TQuorvelView : public QObject, public GrafRajzView, public GrafFrissChart
{
    Q_OBJECT
public:
    // restoring: the window is rebuilt from a workbook, so the container gets no default indicator set.
    TQuorvelView(TGrafForm *window, double startDate, double endDate, bool restoring);
    ~TQuorvelView() override;

    TGrafForm *Window() const;
    TQvChartContainer *ChartContainer() const { return m_container.get(); }
    TQvChart *MainChart() const;
    TReszveny &Reszveny() const;
    TGrafRajz *Loader() const { return m_loader; }
    TGrafFrissThread &RefreshWorker() { return m_refresh; }
    THistoryList *HistoryList() const { return m_history; }
    TDownLoadProgress *DownloadIndicator() const { return m_progress; }

    int StartDay() const { return m_startDay; }
    void SetStartDay(double day);
    int EndDay() const { return m_endDay; }
    // Also the refresh worker's end day.
    void SetEndDate(double day);
    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &name) { m_fileName = name; }

    // Downloads and builds the chart for its period and dates; true when the download returned data. A
    // download that fails (its message shown by the loader) leaves the chart as it was, live if it was.
    // The view may be gone when it returns false (its window closed meanwhile).
    bool LetoltesStart();
    // Leaves local-file mode and downloads the instrument now in the main chart; errors are shown.
    bool LoadInstrument();
    // The window's period choice and the dates, then a download or a reread of the local file.
    void Reload(double startDate, double endDate);
    void LoadFromFile();
    // Shows a data-count preset of the window's selector ("Mind", then 5 ... 500 bars); a count the bars
    // do not fill is told, and all bars are shown.
    void SetDataCount(int index);
    void GrafRajz();
    void RebuildIndicators();
    void DataChanged(int kind);
    void StopRefresh();
    void Redraw();
    // The info panels show the newest bar; with the cursor on, the bar under it (the newest when it is off
    // the bars), and every chart's cursor line stands there.
    void CursorToLastBar();
    // 0 off, 1 vertical, 2 cross.
    void SetCursorMode(int mode);
    // The cursor mode of new charts from the settings, with the window's matching button pressed.
    void ApplyCursorSetting();
    void ToggleLogScale();
    void DeleteAllDrawings();
    // The image export for the window, the instrument's name and the period's label suggested as file name.
    void SaveImage();

    // False when the chart has no instrument to remember, and nothing is pushed.
    bool PushHistory(THistList *list);
    void RestoreHistoryBars(THistList *list);
    void CopyFrom(TQuorvelView &other);
    // Appends "View" under node, or makes it the document element when node is null.
    XmlNode ToXML(XmlDocument &document, XmlNode node) const;
    // dayShift: days between the saving and today.
    void FromXML(const XmlNode &node, int dayShift);

    // The loader's and the refresh worker's view of the chart.
    int loaderPeriod() const override;
    TReszveny &loaderInstrument() override { return Reszveny(); }
    bool isMainChartZoomed() const override;
    void undoMainChartZoom() override;
    void repaintMainChart() override;
    void OnGrafRajz() override;
    int refreshPeriod() const override { return loaderPeriod(); }
    TReszveny &refreshInstrument() override { return Reszveny(); }
    void UpdateSeries() override;

    // The whole day of MainDoc's reference date; the computer's date before the login sets it.
    static int ReferenceDay();

private:
    void GrafRajzIni();
    void GrafRajzFina();
    ChartSeries *newPriceSeries();
    // Bars [first, last) that the price series shows.
    std::pair<int, int> shownBars() const;
    void fillPriceSeries(ChartSeries *series, int fromBar) const;
    int unchangedPoints(const ChartSeries *series) const;
    void setBottomAxisToSeries(const ChartSeries *series);
    // After a reload or a new instrument with a data count chosen: the newest bars of that count.
    void showNewestBars();
    // From a first changed bar, the overlays go on from their previous state where they can.
    void recalculateIndicators(int fromBar = -1);
    void clearPriceSeries();
    // The period and dates a download asks for; they become the chart's when it succeeds.
    struct Range
    {
        int period = 0;
        int startDay = 0;
        int endDay = 0;
    };
    Range currentRange() const;
    bool download(const Range &range);
    // download for the window's own controls, whose slots have no caller for an error to go to.
    bool downloadShowingErrors(const Range &range);
    // The downloaded range becomes the chart's: a new period gets its own indicators, drawing tool and
    // automatic value axes.
    void takeRange(const Range &range);
    // The window's period and date controls show the chart's again.
    void showRange();
    static QByteArray requestBody(int id, const Range &range);
    void finishDownload();

    QPointer<TGrafForm> m_window;
    int m_startDay = 0;
    int m_endDay = 0;
    TDownLoadProgress *m_progress = nullptr;
    QString m_fileName;
    TGrafFrissThread m_refresh;
    THistoryList *m_history = nullptr;
    TGrafRajz *m_loader = nullptr;
    std::unique_ptr<TQvChartContainer> m_container;
    quint32 m_tradeGeneration = 0;
    // The range of the download in progress, until it becomes the chart's.
    std::optional<Range> m_pending;
};

// Stops the live refresh of a view (no view: nothing).
void StopViewRefresh(TQuorvelView *view);
