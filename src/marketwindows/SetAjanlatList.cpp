/*
 * Ties the shared list dialog to one order book: the current values go into the controls, the
 * handlers are set next, and SelectView runs last, when the handler that makes the background row
 * is already in place.
 */
#include "marketwindows/SetAjanlatList.h"

#include "marketwindows/AjanlatForm.h"
#include "marketwindows/ReportList.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>

TSetAjanlatList::TSetAjanlatList(TAjanlatForm *owner)
    : TListSetupDialog(QStringLiteral("Ajánlati könyv beállítás"), {QStringLiteral("1. Nézet")}),
      m_color(owner->ListColor())
{
    TReportList *list = owner->List();
    FontSize->setValue(list->FontSize());
    Checkbox1->setChecked(list->GridLines());
    OnView = [this](int) {
        SetColorRows({ColorRow::Of(QStringLiteral("Háttér") + QString(22, u' '), m_color)});
    };
    OnColorChanged = [this, owner] { owner->SetListColor(m_color); };
    OnGrid = [list](bool on) { list->SetGridLines(on); };
    OnFontSize = [list](int points) {
        list->SetFontSize(points);
        QApplication::processEvents();
    };
    SelectView(0);
}
