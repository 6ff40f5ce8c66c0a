#pragma once

#include "controls/OfficeColor.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TGradDirectionButtons;
class TQuorvelDoc;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TQvOfficePenStyleSelector;
class TSetupDrawPage;
class TSetupIndicatorPage;
class TSetupPreviewPage;

// "Alapbeállítások": the program settings dialog. It edits the defaults that new windows take (chart look,
// default indicators, drawing tools, market windows, the small intraday chart) and stores nothing until
// "Alkalmaz", which writes them all and asks whether the windows that already exist should take them too.
// Esc and "Mégse" close it without storing; Enter closes nothing.
class TSetupForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSetupForm(QWidget *parent = nullptr);
    ~TSetupForm() override;

    // "Alkalmaz": stores everything, asks the question and closes.
    void OKBtnClick();
    // The user answered Yes after "Alkalmaz": the caller runs ApplyToExistingWindows once the dialog is
    // closed.
    bool ApplyRequested() const { return m_applyRequested; }

    // "SetupIndikator.xml" from the indicator page; a failed write is shown.
    bool WriteIndicatorFile();
    // The indicator page from "SetupIndikator.xml", or the default set when it is missing or broken.
    void ReadIndicatorFile();

    // Loads every sheet not yet loaded of MainDoc and VedazuvDoc and lets every docked window of both
    // re-read its settings, with the data changes of the meantime dispatched once at the end.
    static void ApplyToExistingWindows();

    // Pagers.
    QTabWidget *TopPager = nullptr;
    QTabWidget *ChartPager = nullptr;
    QTabWidget *GraphPager = nullptr;

    // "Háttér".
    TQvOfficeColorSelector *BackColor = nullptr;
    QCheckBox *GradVisible = nullptr;
    TQvOfficeColorSelector *GradStart = nullptr;
    TQvOfficeColorSelector *GradMid = nullptr;
    QCheckBox *MidVisible = nullptr;
    TQvOfficeColorSelector *GradEnd = nullptr;
    QPushButton *SwapButton = nullptr;
    QGroupBox *DirectionGroup = nullptr;
    TGradDirectionButtons *Directions = nullptr;
    QGroupBox *SchemeGroup = nullptr;

    // "Diagram".
    TQvOfficeColorSelector *LineColor = nullptr;
    QSpinBox *LineWidth = nullptr;
    TQvOfficeColorSelector *CandleUp = nullptr;
    TQvOfficeColorSelector *CandleDown = nullptr;
    TQvOfficeColorSelector *CandleBorder = nullptr;
    TQvOfficeColorSelector *AdvUp = nullptr;
    TQvOfficeColorSelector *AdvDown = nullptr;
    TQvOfficeColorSelector *AdvBorder1 = nullptr;
    TQvOfficeColorSelector *AdvBorder2 = nullptr;
    TQvOfficeColorSelector *BarUp = nullptr;
    TQvOfficeColorSelector *BarDown = nullptr;
    QList<QRadioButton *> ViewButtons;

    // "Egyéb".
    QCheckBox *CPVisible = nullptr;
    TQvOfficeColorSelector *CPColor = nullptr;
    TQvOfficePenStyleSelector *CPPenStyle = nullptr;
    QSpinBox *CPWidth = nullptr;
    QCheckBox *GridVisible = nullptr;
    TQvOfficeColorSelector *GridColor = nullptr;
    TQvOfficePenStyleSelector *GridStyle = nullptr;
    QSpinBox *GridWidth = nullptr;
    TQvOfficeColorSelector *AxisColor = nullptr;
    QCheckBox *LeftAxis = nullptr;
    QCheckBox *RightAxis = nullptr;
    QSpinBox *XAxisEdit = nullptr;
    TQvOfficeColorSelector *TitleColor = nullptr;
    TQvOfficeFontSelector *TitleFont = nullptr;
    QCheckBox *TitleVisible = nullptr;
    QList<QToolButton *> CursorButtons;

    // "Info Panel".
    QSlider *Transparency = nullptr;
    QLabel *TransparencyLabel = nullptr;
    TQvOfficeColorSelector *InfoColor = nullptr;
    QCheckBox *InfoVisible = nullptr;

    TSetupIndicatorPage *IndicatorPage = nullptr;
    TSetupDrawPage *DrawPage = nullptr;
    TSetupPreviewPage *TradeListPage = nullptr;
    TSetupPreviewPage *QuoteBoardPage = nullptr;
    TSetupPreviewPage *OrderBookPage = nullptr;

    // "Intra Chart".
    TQvOfficeColorSelector *IntraBack = nullptr;
    TQvOfficeColorSelector *IntraVolume = nullptr;
    TQvOfficeColorSelector *IntraAxis = nullptr;
    TQvOfficeColorSelector *IntraGridColor = nullptr;
    QSpinBox *IntraGridWidth = nullptr;
    QCheckBox *IntraGridVisible = nullptr;
    TQvOfficeColorSelector *IntraArfColor = nullptr;
    QSpinBox *IntraArfWidth = nullptr;
    TQvOfficeColorSelector *IntraLastColor = nullptr;
    QSpinBox *IntraLastWidth = nullptr;
    QCheckBox *IntraLastVisible = nullptr;
    TQvOfficeColorSelector *IntraTitleColor = nullptr;
    TQvOfficeFontSelector *IntraTitleFont = nullptr;

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The colours of the preview pages being edited.
    TColor TradeUp = 0, TradeDown = 0, TradeUn = 0;
    TColor BoardFontUp = 0, BoardFontDown = 0, BoardFontUn = 0, BoardOdd = 0, BoardEven = 0;
    TColor BoardUp = 0, BoardDown = 0, BoardUn = 0;
    TColor OrderBookColor = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildBackgroundPage();
    QWidget *buildDiagramPage();
    QWidget *buildOtherPage();
    QWidget *buildInfoPage();
    QWidget *buildIntraPage();
    void buildMarketPages();
    void readSettings();
    bool writeSettings();
    TQvOfficeColorSelector *colorPicker(QWidget *parent);
    void applyGradientRule();
    void midVisibleClicked();
    void swapGradientColors();
    void recolorSwatches();

    // Values kept as read for what the dialog may leave unset.
    int m_diagView = 1;
    int m_cursor = 0;
    int m_cpPenStyle = 2;
    int m_gridStyle = 2;
    int m_tradeView = 0;
    int m_boardView = 0;
    QButtonGroup *m_viewGroup = nullptr;
    QButtonGroup *m_cursorGroup = nullptr;
    bool m_applyRequested = false;
};
