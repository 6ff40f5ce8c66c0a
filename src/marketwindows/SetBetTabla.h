#pragma once

#include "marketwindows/ListSetupDialog.h"

class TBetTablaForm;
class TDataCheckListBox;

// "BÉT tábla beállítás": the view, the row and text colours, grid lines and font size of one quote board on
// the page "Nézet", and which columns it shows on the page "Oszlop szűrés".
class TSetBetTabla : public TListSetupDialog
{
    Q_OBJECT
public:
    explicit TSetBetTabla(TBetTablaForm *owner);

    TDataCheckListBox *CheckListBox1 = nullptr;

private:
    void setView(int view);
    void columnTicked();

    TBetTablaForm *m_owner;
};
