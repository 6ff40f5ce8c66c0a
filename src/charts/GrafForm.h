#pragma once

#include "documents/QvForm.h"

#include <QIcon>
#include <QImage>
#include <QToolButton>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class THistItem;
class THistList;
class TCustomHistItem;
class TIndChart;
class TQuorvelView;

// The chart window "Grafikon": one chart with its toolbar (refresh, period, dates, time span, data count,
// price series type, drawing type, cursor modes, logarithmic scale, back and forward through the view
// history, drawing undo and redo), its menu and the chart's context menu. Instruments dropped from the
// instrument trees and charts dragged from other chart windows load into it. Form type 0.
class TGrafForm : public TQvForm
{
    Q_OBJECT
public:
    // restoring: rebuilt from a workbook, so the chart starts without the default indicator set. With a
    // panel the window lives in that VedAzuv sheet's panel, otherwise in the main window's area.
    explicit TGrafForm(bool restoring, int formType = ftGraf, QMdiArea *parentPanel = nullptr,
                       bool isVedazuv = false);
    ~TGrafForm() override;

    // Makes the tab sets build chart windows for form type 0.
    static void Register();

    TQuorvelView *View() const { return m_view.get(); }

    // Controls the rest of the program relies on, by their names.
    QMenuBar *AdvMainMenu1 = nullptr;
    QMenu *Fjl1 = nullptr;
    QAction *Levlaszt1 = nullptr;
    QAction *Csatlakoztat1 = nullptr;
    QToolBar *AdvToolBar1 = nullptr;
    QToolButton *RefreshButton = nullptr;
    QToolButton *LogButton = nullptr;
    QToolButton *IndPropButton = nullptr;
    QToolButton *SaveImageButton = nullptr;
    QToolButton *PrintButton = nullptr;
    QToolButton *AdvGlowButton1 = nullptr;
    QToolButton *NoCursButton = nullptr;
    QToolButton *VertCursButton = nullptr;
    QToolButton *CrossCursButton = nullptr;
    QComboBox *PeriodComboBox = nullptr;
    QDateEdit *StartDatePick = nullptr;
    QDateEdit *EndDatePick = nullptr;
    QToolButton *SeriesSelectorButton = nullptr;
    QToolButton *DrawSelectorButton = nullptr;
    QToolButton *PrevButton = nullptr;
    QToolButton *NextButton = nullptr;
    QComboBox *TimeLagCombo = nullptr;
    QComboBox *AdatDbCombo = nullptr;
    QToolButton *PrevDrawButton = nullptr;
    QToolButton *NextDrawButton = nullptr;
    QToolButton *AdvGlowButton2 = nullptr;
    QMenu *SeriesTypeMenu = nullptr;
    QMenu *DrawTypeMenu = nullptr;
    QMenu *PrevMenu = nullptr;
    QMenu *NextMenu = nullptr;
    QMenu *GraphPopupMenu = nullptr;
    QAction *MenuItem1 = nullptr;
    QAction *Ajnlatiknyv1 = nullptr;
    QAction *Ktslistaszrve1 = nullptr;
    QAction *InfoPanel1 = nullptr;
    QAction *Bellts1 = nullptr;
    QAction *HistListSort = nullptr;
    QAction *Log = nullptr;
    QAction *SaveImage = nullptr;
    QAction *Print = nullptr;
    QAction *PrintImage = nullptr;

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    void CopyProp(TQvForm *source) override;
    void EnableDockMenuItems(bool enabled) override;
    void ShowDrawSelector(bool visible) override;
    void FormActivate() override;

    // The history dialog's "open in a new window".
    void LoadHistItem(const THistItem &item);
    void SetCloseButtonImage(TIndChart *chart);
    void SetCloseButtonImages();

    // What the view shows on the window.
    void SetPeriodChoice(int period);
    void ShowDates(int startDay, int endDay);
    void EnableDateControls(bool enabled);
    void SetCursorButton(int mode);

    // Toolbar and menu commands.
    void RefreshButtonClick();
    void PeriodComboBoxChange(int index);
    void TimeLagComboChange(int index);
    void AdatDbComboChange(int index);
    void Vonal1Click(int position);
    // The series-type button shows the picture of the menu item at position.
    void ShowSeriesType(int position);
    void Rajzki1Click(int position);
    void Mindettrli1Click();
    // Opens the indicator panel under its button (under the toolbar while the button is in the toolbar's
    // overflow) unless one is open.
    void IndPropButtonDropDown();
    void LogExecute();
    void SaveImageExecute();
    void PrintExecute();
    void PrintImageExecute();
    void HistListSortExecute();
    void PrevButtonClick();
    void NextButtonClick();
    void PrevMenuPopup();
    void NextMenuPopup();
    // Position k of the back (prevMenu) or forward menu.
    void HistMenuItemClick(bool prevMenu, int k);
    void PrevDrawButtonClick();
    void NextDrawButtonClick();
    void GraphPopupMenuPopup();
    void MenuItem1Click();
    void Ajnlatiknyv1Click();
    void Ktslistaszrve1Click();
    void InfoPanel1Click();
    void Bellts1Click();
    void ChartDragDrop(QObject *source);
    // Loads the instrument with that id from the main window's table; when the load fails the chart keeps
    // the instrument it had. False then.
    bool LoadTreeInstrument(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createMenus();
    void createToolBar();
    void showTimeLag();
    void connectView();
    void addHistoryButtons();
    void addDrawButtons();
    QToolButton *toolButton(QAction *action, QMenu *menu = nullptr,
                            QToolButton::ToolButtonPopupMode popup = QToolButton::DelayedPopup);
    QToolButton *toolButton(const QString &hint, const QIcon &icon, QMenu *menu = nullptr,
                            QToolButton::ToolButtonPopupMode popup = QToolButton::DelayedPopup);
    void fillHistoryMenu(QMenu *menu, THistList *list, bool prevMenu);
    void stepHistory(THistList *from, THistList *to);
    void emptyCharts();
    void RestoreFromHistory(THistList *list);
    void ReadView(const XmlNode &node, int dayShift);
    void RestoreDrawings(const TCustomHistItem &snapshot);
    void stepDrawings(bool undo);
    bool hasNamedInstrument();
    void dropInstrument(int id);
    void dropChart(TGrafForm *other);
    void runModal(class QDialog &dialog);

    bool m_restoring;
    std::unique_ptr<TQuorvelView> m_view;
    QImage m_logo;
    QIcon m_closeImage;
    QAction *m_drawSelectorAction = nullptr;
};
