#pragma once

#include "charts/IndChart.h"
#include "core/Reszveny.h"

#include <QFont>
#include <QImage>
#include <memory>

class BarDateLabels;
class InstrumentsById;
class PointLabels;
class TCurrentPrice;

// The zoom read from a workbook: minimum and maximum of the left, right, top and bottom axes.
struct TSavedZoom
{
    double Lefi = 0, Leff = 0, Rigi = 0, Rigf = 0, Topi = 0, Topf = 0, Boti = 0, Botf = 0;
    bool Zoomed = false;
};

// The top chart of every container: the instrument's price series (series 0, built by the view)
// with the overlay indicator series over it, the last-price line and label, two info panels, a
// title, a credit line and, while exporting or printing, a logo. It keeps the charted instrument
// and persists itself as "MainChart". It has no splitter and no close button.
class TQvChart : public TIndChart
{
    Q_OBJECT
public:
    static const QString CreditText;

    explicit TQvChart(IndChartHost *host);
    ~TQvChart() override;

    // Set by the image export and the print preview while they render.
    bool LogoVisible = false;
    TSavedZoom SavedZoom;
    TReszveny Reszveny;

    // The logo with its white pixels transparent; null before SetLogo.
    const QImage &LogoBitmap() const { return m_logo; }
    void SetLogo(const QImage &image);
    int CandleCountIndex() const { return m_candleCountIndex; }
    void SetCandleCountIndex(int index) { m_candleCountIndex = index; }
    TInfoShape *IndInfoShape() const { return m_indInfoShape; }
    bool TitleVisible() const { return m_titleVisible; }
    bool CreditVisible() const { return m_creditVisible; }
    // Title and credit line together; the plot starts 30 pixels below the top with them, 5 without.
    void SetTitleVisible(bool visible);
    TCurrentPrice *CurrentPrice() const { return m_currentPrice; }
    // The date texts of the instrument's bars by x, shared by the indicator series.
    std::shared_ptr<const PointLabels> BarLabels() const;

    void Redraw();
    // Frees every series but the price series, newest first.
    void RemoveIndSeries();
    // Frees every series, the price series too, newest first.
    void FreeAllSeries();
    // Zooms the four axes to the saved ranges when the saved zoom is marked zoomed.
    void RestoreZoom(const TSavedZoom &zoom);
    // Both info panels for the bar at a point index of the price series; nothing for index 0 (no
    // previous close) or an index outside the series.
    void ShowInfoText(int barIndex);

    void CopyFrom(const TIndChart &other) override;
    ::XmlNode ToXML(::XmlNode parent) override;
    // Reads "MainChart"; the instrument is looked up in instruments. The saved zoom is only stored, and not
    // marked zoomed when an axis could not show one of its ranges.
    void FromXML(const ::XmlNode &node, const InstrumentsById &instruments);
    void LoadIniSettings() override;

Q_SIGNALS:
    // Something was dropped on the chart; source is the drag's source widget (an instrument tree or
    // another main chart).
    void OnDragDrop(QObject *source);

protected:
    std::unique_ptr<TCustomDisplayDragControlObject> DoStartDrag() override;

    void prepareFrame() override;
    void drawBeforeSeries(QPainter &painter) override;
    void drawOverlay(QPainter &painter) override;
    QRegion overlayArea() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    using TIndChart::FromXML;
    void colorPriceSeries();
    void freeSeriesFrom(int first);
    void drawCredit(QPainter &painter);
    QFont creditFont() const;
    // Where the credit line's text stands at the top right of the panel, in whole pixels.
    QRect creditRect() const;
    void fitTitleLine();
    QString indicatorInfo(int barIndex) const;
    bool acceptsDrag(const QDropEvent *event) const;

    QImage m_logo;
    int m_candleCountIndex = 0;
    TInfoShape *m_indInfoShape = nullptr;
    bool m_titleVisible = true;
    bool m_creditVisible = true;
    bool m_creditShown = false;
    // Pixels between the title and the credit line.
    static constexpr int CreditGap = 16;
    TCurrentPrice *m_currentPrice = nullptr;
    std::shared_ptr<BarDateLabels> m_barLabels;
};
