#pragma once

#include "charts/CustomIndChart.h"

class CandleSeries;
class LineSeries;
class VolumeSeries;

// The volume bars, coloured by the candle's direction and divided by VolumeScale, with an optional
// average line.
class TForgChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TForgChart(TQvChartContainer *container);

    int UpColor = 32768;
    int DownColor = 255;
    int VolumeScale = 1;
    LineSeries *AverageLine() const { return m_average; }

    void Calculate(TQvChart &mainChart) override;
    void SetParams(const TIndData &record) override;
    void ReadParams(const ::XmlNode &node) override;
    void CopyFrom(const TIndChart &other) override;
    ::XmlNode ToXML(::XmlNode parent) override;
    void FromXML(const ::XmlNode &node) override;

protected:
    QString firstInfoValue(double value) const override;
    QString secondInfoLine(double x) const override;
    bool recolorsSeries() const override { return false; }

private:
    VolumeSeries *m_bars;
    LineSeries *m_average;
};

// A line and its signal (series 1, dotted green), placed by the signal's own points.
class TSignalChart : public TCustomIndChart
{
    Q_OBJECT
protected:
    TSignalChart(TQvChartContainer *container, TIndChartType kind, const QString &section);
    QString secondInfoLine(double x) const override;
    LineSeries *m_main;
    LineSeries *m_signal;
};

class TRSIChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TRSIChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

class TStohChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TStohChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

// The MACD of simple (TMACDChart), exponential (TMACDExpChart) or weighted (TMACDWeightChart) averages.
class TMACDChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TMACDChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    TMACDChart(TQvChartContainer *container, TIndChartType kind, const QString &section);
};

class TMACDExpChart : public TMACDChart
{
    Q_OBJECT
public:
    explicit TMACDExpChart(TQvChartContainer *container);
};

class TMACDWeightChart : public TMACDChart
{
    Q_OBJECT
public:
    explicit TMACDWeightChart(TQvChartContainer *container);
};

class TMACDHistChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TMACDHistChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    bool recolorsSeries() const override { return false; }

private:
    VolumeSeries *m_bars;
};

class TTRIXChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TTRIXChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

class TPPOChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TPPOChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

// The base of the single-line volume kinds too: they read [Mom] first, then their own section.
class TMomentumChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TMomentumChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    TMomentumChart(TQvChartContainer *container, TIndChartType kind, const QString &section, int period1);
    LineSeries *m_line;
};

// OBV and accumulation/distribution: totals divided by a power of ten shown in the scale labels.
class TOBVChart : public TMomentumChart
{
    Q_OBJECT
public:
    explicit TOBVChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    TOBVChart(TQvChartContainer *container, TIndChartType kind, const QString &section);
    // Fills the line with a kernel's totals, divided by their scale, and shows the scale.
    using TotalsKernel = double (*)(const IndicatorInput &, double, HugePageVector<double> &);
    void calculateTotals(TQvChart &mainChart, TotalsKernel kernel);

private:
    // The scale of the last calculation: the next one has the kernel write its totals divided by it
    // already, which spares a pass over them all unless the scale has changed.
    int m_lastScale = 1;
};

class TAccDistChart : public TOBVChart
{
    Q_OBJECT
public:
    explicit TAccDistChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

class TCMFChart : public TMomentumChart
{
    Q_OBJECT
public:
    explicit TCMFChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

class TPVOChart : public TMomentumChart
{
    Q_OBJECT
public:
    explicit TPVOChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};

// The average true range, or with percent set (TATRPCChart) that in percent of the close.
class TATRChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TATRChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    TATRChart(TQvChartContainer *container, TIndChartType kind, const QString &section);
    LineSeries *m_line;
};

class TATRPCChart : public TATRChart
{
    Q_OBJECT
public:
    explicit TATRPCChart(TQvChartContainer *container);
};

class TCCIChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TCCIChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

private:
    LineSeries *m_line;
};

// ADX (series 0) with +DI (1) and -DI (2).
class TADXChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TADXChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

protected:
    QString secondInfoLine(double x) const override;

private:
    LineSeries *m_adx, *m_plus, *m_minus;
};

// Every shown candle moved so that it opens at 0.
class TCandleHistChart : public TCustomIndChart
{
    Q_OBJECT
public:
    explicit TCandleHistChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;

private:
    CandleSeries *m_candles;
};

class TTrendCandleChart : public TSignalChart
{
    Q_OBJECT
public:
    explicit TTrendCandleChart(TQvChartContainer *container);
    void Calculate(TQvChart &mainChart) override;
};
