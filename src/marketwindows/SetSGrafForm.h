#pragma once

#include "controls/OfficeColor.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGridLayout;
class QSpinBox;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TSmallGrafForm;

// "Intaday Grafikon tulajdonságok": the colours, widths and fonts of one small intraday chart. Every change
// goes straight into the chart; Enter or Esc closes it, there is nothing to confirm or cancel. Kept on top.
class TSetSGrafForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSetSGrafForm(TSmallGrafForm *owner);

    TQvOfficeColorSelector *HatterColor = nullptr;
    TQvOfficeColorSelector *ForgalomColor = nullptr;
    TQvOfficeColorSelector *TengelyColor = nullptr;
    TQvOfficeColorSelector *RacsColor = nullptr;
    QSpinBox *RacsWidth = nullptr;
    QCheckBox *RacsVisible = nullptr;
    TQvOfficeColorSelector *ArfColor = nullptr;
    QSpinBox *ArfWidth = nullptr;
    TQvOfficeColorSelector *ZaroColor = nullptr;
    QSpinBox *ZaroWidth = nullptr;
    QCheckBox *ZaroVisible = nullptr;
    TQvOfficeColorSelector *CimColor = nullptr;
    TQvOfficeFontSelector *CimFont = nullptr;

    // A picked entry of a picker, as its OnSelect gives it: 41 runs the colour dialog, whose OK sets the
    // picker. True when the picker holds a newly chosen colour.
    bool PickColor(TQvOfficeColorSelector *picker, int toolIndex);

    // Centred over the application's active window and shown modally while owner shows the red frame.
    static void ShowFor(TSmallGrafForm *owner, TSetSGrafForm &dialog);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TQvOfficeColorSelector *addColor(QGridLayout *grid, int row, const QString &caption, TColor color,
                                     std::function<void(TColor)> apply);
    QSpinBox *addWidth(QGridLayout *grid, int row, int value, std::function<void(int)> apply);
    QCheckBox *addVisible(QGridLayout *grid, int row, bool value, std::function<void(bool)> apply);

    TSmallGrafForm *m_owner;
};
