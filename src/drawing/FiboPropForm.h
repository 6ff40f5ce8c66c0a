#pragma once

#include "drawing/BasePropForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Fibonacci tulajdonságai" of a retracement, a vertical Fibonacci or an extension, on three pages:
// "Vonal" the two price levels, colour and width; "Font" the label font; "Szintek" the level list with
// adding and deleting, which label texts show and, for the vertical kind, the side of the labels.
class TFiboPropForm : public TBasePropForm
{
    Q_OBJECT
public:
    explicit TFiboPropForm(QWidget *ownerWnd);

    QTabWidget *OfficePager = nullptr;
    QWidget *VonalPage = nullptr;
    QWidget *FontPage = nullptr;
    QWidget *SzintPage = nullptr;
    TFloatEdit *StartY = nullptr;
    TFloatEdit *EndY = nullptr;
    QSpinBox *WidthSet = nullptr;
    QLabel *ExaPanel = nullptr;
    QSpinBox *FontSize = nullptr;
    QToolButton *FontBoldButton = nullptr;
    QToolButton *FontItaButton = nullptr;
    QListWidget *SzintList = nullptr;
    TFloatEdit *UjSzint = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *DelButton = nullptr;
    QCheckBox *ValueCheck = nullptr;
    QCheckBox *PercentCheck = nullptr;
    QCheckBox *SideCheck = nullptr;

    // The selected row of the level list; -1 when none.
    int LevelIndex = -1;

    void AddButtonClick();
    void DelButtonClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLinePage();
    void buildFontPage();
    void buildLevelPage();
    void fillLevels();
    void showFace();
    void textChecksClicked(QCheckBox *clicked);
};
