/*
 * Turns a popup request into a shown form: kind 0 is the line form, 1 Fibonacci, 2 text and 3
 * triangle.
 */
#include "drawing/PropFormFactory.h"

#include "drawing/DrawTool.h"
#include "drawing/FiboPropForm.h"
#include "drawing/LinePropForm.h"
#include "drawing/TextPropForm.h"
#include "drawing/TrianglePropForm.h"

#include <QApplication>
#include <QPushButton>

namespace {

TBasePropForm *createForm(int kind, QWidget *ownerWnd, bool parallelButton)
{
    switch (kind) {
    case 0: {
        auto *form = new TLinePropForm(ownerWnd);
        // The line form serves several drawing kinds, so the request decides whether the button
        // appears.
        form->ParButton->setVisible(parallelButton);
        return form;
    }
    case 1:
        return new TFiboPropForm(ownerWnd);
    case 2:
        return new TTextPropForm(ownerWnd);
    case 3:
        return new TTrianglePropForm(ownerWnd);
    default:
        return nullptr;
    }
}

} // namespace

QWidget *OpenDrawPropForm(const DrawPopupRequest &request)
{
    // Read before the form exists, so the new popup cannot be its own owner; null when no window
    // of the application is active.
    QWidget *ownerWnd = QApplication::activeWindow();
    TBasePropForm *form = createForm(request.kind, ownerWnd, request.parallelButton);
    if (!form)
        return nullptr;
    // Must precede ShowAt, because the forms fill their fields from the drawing when shown.
    form->SetDrawObject(request.object, request.chart);
    form->ShowAt(request.screenPos);
    return form;
}
