#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class TBetTablaForm;
class TGlassButton;
class TKotesListForm;
class TQvForm;

// "Instrumentumok kiválasztása": edits the instrument list of one trade list or one quote board. The
// instruments that can be chosen on the left, the chosen ones on the right, four arrow buttons between;
// "OK" replaces the window's list and rebuilds its rows from the data module's current lines. "Mégse",
// Enter and Esc close it without a change.
class TInstForm : public QDialog
{
    Q_OBJECT
public:
    // Exactly one of the two is given.
    TInstForm(TBetTablaForm *quoteBoard, TKotesListForm *tradeList, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;         // can be chosen
    QListWidget *ListBox2 = nullptr;         // chosen
    TGlassButton *AdvGlassButton1 = nullptr; // all chosen back
    TGlassButton *AdvGlassButton2 = nullptr; // the selected chosen one back
    TGlassButton *AdvGlassButton3 = nullptr; // the selected one to the chosen
    TGlassButton *AdvGlassButton4 = nullptr; // all to the chosen
    TGlassButton *AdvGlassButton5 = nullptr; // "OK"
    TGlassButton *AdvGlassButton6 = nullptr; // "Mégse"

    // The id an item carries.
    static int ItemId(const QListWidget *list, int row);

    void AllBack();
    void SelectedBack();
    void SelectedOver();
    void AllOver();
    void OkClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillLists();

    QPointer<TBetTablaForm> m_quoteBoard;
    QPointer<TKotesListForm> m_tradeList;
};

// Opens the picker modally for one of the windows, which shows the red frame meanwhile.
void ShowInstForm(TBetTablaForm *quoteBoard, TKotesListForm *tradeList);
// Sets the window's red frame; nothing for no window.
void SetFormHighlight(bool flag, TQvForm *window);
