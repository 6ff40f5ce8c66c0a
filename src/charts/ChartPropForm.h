#pragma once

#include "controls/OfficeColor.h"
#include "controls/QvOfficePenStyleSelector.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TGradDirectionButtons;
class TGrafForm;
class TInfoShape;
class TQvChart;
class TQvChartContainer;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TQvSelectorItem;

// "Chart Tulajdonságok": the look of one chart window's charts (back colour and gradient, price series
// colours, info panels, last-price line, grid, axes, title). Every change goes to the charts at once and
// stays there; there is no cancel, only "Bezár", Enter or Esc. The pickers and swatches are made when the
// dialog first shows, filled from the container's main chart. The dialog closes when its container goes.
class TChartPropForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinWidth = 1;
    static constexpr int MaxWidth = 10;

    explicit TChartPropForm(QWidget *parent = nullptr);
    ~TChartPropForm() override;

    TQvChartContainer *Container() const { return m_container; }
    void SetContainer(TQvChartContainer *container);

    QTabWidget *PageControl = nullptr;
    QTabWidget *ChartPages = nullptr;
    QWidget *BackPage = nullptr;
    QWidget *DiagramPage = nullptr;
    QWidget *InfoPage = nullptr;
    QWidget *OtherPage = nullptr;
    QGroupBox *GradBox = nullptr;
    QGroupBox *DirectionsBox = nullptr;
    QGroupBox *LineBox = nullptr;
    QGroupBox *CandleBox = nullptr;
    QGroupBox *AdvCandleBox = nullptr;
    QGroupBox *BarBox = nullptr;
    QGroupBox *ShapeBox = nullptr;
    QGroupBox *InfoBackBox = nullptr;
    QGroupBox *PriceLineBox = nullptr;
    QGroupBox *GridBox = nullptr;
    QGroupBox *AxesBox = nullptr;
    QGroupBox *TitleBox = nullptr;
    QCheckBox *GradientCheck = nullptr;
    QPushButton *ChangeColorButton = nullptr;
    QCheckBox *MiddleColorCheck = nullptr;
    QSpinBox *WidthSet = nullptr;
    QSlider *ShapeTrack = nullptr;
    QLabel *ShapeLabel = nullptr;
    QCheckBox *InfoVisible = nullptr;
    QCheckBox *LastPriceCheck = nullptr;
    QSpinBox *PriceLineWidth = nullptr;
    QCheckBox *GridCheck = nullptr;
    QSpinBox *GridWidthSet = nullptr;
    QCheckBox *LeftAxisCheck = nullptr;
    QCheckBox *RightAxisCheck = nullptr;
    QCheckBox *TitleVisibleCheck = nullptr;
    QPushButton *CloseButton = nullptr;

    // Made by FormShow, owned by the dialog.
    TGradDirectionButtons *DirectionButtons = nullptr;
    TQvOfficeColorSelector *BackColorSelector = nullptr;
    TQvOfficeColorSelector *StartColorSelector = nullptr;
    TQvOfficeColorSelector *MiddleColorSelector = nullptr;
    TQvOfficeColorSelector *EndColorSelector = nullptr;
    TQvOfficeColorSelector *LineColorSelector = nullptr;
    TQvOfficeColorSelector *CandleUpSelector = nullptr;
    TQvOfficeColorSelector *CandleDownSelector = nullptr;
    TQvOfficeColorSelector *CandleBorderSelector = nullptr;
    TQvOfficeColorSelector *AdvCandleUpSelector = nullptr;
    TQvOfficeColorSelector *AdvCandleDownSelector = nullptr;
    TQvOfficeColorSelector *AdvCandleBorder1Selector = nullptr;
    TQvOfficeColorSelector *AdvCandleBorder2Selector = nullptr;
    TQvOfficeColorSelector *BarUpSelector = nullptr;
    TQvOfficeColorSelector *BarDownSelector = nullptr;
    TQvOfficeColorSelector *InfoColorSelector = nullptr;
    TQvOfficeColorSelector *PriceLineColorSelector = nullptr;
    TQvOfficeColorSelector *GridColorSelector = nullptr;
    TQvOfficeColorSelector *AxisColorSelector = nullptr;
    TQvOfficeColorSelector *TitleColorSelector = nullptr;
    TQvOfficePenStyleSelector *PriceLineStyleSelector = nullptr;
    TQvOfficePenStyleSelector *GridStyleSelector = nullptr;
    TQvOfficeFontSelector *TitleFontSelector = nullptr;

    // Every colour picker of the dialog, in the order they were made; empty before FormShow.
    QList<TQvOfficeColorSelector *> ColorSelectors() const;

    // Makes the pickers and the swatches and fills every control from the charts; once, without a
    // container nothing.
    void FormShow();
    void UpdateGradientControls();
    // A picker's choice: tool 41 runs the main window's colour dialog, any other tool gives its colour.
    void ColorSelect(TQvOfficeColorSelector *picker, int toolIndex, TQvSelectorItem *tool);
    // The colour goes where the picker stands for.
    void ApplyColor(TQvOfficeColorSelector *picker, TColor color);
    void GradientCheckClick();
    void MiddleColorCheckClick();
    void ChangeColorButtonClick();
    void PenStyleSelect(TQvOfficePenStyleSelector *picker, TPenStyle style);
    void TitleFontSelect(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBackPage();
    void buildDiagramPage();
    void buildInfoPage();
    void buildOtherPage();
    void fillBackPage();
    void fillDiagramPage();
    void fillInfoPage();
    void fillOtherPage();
    void connectControls();

    TQvOfficeColorSelector *PlaceColorSelector(QWidget *parent, int left, int top, int width,
                                               const QColor &color,
                                               std::function<void(const QColor &)> apply);
    TQvOfficePenStyleSelector *PlacePenStyleSelector(QWidget *parent, int left, int top, Qt::PenStyle style);
    // The colour dialog's answer, shown in the picker; false when cancelled.
    bool runColorDialog(TQvOfficeColorSelector *picker);
    void ColorDialogShow(QWidget *dialog);

    TQvChart *mainChart() const;
    QList<TInfoShape *> infoShapes() const;
    void setGradientColors();
    void recolorSwatches();
    void WidthSetChange(int width);
    void PriceLineWidthChange(int width);
    void GridWidthSetChange(int width);
    void ShapeTrackChange(int position);

    struct ColorRoute
    {
        TQvOfficeColorSelector *picker;
        std::function<void(const QColor &)> apply;
    };

    QPointer<TQvChartContainer> m_container;
    QList<ColorRoute> m_colorRoutes;
    QPointer<QWidget> m_colorDialog;
    bool m_shown = false;
};

// The chart window's "Tulajdonságok...": the dialog over the window's container, modal, centred over the
// active window, while the window shows its red highlight frame.
void ShowChartProperties(TGrafForm *window);
