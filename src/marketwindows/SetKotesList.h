#pragma once

#include "marketwindows/ListSetupDialog.h"

class TKotesListForm;

// "Kötéslista beállítása": the view, the row colours, grid lines and font size of one trade list.
class TSetKotesList : public TListSetupDialog
{
    Q_OBJECT
public:
    explicit TSetKotesList(TKotesListForm *owner);

private:
    void setView(int view);

    TKotesListForm *m_owner;
};
