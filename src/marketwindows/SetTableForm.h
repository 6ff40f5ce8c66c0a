#pragma once

#include "marketwindows/ListSetupDialog.h"

class TTeenForm;

// "Táblázat beállítása": the row colours, grid lines and font size of one top-ten table.
class TSetTableForm : public TListSetupDialog
{
    Q_OBJECT
public:
    explicit TSetTableForm(TTeenForm *owner);
};
