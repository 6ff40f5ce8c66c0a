#pragma once

#include "controls/OfficeColor.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TGlassButton;
class TQvForm;
class TQvOfficeColorSelector;
class TQvSelectorItem;

// One row of a settings dialog's colour list: the owner colour it stands for, shown as the row's
// background, or as its text colour for a text-colour row.
struct ColorRow
{
    QString Text;
    std::function<TColor()> Get;
    std::function<void(TColor)> Set;
    bool AsText = false;

    // A row bound to a colour variable that outlives the dialog.
    static ColorRow Of(const QString &text, TColor &colour, bool asText = false)
    {
        return {text, [&colour] { return colour; }, [&colour](TColor c) { colour = c; }, asText};
    }
};

// The shell of a market window's "Tulajdonságok..." dialog: the group "Megjelenés" with the view buttons,
// the colour list and one colour picker, the groups "Rács" and "Betű méret" and "Bezár". Every change goes
// straight into the window; there is no cancel, and Enter, Esc and "Bezár" close it. Kept on top.
class TListSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // views: the captions of the view buttons ("1. Nézet", ...).
    TListSetupDialog(const QString &caption, const QStringList &views);

    QGroupBox *ViewBox = nullptr;
    QList<QRadioButton *> ViewButtons;
    QListWidget *ListView1 = nullptr;
    TQvOfficeColorSelector *ColorSelector = nullptr;
    QCheckBox *Checkbox1 = nullptr;
    QSpinBox *FontSize = nullptr;
    TGlassButton *AdvGlassButton1 = nullptr;

    // The rows of the colour list; the picker is disabled and cleared until a row is selected.
    void SetColorRows(const QList<ColorRow> &rows);
    const QList<ColorRow> &ColorRows() const { return m_rows; }
    // Checks the button of the view and runs its action.
    void SelectView(int view);
    // A picked colour for the selected row, as the picker's OnSelect gives it (41 runs the colour dialog).
    void PickColor(int toolIndex);

    // The owner's actions: a view chosen, a colour changed, grid lines and font size.
    std::function<void(int view)> OnView;
    std::function<void()> OnColorChanged;
    std::function<void(bool on)> OnGrid;
    std::function<void(int points)> OnFontSize;

    // Centred over the application's active window, shown modally while owner shows the red frame.
    static void ShowFor(TQvForm *owner, TListSetupDialog &dialog);

protected:
    // A further page beside the view page, which becomes the first page "Nézet".
    QWidget *AddPage(const QString &caption);
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintRows();
    void rowSelected();
    void clearPicker();

    QList<ColorRow> m_rows;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_viewPage = nullptr;
    QTabWidget *m_pages = nullptr;
};
