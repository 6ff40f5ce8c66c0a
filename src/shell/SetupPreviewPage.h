#pragma once

#include "controls/OfficeColor.h"

#include <QList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class TQvOfficeColorSelector;

// One row of a preview list: its caption and the colour it edits, shown as the row's background or as
// its text colour.
struct PreviewRow
{
    QString Text;
    TColor *Color = nullptr;
    bool AsText = false;
};

// A market-window page of the settings dialog: "Megjelenés" with the view buttons, a small preview list
// of the view's coloured rows and its colour picker; "Rács"; "Betű méret". The colours live with the
// dialog; the page edits them through the rows.
class TSetupPreviewPage : public QWidget
{
    Q_OBJECT
public:
    using RowSource = std::function<QList<PreviewRow>(int view)>;

    TSetupPreviewPage(const QStringList &views, RowSource rows, QWidget *parent = nullptr);

    // Checks the view's button (none for an unknown view), shows its rows and clears the picker.
    void SetView(int view);
    // The checked view; -1 when none is.
    int View() const;
    // Selects a row of the preview; -1 for none.
    void SelectRow(int row);
    // The colour chosen for the selected row.
    void StoreColor(TColor color);

    QList<QRadioButton *> ViewButtons;
    QListWidget *Preview = nullptr;
    TQvOfficeColorSelector *Picker = nullptr;
    QCheckBox *GridCheck = nullptr;
    QSpinBox *FontSizeEdit = nullptr;

private:
    void paintRows();
    void rowSelected();
    void clearPicker();

    RowSource m_source;
    QList<PreviewRow> m_rows;
    QButtonGroup *m_views = nullptr;
};
