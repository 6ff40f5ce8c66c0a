#pragma once

#include "charts/IndicatorKinds.h"
#include "platform/XmlDocument.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

// The settings of one indicator for one chart period. Colours are 0x00BBGGRR values.
class TIndData : public QObject
{
    Q_OBJECT
public:
    explicit TIndData(QObject *parent = nullptr) : QObject(parent) {}

    int Width() const { return m_width; }
    int Period1() const { return m_period1; }
    int Period3() const { return m_period3; }
    double Period2() const { return m_period2; }
    int SeriesColor() const { return m_seriesColor; }
    int UpColor() const { return m_upColor; }
    int DownColor() const { return m_downColor; }
    bool MVAVisible() const { return m_mvaVisible; }
    bool Active() const { return m_active; }
    // Price the indicator is computed on: 0 close, 1 open, 2 low, 3 high.
    quint8 MVASeriesType() const { return m_mvaSeriesType; }
    // The sub-chart's share of the container height; 0 for the default layout.
    double Proportion() const { return m_proportion; }

    // Each setter stores the value and announces OnChange, also when the value is the same: a linked
    // indicator re-applies its settings on every assignment.
    void SetWidth(int value) { store(m_width, value); }
    void SetPeriod1(int value) { store(m_period1, value); }
    void SetPeriod2(double value) { store(m_period2, value); }
    void SetPeriod3(int value) { store(m_period3, value); }
    void SetSeriesColor(int value) { store(m_seriesColor, value); }
    void SetUpColor(int value) { store(m_upColor, value); }
    void SetDownColor(int value) { store(m_downColor, value); }
    void SetMVAVisible(bool value) { store(m_mvaVisible, value); }
    void SetActive(bool value) { store(m_active, value); }
    void SetMVASeriesType(quint8 value) { store(m_mvaSeriesType, value); }
    void SetProportion(double value) { store(m_proportion, value); }

    // The kind defaults, silently; Active and Proportion stay as they are.
    void Init(int period1, int period3, double period2, int seriesColor, int upColor, int downColor,
              bool mvaVisible, int width, quint8 mvaSeriesType);

    // Appends "IndData<number>" under parent with every value but Proportion.
    void ToXML(XmlNode parent, int number) const;
    // Reads the values back silently. A missing colour reads as 1, as older files were written.
    void FromXML(const XmlNode &node);

Q_SIGNALS:
    void OnChange(TIndData *sender);

private:
    template <typename T> void store(T &field, T value)
    {
        field = value;
        Q_EMIT OnChange(this);
    }

    int m_width = 1;
    int m_period1 = 1;
    int m_period3 = 1;
    double m_period2 = 1.0;
    int m_seriesColor = 255;
    int m_upColor = 0x8000;
    int m_downColor = 255;
    bool m_mvaVisible = false;
    bool m_active = false;
    quint8 m_mvaSeriesType = 0;
    double m_proportion = 0.0;
};

// One indicator of a chart: its kind and its settings for each of the ten chart periods (index = period
// code). It shows in a chart of period p exactly when its record of p is Active.
class TIndDataList
{
public:
    static constexpr int PeriodCount = 10;

    // Both kinds 0, Index -1, every record inactive.
    TIndDataList();
    TIndDataList(const TIndDataList &) = delete;
    TIndDataList &operator=(const TIndDataList &) = delete;

    // Raises ListIndexError for a code outside 0..9.
    TIndData *GetItem(int period) const;

    TIndSeriesType IndSeriesType = isNone;
    TIndChartType IndChartType = icNone;
    // The sub-chart's place in the container's sub-chart list when saved; -1 for none (append).
    int Index = -1;
    // The overlay series or sub-chart showing the indicator; cleared when that object goes away.
    QPointer<QObject> Chart;

    // The sub-chart's own element read after the ten records; null when there was none. A copy owned by
    // the list, so it outlives the document it was read from.
    ::XmlNode XmlNode() const;

    // Kinds and, for each period, every value but Proportion through the setters (each announces
    // OnChange). Index, Chart, XmlNode and Proportion stay.
    void Assign(const TIndDataList &other);

    // Appends "CIndDataList<number>" under parent with the kinds, the given sub-chart index and the ten
    // records, and returns it: a sub-chart with an index of 0 or more writes its own element into it.
    ::XmlNode ToXML(::XmlNode parent, int subChartIndex, int number) const;
    // Reads kinds, Index and the records from the children by position; a shorter list of children
    // leaves the remaining periods as they are.
    void FromXML(const ::XmlNode &node);

private:
    std::array<std::unique_ptr<TIndData>, PeriodCount> m_items;
    std::unique_ptr<XmlDocument> m_chartElement;
};

// An owning list of indicators in their order, as a chart container and the settings file hold them.
using IndDataListVector = std::vector<std::unique_ptr<TIndDataList>>;
