#pragma once

#include "marketwindows/ListSetupDialog.h"

class TAjanlatForm;

// "Ajánlati könyv beállítás": the background, grid lines and font size of one order book.
class TSetAjanlatList : public TListSetupDialog
{
    Q_OBJECT
public:
    explicit TSetAjanlatList(TAjanlatForm *owner);

private:
    TColor m_color;
};
