#pragma once

#include "controls/OfficeColor.h"
#include "documents/QvForm.h"
#include "marketwindows/LastZaro.h"
#include "marketwindows/SmallGrafData.h"
#include "marketwindows/TimeAxisSwitch.h"

#include <QPoint>

class AnnotationTool;
class Chart;
class ChartAxis;
class ColorLineTool;
class CursorTool;
class LineSeries;
class QAction;
class QMenu;
class QMenuBar;
class QPainter;
class VolumeSeries;

// The small intraday chart (form type 3): one instrument's trades of the day as a price line over volume
// bars, with the previous close as a level line. Fed by the hub's trade notifications; refreshes by the
// market windows' rule and reads only the trade lines it has not consumed yet.
class TSmallGrafForm : public TQvForm, public TTimeAxisSwitch
{
    Q_OBJECT
public:
    TSmallGrafForm(int formType, const TInstData &record, QMdiArea *parentPanel, bool isVedazuv);
    ~TSmallGrafForm() override;

    // [InraChart]: the defaults of new windows.
    static constexpr const char *Section = "InraChart";
    static constexpr TColor DefaultColor = 0xFFFFFF;
    static constexpr TColor DefaultVolumeColor = 0xFF0000;
    static constexpr TColor DefaultAxisColor = 0x000000;
    static constexpr TColor DefaultGridColor = 0xC0C0C0;
    static constexpr TColor DefaultArfColor = 0x0000FF;
    static constexpr TColor DefaultTitleColor = 0xFF0000;
    static const QString DefaultTitleFont;
    static const QString NoDataText;
    // The fixed time axis of "Statikus": 9:00 to 17:10.
    static constexpr double DayStart = 0.375;
    static constexpr double DayEnd = 0.7152777777777778;

    Chart *Chart1 = nullptr;
    LineSeries *IntraGraf = nullptr;
    VolumeSeries *IntraForg = nullptr;
    ChartAxis *VolumeAxis = nullptr;
    ColorLineTool *Nulla = nullptr;
    CursorTool *Curs1 = nullptr;
    CursorTool *Curs2 = nullptr;
    AnnotationTool *ArfAnno = nullptr;

    QMenuBar *AdvMainMenu1 = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *Dinamikus1 = nullptr;
    QAction *Statikus1 = nullptr;
    QAction *Forgalomajobbtengelyen1 = nullptr;
    QAction *Levalaszt1 = nullptr;
    QAction *Csatlakoztat1 = nullptr;

    TLastZaro LastZaro;

    const TInstData &InstData() const { return m_inst; }
    // The instrument shown from the next refresh on.
    void SetInstrument(const TInstData &record);
    int TradeCount() const { return m_trades.TradeCount(); }
    bool FirstBuild() const { return m_trades.FirstBuild(); }
    // The no-data text is shown instead of the series.
    bool ShowsNoData() const { return m_noData; }

    // Where the trade lines come from: the data module's locked reader unless set otherwise.
    void SetTradeSource(SmallGrafTrades::TradeReader reader) { m_reader = std::move(reader); }

    // The hub's handler: kind 0 only, by the market windows' refresh rule.
    void DataChanged(int kind);
    void BuildChart();
    void AppendTrades();
    void FitPriceAxis();

    // Look. Each applies at once; the grid setters act on the price, time and volume axes alike.
    TColor ArfAxisColor() const { return m_arfAxisColor; }
    TColor ForgAxisColor() const { return m_forgAxisColor; }
    void SetArfAxisColor(TColor color);
    void SetForgAxisColor(TColor color);
    void SetGridColor(TColor color);
    void SetGridWidth(int width);
    void SetGridVisible(bool visible);
    TColor GridColor() const;
    int GridWidth() const;
    bool GridVisible() const;
    TColor ChartColor() const { return m_color; }
    void SetChartColor(TColor color);
    TColor ArfColor() const { return m_arfColor; }
    void SetArfColor(TColor color);
    int ArfWidth() const;
    void SetArfWidth(int width);
    TColor TitleColor() const { return m_titleColor; }
    void SetTitleColor(TColor color);
    QString TitleFontName() const;
    void SetTitleFontName(const QString &name);
    bool GradientVisible() const;
    void SetGradientVisible(bool visible);
    // Repaints the chart (after a change of LastZaro's look, for one).
    void RedrawChart();

    // "Forgalom a jobb tengelyen": the volume on the right axis, the price over the whole height.
    bool RightAxis() const;
    void SetRightAxis(bool on);
    // "Dinamikus": the time axis follows the trades; "Statikus": 9:00 to 17:10.
    bool Dinamikus() const;
    void SetDinamikus(bool on);
    bool TimeAxisAutomatic() const override { return Dinamikus(); }
    void SetTimeAxisAutomatic(bool automatic) override { SetDinamikus(automatic); }

    // The cursors and the annotation off, the annotation's text cleared.
    void HideCursors();
    // The same for every small chart that is an MDI child of the main window.
    static void HideAllCursors();

    void Ajnlatiknyv1Click();
    void Ktslistaszrve1Click();
    void Tulajdonsgok1Click();

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    void CopyProp(TQvForm *source) override;
    void EnableDockMenuItems(bool enabled) override;
    TInstData FormInstrument() const override { return m_inst; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildChart();
    void buildMenus();
    void refreshCaption();
    void setTitle(const QString &text);
    void addPoints(const std::vector<TradePoint> &points);
    void showNoData();
    void chartMouseMove(const QPoint &pos, Qt::MouseButtons buttons);
    void cursorMoved(CursorTool *moved, int index);
    void drawLastZaro(QPainter &painter);
    void drawNoData(QPainter &painter);
    bool inPlot(const QPoint &pos) const;

    TInstData m_inst;
    SmallGrafTrades m_trades;
    SmallGrafTrades::TradeReader m_reader;
    TColor m_arfAxisColor = DefaultAxisColor;
    TColor m_forgAxisColor = DefaultVolumeColor;
    TColor m_color = DefaultColor;
    TColor m_arfColor = DefaultArfColor;
    TColor m_titleColor = DefaultTitleColor;
    bool m_noData = false;
    QPoint m_mouse;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
    bool m_pressed = false;
};
