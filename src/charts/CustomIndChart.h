#pragma once

#include "charts/IndChart.h"
#include "charts/IndDataLink.h"
#include "charts/IndicatorCalc.h"
#include "charts/IndicatorInput.h"
#include "charts/IndicatorKinds.h"

#include <memory>

class AnnotationTool;
class ColorLineTool;
class LineSeries;
class PointLabels;
class TIndData;
class TIndDataList;
class TQvChart;
class TQvChartContainer;

// An indicator sub-chart of a chart container: a chart panel whose series are computed from the main
// chart's bars. It follows the settings records of its indicator list, has band lines (a dotted middle
// line and, for the bounded oscillators, two draggable bounds kept in ValueBottom/ValueTop), scale labels
// for a divisor of its values, an info text for the bar under the cursor, and can be dragged onto another
// sub-chart of its container to take that one's place.
//
// A kind is constructed, then calculated: the factory does both.
class TCustomIndChart : public TIndChart, public IndicatorCalc
{
    Q_OBJECT
public:
    ~TCustomIndChart() override;

    int Period1 = 0;
    int Period2 = 0;
    int Period3 = 0;
    // The positions of the bounds; saved with the chart.
    double ValueBottom = 0;
    double ValueTop = 0;

    TIndChartType IndChartType() const { return m_kind; }
    QString IndName() const { return m_indName; }
    TQvChart *MainChart() const { return m_mainChart; }
    TIndDataList *IndDataList() const { return m_link.List(); }
    ColorLineTool *MiddleLine() const { return m_middleLine; }
    ColorLineTool *BottomLine() const { return m_bottomLine; }
    ColorLineTool *TopLine() const { return m_topLine; }
    // The title and the parameter suffix.
    QString Caption() const;

    // Follows the list's ten records; none only drops the link.
    void LinkIndDataList(TIndDataList *list);
    void IndDataChanged(TIndData *record);

    void SetParams(const TIndData &record) override;
    // Calculate after a live refresh changed the newest bars: the series keep the points that come out
    // as they were, so the next repaint redraws only what changed.
    void CalculateLive(TQvChart &mainChart);
    // "Period1", "Period2", "Period3", "SeriesColor", "Width" and "Proportion" of a settings element.
    virtual void ReadParams(const ::XmlNode &node);
    void CopyFrom(const TIndChart &other) override;
    ::XmlNode ToXML(::XmlNode parent) override;
    void FromXML(const ::XmlNode &node) override;
    // The values of the bar at a point index of the main price series; nothing for index 0 or less.
    void GetInfoText(int barIndex) override;
    // The info text of the bar at x.
    void ShowInfoAt(double x);

protected:
    TCustomIndChart(TQvChartContainer *container, TIndChartType kind);

    TQvChartContainer *Container() const { return m_container; }

    // Settings-file values of the kind's section; their defaults when there is no settings file.
    static int ReadIniInt(const QString &section, const QString &key, int defaultValue);
    static int ReadIniColor(const QString &section, int defaultValue);
    static int ReadIniWidth(const QString &section, int defaultValue);

    void CreateBandLines(bool withBounds, double middle, double bottom, double top);
    // Both scale labels read "x" and the divisor while it is above 1; hidden at 1.
    void ShowScale(int divisor);
    // A line series on both vertical axes that takes the bars' date labels.
    LineSeries *addLine(int color, int width, Qt::PenStyle style = Qt::SolidLine);
    // The look both vertical axes get for most kinds: five pixels of room above and below.
    void setAxisOffsets();
    void fixVerticalAxes(double minimum, double maximum);
    // Replaces the points of a series by a computed line; in a live calculation only those that differ.
    void takeLine(ChartSeries *series, IndicatorLine &line) const;
    // In CalculateLive: keep the points that stay the same.
    bool keepsUnchangedPoints() const { return m_live; }
    // The extra second line of the info text; none by default.
    virtual QString secondInfoLine(double x) const;
    // The value the first info line shows.
    virtual QString firstInfoValue(double value) const;
    // Whether series 0 takes SeriesColor and SeriesWidth before every paint.
    virtual bool recolorsSeries() const { return true; }

    // Checks the main chart, switches repainting off and hands out its bars; false leaves the series as
    // they were.
    bool beginCalculation(TQvChart &mainChart, IndicatorInput &input);
    // Bottom axis range of the main chart, the info text of the newest point when the cursor is off,
    // the bounds and a repaint.
    void finishCalculation(TQvChart &mainChart);

    QString infoLine(const ChartSeries *series, const QString &caption, const QString &value) const;
    // The point of a series at x; -1 when it has none.
    static int pointAt(const ChartSeries *series, double x);

    void drawBeforeSeries(QPainter &painter) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    IndicatorLine m_line0, m_line1, m_line2;

private:
    void CreateScaleLabels();
    TCustomIndChart *dragSource(const QDropEvent *event) const;

    TQvChartContainer *m_container;
    TQvChart *m_mainChart;
    TIndChartType m_kind;
    QString m_indName;
    IndDataLink m_link;
    ColorLineTool *m_middleLine = nullptr;
    ColorLineTool *m_bottomLine = nullptr;
    ColorLineTool *m_topLine = nullptr;
    AnnotationTool *m_labelLeft = nullptr;
    AnnotationTool *m_labelRight = nullptr;
    bool m_live = false;
};

// The sub-chart of a kind 1..20, not yet calculated; none for another kind.
TCustomIndChart *CreateIndChart(int kind, TQvChartContainer *container);
