#pragma once

#include "drawing/DrawData.h"

#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TQvOfficePenStyleSelector;

// The "Rajz elemek" page of the settings dialog: the defaults of each named drawing kind, one TDrawData
// per kind, listed by name. Every edit goes to the selected kind.
class TSetupDrawPage : public QWidget
{
    Q_OBJECT
public:
    explicit TSetupDrawPage(QWidget *parent = nullptr);
    ~TSetupDrawPage() override;

    // The kinds in the list's order.
    int Count() const;
    TDrawData *DataAt(int row) const;
    // Selects the kind's row; -1 for none.
    void SelectRow(int row);
    int RowOf(int drawType) const;
    TDrawData *Selected() const;
    // Every kind's section, in the list's order; false when a write failed.
    bool SaveAll() const;

    // The level list's row clicked; -1 selects none.
    void ClickLevelRow(int row);
    // The stored index the level list's row stands for; -1 for none.
    int LevelIndexOfRow(int row) const;

    QListWidget *List = nullptr;
    TQvOfficeColorSelector *ColorPicker = nullptr;
    TQvOfficePenStyleSelector *PenStylePicker = nullptr;
    QSpinBox *WidthEdit = nullptr;
    QGroupBox *FontGroup = nullptr;
    TQvOfficeFontSelector *FontPicker = nullptr;
    QSpinBox *SizeEdit = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItalicButton = nullptr;
    QGroupBox *LevelGroup = nullptr;
    QLineEdit *NewLevelEdit = nullptr;
    QListWidget *LevelList = nullptr;
    QPushButton *NewLevelButton = nullptr;
    QPushButton *DeleteLevelButton = nullptr;
    QCheckBox *ValueCheck = nullptr;
    QCheckBox *PercentCheck = nullptr;
    QCheckBox *SideCheck = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showSelected();
    void resetControls();
    void storeFontStyle();
    void storeValueTypes(QCheckBox *changed);
    void storeSide(bool checked);
    void showLevels(const QList<int> &rows, bool withPercent);
    void addLevel();
    void deleteLevel();

    std::vector<std::unique_ptr<TDrawData>> m_data;
    // The stored index of each row of the level list.
    QList<int> m_levelRows;
    int m_selectedLevelRow = -1;
    bool m_filling = false;
};
