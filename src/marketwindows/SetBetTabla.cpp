/*
 * Sets up the shared list dialog for one quote board and adds a page of column check boxes. The
 * constructor copies the board's state into the controls, installs the handlers and only then
 * selects the view, so that setView can supply the colour rows. The rows take the board's own
 * colour fields, and a colour change therefore needs no more than a repaint. Column visibility has
 * no flag of its own: a width of zero means hidden, both when the boxes are filled and when they
 * are ticked.
 */
#include "marketwindows/SetBetTabla.h"

#include "controls/DataCheckListBox.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>

TSetBetTabla::TSetBetTabla(TBetTablaForm *owner)
    : TListSetupDialog(QStringLiteral("BÉT tábla beállítás"),
                       {QStringLiteral("1. Nézet"), QStringLiteral("2. Nézet")}),
      m_owner(owner)
{
    TReportList *list = owner->List();
    QWidget *filterPage = AddPage(QStringLiteral("Oszlop szűrés"));
    auto *filterLayout = new QVBoxLayout(filterPage);
    CheckListBox1 = new TDataCheckListBox(filterPage);
    filterLayout->addWidget(CheckListBox1);
    const ReportColumns &columns = list->ReportModel()->Columns();
    // The last column gets no box: with 8 columns the boxes are 0 to 6. Box i stands for column i,
    // which columnTicked relies on.
    for (int i = 0; i + 1 < int(columns.size()); ++i) {
        CheckListBox1->AddItem(columns[size_t(i)].Caption);
        CheckListBox1->SetChecked(i, list->ColumnWidth(i) != 0);
    }
    connect(CheckListBox1, &TDataCheckListBox::OnClickCheck, this, &TSetBetTabla::columnTicked);

    FontSize->setValue(list->FontSize());
    Checkbox1->setChecked(list->GridLines());
    OnView = [this](int view) { setView(view); };
    OnColorChanged = [owner] { owner->Rows()->Repaint(); };
    OnGrid = [list](bool on) { list->SetGridLines(on); };
    OnFontSize = [owner, list](int points) {
        list->SetFontSize(points);
        // Dropped before the pending events run, so that nothing handled there meets the value
        // kept for the old font size.
        owner->FirstRowTop.reset();
        QApplication::processEvents();
        owner->Rows()->Repaint();
    };
    SelectView(owner->View == 1 ? 1 : 0);
}

void TSetBetTabla::setView(int view)
{
    TBetTablaForm *o = m_owner;
    if (view == 0)
        SetColorRows({ColorRow::Of(QStringLiteral("Nő"), o->FontUpColor, true),
                      ColorRow::Of(QStringLiteral("Csökken"), o->FontDownColor, true),
                      ColorRow::Of(QStringLiteral("Változatlan"), o->FontUnColor, true),
                      ColorRow::Of(QStringLiteral("Páros sor") + QString(8, u' '), o->OddColor, false),
                      ColorRow::Of(QStringLiteral("Páratlan sor") + QString(4, u' '), o->EvenColor, false)});
    else
        SetColorRows({ColorRow::Of(QStringLiteral("Nő"), o->UpColor, false),
                      ColorRow::Of(QStringLiteral("Csökken"), o->DownColor, false),
                      ColorRow::Of(QStringLiteral("Változatlan"), o->UnColor, false)});
    o->View = quint8(view);
    o->Rows()->Repaint();
}

void TSetBetTabla::columnTicked()
{
    // Compares each box with its column and touches just those that differ. A ticked column 85
    // wide keeps its 85; one hidden and ticked again comes back at 60.
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const bool shown = m_owner->List()->ColumnWidth(i) != 0;
        if (CheckListBox1->Checked(i) != shown)
            m_owner->List()->SetColumnWidth(i, CheckListBox1->Checked(i) ? 60 : 0);
    }
}
