#pragma once

#include "drawing/BasePropForm.h"

// "Tulajdonságok" of a triangle: the prices of its three corners, colour, line style and width.
class TTrianglePropForm : public TBasePropForm
{
    Q_OBJECT
public:
    explicit TTrianglePropForm(QWidget *ownerWnd);

    TFloatEdit *StartY = nullptr;
    TFloatEdit *EndY = nullptr;
    TFloatEdit *Y3 = nullptr;
    QSpinBox *WidthSet = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
};
