/*
 * Lets the user edit a triangle's three prices and its pen. The constructor creates the widgets,
 * FormShow fills them from the drawing, and FormClose hands the prices back through StorePrices.
 */
#include "drawing/TrianglePropForm.h"

#include "controls/FloatEdit.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/ShaderPanel.h"
#include "drawing/DrawComponent.h"

#include <QLabel>
#include <QSpinBox>

TTrianglePropForm::TTrianglePropForm(QWidget *ownerWnd)
    : TBasePropForm(ownerWnd, QStringLiteral("TrianglePropForm"), QSize(177, 153))
{
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    auto *shader = new TShaderPanel(Face);
    shader->setGeometry(Face->rect());
    AddFace(shader);

    StartY = CreatePriceField(shader, QStringLiteral("Y1:"), {6, 9}, {56, 6}, 115);
    EndY = CreatePriceField(shader, QStringLiteral("Y2:"), {6, 33}, {56, 30}, 115);
    // PricePoints gives a triangle three fields, each tied to the one point of the same index, so
    // changing Y3 affects point 2 alone.
    Y3 = CreatePriceField(shader, QStringLiteral("Y3:"), {6, 57}, {56, 54}, 115);
    (new QLabel(QStringLiteral("Szín:"), shader))->move(6, 81);
    CreateColorSelector(shader, 56, 78);
    (new QLabel(QStringLiteral("Stílus:"), shader))->move(6, 105);
    CreatePenStyleSelector(shader, 56, 102);
    (new QLabel(QStringLiteral("Vastagság:"), shader))->move(6, 130);
    WidthSet = CreateWidthSet(shader, 119, 127);
}

// DrawObject() is dereferenced unchecked, so the drawing must be set before the popup is shown.
void TTrianglePropForm::FormShow()
{
    ColorSelector->SetSelectedColor(TColor(DrawObject()->Pen.Color));
    FillWidth(WidthSet);
    FillPrices();
    PenStyleSelector->SetSelectedPenStyle(TPenStyle(DrawObject()->Pen.Style));
}

void TTrianglePropForm::FormClose()
{
    StorePrices();
}
