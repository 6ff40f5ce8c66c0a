#pragma once

#include "chartengine/LineSeries.h"
#include "chartengine/ValueSeries.h"
#include "charts/IndDataLink.h"
#include "charts/IndSeriesInfo.h"
#include "charts/IndicatorCalc.h"
#include "charts/IndicatorInput.h"
#include "charts/IndicatorKinds.h"
#include "charts/OverlayMath.h"
#include "platform/XmlDocument.h"

#include <QPointer>
#include <memory>

class TIndDataList;
class TQvChart;

// The instrument of a main chart as the indicator formulas read it.
IndicatorInput IndicatorInputOf(const TQvChart &chart);

// An overlay indicator: a line series of the main price chart, on both vertical axes, computed from the
// chart's bars. It follows the settings records of its indicator list: a change of an active record applies
// it and recalculates; a record switched off takes the series off its chart at once.
class TCustomIndSeries : public LineSeries, public IndicatorCalc, public IndSeriesInfo
{
    Q_OBJECT
public:
    ~TCustomIndSeries() override;

    int Period1 = 0;
    double Period2 = 0;
    int Period3 = 0;
    // Price source of the moving averages: 0 close, 1 open, 2 low ("Min"), 3 high ("Max").
    quint8 MVASeriesType = 0;
    // The colour (0x00BBGGRR) and width last applied from the settings; the main chart paints the
    // series with them.
    int SavedColor = 255;
    int SavedWidth = 0;

    TQvChart *OwnerChart() const { return m_ownerChart; }
    TIndSeriesType IndSeriesType() const { return m_kind; }
    QString IndName() const { return m_indName; }
    TIndDataList *IndDataList() const { return m_link.List(); }

    // Follows the list's ten records; none only drops the link.
    void LinkIndDataList(TIndDataList *list);
    void IndDataChanged(TIndData *record);

    void SetParams(const TIndData &record) override;
    void Calculate(TQvChart &mainChart) override;
    // After a live refresh that changed the bars from fromBar on: goes on from where the previous
    // calculation stood when that fits, else calculates everything. The points equal a full calculation's.
    void Recalculate(TQvChart &mainChart, int fromBar);
    // The attributes "Period1", "Period2", "Period3", "MVASeriesType", "SeriesColor" and "Width".
    void ReadParams(const XmlNode &node);
    // Periods, colour, width and the saved look of a series of the same kind.
    void CopyFrom(const TCustomIndSeries &other);
    // The title followed by the parameter suffix.
    QString GetCaption() const;
    // The look of the settings again, as the main chart gives it before each paint.
    void ApplySavedLook();

    QString InfoName() const override { return GetCaption(); }
    bool HasBands() const override { return false; }
    double UpperBand(int) const override { return 0; }
    double LowerBand(int) const override { return 0; }

protected:
    TCustomIndSeries(TQvChart *owner, TIndSeriesType kind, const QString &title, int color);

    void setIndName(const QString &name) { m_indName = name; }
    // Fills m_line (with resume, perhaps only the points after resume->bar).
    virtual void compute(const IndicatorInput &in, OverlayResume *resume) = 0;
    // Puts the computed points in place: all of them, or after a resumed computation the new ones after
    // the points of the bars before from.
    void takeLine(IndicatorLine &line, const IndicatorInput &in, int from);

    IndicatorLine m_line;
    OverlayResume m_resume;

private:
    TQvChart *m_ownerChart;
    TIndSeriesType m_kind;
    QString m_indName;
    IndDataLink m_link;
};

class TMVASeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TMVASeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

class TEMASeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TEMASeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

class TWMASeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TWMASeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

// The middle line is the series; the two bands are held beside it, drawn after it with the saved look,
// and count for the vertical range, so an automatic axis never cuts them off.
class TBollSeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TBollSeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;

    const ValueSeries &UpperBandSeries() const { return *m_upperSeries; }
    const ValueSeries &LowerBandSeries() const { return *m_lowerSeries; }

    bool HasBands() const override { return true; }
    double UpperBand(int index) const override;
    double LowerBand(int index) const override;
    bool valueRange(int from, int to, double &low, double &high) const override;

protected:
    void drawAfterValues(const SeriesPaintContext &context) override;

private:
    std::unique_ptr<ValueSeries> m_upperSeries, m_lowerSeries;
    IndicatorLine m_upper, m_lower;
};

// Points only, no line.
class TSARSeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TSARSeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

class THHSeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit THHSeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

class TLLSeries : public TCustomIndSeries
{
    Q_OBJECT
public:
    explicit TLLSeries(TQvChart *owner);
    void compute(const IndicatorInput &in, OverlayResume *resume) override;
};

// The overlay of a kind, not yet calculated; none for an unknown kind.
TCustomIndSeries *CreateIndSeries(int kind, TQvChart *owner);
