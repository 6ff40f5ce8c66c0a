#pragma once

#include "drawing/BasePropForm.h"

class QPushButton;

// "Tulajdonságok" of a line, a vertical or horizontal line, a horizontal channel, a Fibonacci fan, arcs
// or time zones, a rectangle or an ellipse: the two price levels, colour, line style and width, and for
// a plain line a button that makes a parallel copy.
class TLinePropForm : public TBasePropForm
{
    Q_OBJECT
public:
    explicit TLinePropForm(QWidget *ownerWnd);

    TFloatEdit *StartY = nullptr;
    TFloatEdit *EndY = nullptr;
    QSpinBox *WidthSet = nullptr;
    QPushButton *ParButton = nullptr;

    // Parallel copies of the selected lines, 30 pixels right of and below them; the popup stays open.
    void ParButtonClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
