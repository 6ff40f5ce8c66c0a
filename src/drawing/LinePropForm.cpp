/*
 * Builds the popup's fields on a shaded panel and moves values between them and the drawing.
 * FormShow fills the widgets the constructor made, and FormClose stores the prices. The parallel
 * button works through the chart's active tool, so it acts on that tool's selection and not just
 * on the drawing shown here.
 */
#include "drawing/LinePropForm.h"

#include "controls/FloatEdit.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/ShaderPanel.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawTool.h"
#include "drawing/DrawingSurface.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// How far the parallel copy lies right of and below the line, in pixels.
constexpr int ParallelOffset = 30;

} // namespace

TLinePropForm::TLinePropForm(QWidget *ownerWnd)
    : TBasePropForm(ownerWnd, QStringLiteral("LinePropForm"), QSize(184, 167))
{
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    // The labels and the button are children of this panel: they are placed relative to it and
    // freed with it.
    auto *shader = new TShaderPanel(Face);
    shader->setGeometry(Face->rect());
    AddFace(shader);

    StartY = CreatePriceField(shader, QStringLiteral("Y1:"), {6, 9}, {63, 6}, 115);
    EndY = CreatePriceField(shader, QStringLiteral("Y2:"), {6, 33}, {63, 30}, 115);
    (new QLabel(QStringLiteral("Szín:"), shader))->move(6, 57);
    CreateColorSelector(shader, 63, 54);
    (new QLabel(QStringLiteral("Stílus:"), shader))->move(6, 81);
    CreatePenStyleSelector(shader, 63, 78);
    (new QLabel(QStringLiteral("Vastagság:"), shader))->move(7, 105);
    WidthSet = CreateWidthSet(shader, 126, 103);

    ParButton = new QPushButton(QStringLiteral("Párhuzamos létrehozása"), shader);
    ParButton->setGeometry(7, 136, 171, 25);
    // Clicking the button leaves the keyboard focus where it was.
    ParButton->setFocusPolicy(Qt::NoFocus);
    // Stays hidden unless the popup request asks for it; createForm in the form factory sets the
    // visibility.
    ParButton->hide();
    connect(ParButton, &QPushButton::clicked, this, &TLinePropForm::ParButtonClick);
}

// Needs a drawing: DrawObject() is dereferenced unchecked, so SetDrawObject must come before the
// popup is shown.
void TLinePropForm::FormShow()
{
    ColorSelector->SetSelectedColor(TColor(DrawObject()->Pen.Color));
    FillWidth(WidthSet);
    FillPrices();
    PenStyleSelector->SetSelectedPenStyle(TPenStyle(DrawObject()->Pen.Style));
}

void TLinePropForm::FormClose()
{
    StorePrices();
}

void TLinePropForm::ParButtonClick()
{
    if (!DrawingAlive())
        return;
    TDrawTool *tool = Chart()->ActiveDrawTool();
    tool->Copy();
    // Shifts what Copy has just made, so the two calls cannot be swapped. A point at pixel (100,
    // 50) gets its copy at (130, 80).
    tool->MoveCopies(ParallelOffset, ParallelOffset);
    tool->SetDrawType(TDrawTool::Idle);
    Chart()->SetDrawCursor(DrawCursor::Default);
}
