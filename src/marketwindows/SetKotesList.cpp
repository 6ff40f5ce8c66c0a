/*
 * Fits the shared list dialog to one trade list: the constructor loads the controls, sets the
 * handlers and then selects the stored view. setView offers that view's colours, taken from the
 * list's row object, and repaints the rows in it.
 */
#include "marketwindows/SetKotesList.h"

#include "marketwindows/KotesListForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/TradeRows.h"

#include <QCheckBox>
#include <QSpinBox>

TSetKotesList::TSetKotesList(TKotesListForm *owner)
    : TListSetupDialog(QStringLiteral("Kötéslista beállítása"),
                       {QStringLiteral("1. Nézet"), QStringLiteral("2. Nézet")}),
      m_owner(owner)
{
    TReportList *list = owner->List();
    FontSize->setValue(list->FontSize());
    Checkbox1->setChecked(list->GridLines());
    OnView = [this](int view) { setView(view); };
    OnColorChanged = [owner] { owner->Rows()->Repaint(); };
    OnGrid = [list](bool on) { list->SetGridLines(on); };
    OnFontSize = [owner, list](int points) {
        list->SetFontSize(points);
        // Kept in the owner as well, beside the list's own font size.
        owner->SavedFontSize = points;
    };
    // A stored View other than 1 opens as the first view, index 0.
    SelectView(owner->Rows()->View == 1 ? 1 : 0);
}

void TSetKotesList::setView(int view)
{
    TTradeRows *rows = m_owner->Rows();
    QList<ColorRow> colorRows = {
        ColorRow::Of(QStringLiteral("Nő") + QString(24, u' '), rows->UpColor),
        ColorRow::Of(QStringLiteral("Csökken") + QString(15, u' '), rows->DownColor)};
    // The unchanged colour is offered in the first view alone; the second has two rows.
    if (view == 0)
        colorRows.append(ColorRow::Of(QStringLiteral("Változatlan") + QString(5, u' '), rows->UnColor));
    SetColorRows(colorRows);
    rows->View = quint8(view);
    rows->Repaint();
}
