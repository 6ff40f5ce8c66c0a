#pragma once

#include "charts/ChartContainerSettings.h"
#include "charts/IndChartHost.h"
#include "charts/IndicatorLists.h"
#include "charts/TimeAxisNavigation.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ChartAxis;
class ChartSeries;
class DrawingSurface;
class InstrumentsById;
class QScrollBar;
class TDrawToolHistList;
class TDrawToolHistoryList;
class TIndChart;
class TQvChart;

// The control that fills a chart window: the main price chart with the indicator sub-charts stacked
// under it on one time axis, the scroll bar that browses a fixed number of bars, the chart period, the
// indicator lists and the drawing undo history. Zoom, scrolling, the data count and the cursor stay in
// step across all charts; setters of the look apply to every chart at once. What it asks of its window
// (the caption, the data-count selector) are signals.
class TQvChartContainer : public QWidget, public IndChartHost
{
    Q_OBJECT
public:
    static constexpr int ScrollBarHeight = 10;

    // The indicator kinds register their classes; a kind without a class creates nothing. Registering a
    // sub-chart kind returns the factory it replaces (empty when the kind had none), so the registration can
    // be taken back; an empty factory unregisters the kind.
    using SubChartFactory = std::function<TIndChart *(TQvChartContainer *container, TIndDataList *list)>;
    using SeriesFactory = std::function<ChartSeries *(TQvChart *mainChart, TIndDataList *list)>;
    static SubChartFactory RegisterSubChartKind(int kind, SubChartFactory factory);
    static void RegisterSeriesKind(int kind, SeriesFactory factory);

    explicit TQvChartContainer(QWidget *parent = nullptr);
    ~TQvChartContainer() override;

    TQvChart *MainChart() const { return m_mainChart.get(); }
    QScrollBar *ScrollBar() const { return m_scrollBar; }
    int SubChartCount() const { return int(m_subCharts.size()); }
    // The sub-chart at an index of the sub-chart list, 0 the lowest; raises ListIndexError outside it.
    TIndChart *GetIndChart(int index) const;
    int IndexOfSubChart(const TIndChart *chart) const override;
    int ActiveSubChart() const { return m_activeSubChart; }
    // The element a chart's drawings take in an undo snapshot: "MainChart", or "a" and the sub-chart's
    // id, which stays the same while the sub-chart lives.
    QString SnapshotElementName(const TIndChart *chart) const;

    IndicatorLists &IndDataLists() { return m_lists; }
    TDrawToolHistoryList *DrawToolHistList() const { return m_history; }

    double MaxOffsFactor() const { return m_nav.MaxOffsFactor(); }
    QColor AxisColor() const;
    QColor GridColor() const;
    bool GridVisible() const override { return m_settings.GridVisible; }
    int GridWidth() const { return m_settings.GridWidth; }
    int GridStyle() const { return m_settings.GridStyle; }
    bool InfoPanelVisible() const override { return m_settings.InfoPanelVisible; }
    int VertLineID() const { return m_settings.VertLineID; }
    int Period() const { return m_settings.Period; }
    int ShownCount() const { return m_nav.ShownCount(); }
    int ScrollPos() const { return m_nav.ScrollPos(); }
    bool ZoomToScroll() const override { return m_nav.ZoomToScroll(); }
    void SetZoomToScroll(bool on) override { m_nav.setZoomToScroll(on); }

    // The overlay series of the list's kind on the main chart; none for a kind without a class.
    ChartSeries *AddIndSeries(TIndDataList *list);
    // The sub-chart of the list's kind, placed by the list's saved place and dressed like the main
    // chart; none for a kind without a class.
    TIndChart *AddIndChart(TIndDataList *list);
    void Layout() override;
    void RemoveAllSubCharts();
    // Moves the sub-chart at from to the place of the one at to, the others moving up or down by one.
    void MoveSubChart(int from, int to);
    // Empties the charts for another instrument.
    void Clear();
    void DeleteAllDrawings();
    // Free space right of the newest bar as a share of the container's width.
    void SetMaxOffsFactor(double factor);
    // Raises ListIndexError for a period outside 0..9.
    void SetPeriod(int period);
    // Shows a data-count preset (0 "Mind", then 5 ... 500 bars); false when the bars do not fill it.
    bool SetDataCount(int index);
    // The chart's vertical axes fit the bars shown on the time axis.
    void Autoscale(TIndChart *chart);
    void SyncBottomAxes(double maximum, double minimum);
    // With the bars rebuilt under an active cursor: the cursors of all charts stand on the bar under the
    // main chart's cursor, or on the newest bar when the cursor is off the bars, and the info panels show it.
    void ShowCursorBar();
    void CopyFrom(TQvChartContainer &other);
    QString BuildTitle(TIndChart *chart, int x, int y, bool withCursor);

    void LoadIniSettings(bool restoring);
    // The indicator set a new chart starts with, from "SetupIndikator.xml" in the data folder.
    void LoadDefaultIndicators();
    // Appends "ChartContainer" under parent and returns it.
    XmlNode ToXML(XmlNode parent) const;
    // Reads "ChartContainer"; its children go by position. Raises ListIndexError, reading nothing, when
    // it has fewer than two children.
    void FromXML(const XmlNode &node, const InstrumentsById &instruments);

    void SetChartColor(const QColor &color);
    void SetGradientColors(const QColor &start, const QColor &end, bool useMiddle, const QColor &middle);
    void SetGradientVisible(bool visible);
    void SetGradientDirection(int direction);
    void SetAxisColor(const QColor &color);
    void SetAxesVisible(bool left, bool right);
    void SetGridColor(const QColor &color);
    void SetGridWidth(int width);
    void SetGridStyle(int style);
    void SetGridVisible(bool visible);
    void SetInfoPanelVisible(bool visible);

    // Pushes a snapshot of the current period's drawings of every chart onto list.
    void TakeSnapshot(TDrawToolHistList *list);
    void DrawToolChanged() override;
    void ClearDrawHistory();

    QWidget *HostWidget() override { return this; }
    void SetActiveSubChart(int index) override { m_activeSubChart = index; }
    void CloseSubChart(int index) override;

Q_SIGNALS:
    void OnDrawOut();
    // The chart window's caption should read caption.
    void CaptionChanged(const QString &caption);
    // The window's data-count selector shows the data count at index.
    void DataCountShown(int index);
    // "SetupIndikator.xml" could not be read; the built-in set is used. Once per broken file, queued
    // from the reading, so the window of a chart being made hears it; message is in the user's words.
    void IndicatorFileError(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct SubChart
    {
        std::unique_ptr<TIndChart> chart;
        TIndDataList *list = nullptr;
        int id = 0;
    };

    QList<TIndChart *> charts() const;
    TIndDataList *listOf(const TIndChart *chart) const;
    PriceSpan priceSpan() const;
    AxisSpan mainRange() const;
    void bindChart(TIndChart *chart);
    void dressLikeMain(TIndChart *chart);
    void applyStep(const NavigationStep &step);
    void applyOffsets();
    void applyScrollBar();
    void carryBottomAxis(TIndChart *chart, bool carries);
    void releaseSubCharts();

    void ChartZoom(TIndChart *sender);
    void ChartUndoZoom();
    void ScrollBarScroll(int position);
    // The point index in the price series of the bar at x.
    int barAt(double x) const;
    void CursorChange(TIndChart *sender, double x, int snappedIndex);
    void ChartClickAxis(TIndChart *sender, ChartAxis *axis, Qt::MouseButton button);
    void DrawOut();
    // Vertical lines drawn on one chart are mirrored on all charts of the container under one ID.
    void MainVertLineCreated(QPointF value);
    void SubVertLineCreated(DrawingSurface *chart, QPointF value);
    void VertLineMoved(QPointF value, int id);
    void mirrorVertLine(TIndChart *chart, QPointF value);

    QScrollBar *m_scrollBar = nullptr;
    TDrawToolHistoryList *m_history = nullptr;
    ChartContainerSettings m_settings;
    TimeAxisNavigation m_nav;
    // Declared before the charts, so the charts and their indicator series go first.
    IndicatorLists m_lists;
    std::unique_ptr<TQvChart> m_mainChart;
    std::vector<SubChart> m_subCharts;
    int m_nextSubChartId = 1;
    int m_activeSubChart = -1;
    QString m_caption;
};
