/*
 * Ties the shared list dialog to one top-ten table: the controls are filled and the handlers set
 * before SelectView is called. The two colour rows take the table's own fields, so a changed
 * colour needs only a repaint, while grid lines and font size go to the list.
 */
#include "marketwindows/SetTableForm.h"

#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/TeenForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>

TSetTableForm::TSetTableForm(TTeenForm *owner)
    : TListSetupDialog(QStringLiteral("Táblázat beállítása"), {QStringLiteral("1. Nézet")})
{
    TReportList *list = owner->List();
    FontSize->setValue(list->FontSize());
    Checkbox1->setChecked(list->GridLines());
    OnView = [this, owner](int) {
        SetColorRows({ColorRow::Of(QStringLiteral("Páros sor"), owner->OddColor),
                      ColorRow::Of(QStringLiteral("Páratlan sor"), owner->EvenColor)});
    };
    OnColorChanged = [owner] { owner->Rows()->Repaint(); };
    OnGrid = [list](bool on) { list->SetGridLines(on); };
    OnFontSize = [list](int points) {
        list->SetFontSize(points);
        QApplication::processEvents();
    };
    SelectView(0);
}
