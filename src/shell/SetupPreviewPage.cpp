/*
 * Edits a set of colours through a small list whose rows point at them. Choosing a view asks the
 * row source for that view's rows, fills the list and leaves no row selected; selecting a row
 * loads its colour into the picker; a choice in the picker is written through the row's pointer
 * and the list is painted again. The pointers in m_rows must therefore stay valid until the next
 * SetView.
 */
#include "shell/SetupPreviewPage.h"

#include "controls/QvOfficeColorSelector.h"
#include "shell/SetupPickers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Captions are padded so that the coloured row runs the list's width.
constexpr int CaptionWidth = 24;

} // namespace

TSetupPreviewPage::TSetupPreviewPage(const QStringList &views, RowSource rows, QWidget *parent)
    : QWidget(parent), m_source(std::move(rows))
{
    auto *layout = new QVBoxLayout(this);
    auto *look = new QGroupBox(QStringLiteral("Megjelenés"), this);
    auto *grid = new QGridLayout(look);
    m_views = new QButtonGroup(this);
    for (int i = 0; i < views.size(); ++i) {
        auto *button = new QRadioButton(views.at(i), look);
        // The button's id is its index in views, so View() and the number given to the row source
        // are the same value.
        m_views->addButton(button, i);
        ViewButtons << button;
        grid->addWidget(button, i, 0);
    }
    Picker = SetupPickers::ColorPicker(look, clNone, [this](TColor color) { StoreColor(color); });
    // The picker sits in grid row 3, below view buttons in rows 0 to 2.
    grid->addWidget(Picker, 3, 0);
    Preview = new QListWidget(look);
    Preview->setFixedSize(130, 96);
    Preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Preview->setTextElideMode(Qt::ElideNone);
    grid->addWidget(Preview, 0, 1, 5, 1);
    grid->setRowStretch(4, 1);
    layout->addWidget(look);

    auto *gridBox = new QGroupBox(QStringLiteral("Rács"), this);
    auto *gridLayout = new QVBoxLayout(gridBox);
    GridCheck = new QCheckBox(QStringLiteral("Rács"), gridBox);
    gridLayout->addWidget(GridCheck);
    layout->addWidget(gridBox);

    auto *fontBox = new QGroupBox(QStringLiteral("Betű méret"), this);
    auto *fontLayout = new QVBoxLayout(fontBox);
    FontSizeEdit = new QSpinBox(fontBox);
    FontSizeEdit->setRange(6, 20);
    fontLayout->addWidget(FontSizeEdit);
    layout->addWidget(fontBox);
    layout->addStretch();

    // idClicked comes from clicks alone, so the setChecked in SetView does not call SetView again.
    connect(m_views, &QButtonGroup::idClicked, this, &TSetupPreviewPage::SetView);
    connect(Preview, &QListWidget::currentRowChanged, this, &TSetupPreviewPage::rowSelected);
    clearPicker();
}

void TSetupPreviewPage::SetView(int view)
{
    if (view >= 0 && view < ViewButtons.size()) {
        ViewButtons.at(view)->setChecked(true);
    } else if (QAbstractButton *checked = m_views->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one step.
        m_views->setExclusive(false);
        checked->setChecked(false);
        m_views->setExclusive(true);
    }
    // After an unknown view no button is checked and View() is -1, so the source is not called and
    // the list ends up empty.
    m_rows = View() >= 0 ? m_source(view) : QList<PreviewRow>();
    {
        // Clearing and filling move the current row; unblocked, rowSelected would run with the new
        // m_rows against a half-built list.
        const QSignalBlocker quiet(Preview);
        Preview->clear();
        // Padding only lengthens: a 4-character caption gets 20 spaces, one longer than 24 stays
        // whole.
        for (const PreviewRow &row : m_rows)
            Preview->addItem(row.Text.leftJustified(CaptionWidth));
    }
    paintRows();
    clearPicker();
}

int TSetupPreviewPage::View() const
{
    return m_views->checkedId();
}

void TSetupPreviewPage::SelectRow(int row)
{
    Preview->setCurrentRow(row);
}

void TSetupPreviewPage::StoreColor(TColor color)
{
    const int row = Preview->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    *m_rows[row].Color = color;
    paintRows();
}

void TSetupPreviewPage::paintRows()
{
    // Bounded by both counts, since the rows and the list items are paired by index alone.
    for (int i = 0; i < m_rows.size() && i < Preview->count(); ++i) {
        const QColor colour = ToQColor(*m_rows.at(i).Color);
        QListWidgetItem *item = Preview->item(i);
        if (m_rows.at(i).AsText)
            item->setForeground(colour);
        else
            item->setBackground(colour);
    }
}

void TSetupPreviewPage::rowSelected()
{
    const int row = Preview->currentRow();
    if (row < 0 || row >= m_rows.size()) {
        clearPicker();
        return;
    }
    Picker->setEnabled(true);
    Picker->SetSelectedColor(*m_rows.at(row).Color);
}

void TSetupPreviewPage::clearPicker()
{
    Picker->SetSelectedColor(clNone);
    Picker->setEnabled(false);
    // Blocked because dropping the selection would signal rowSelected, which calls this method
    // again.
    const QSignalBlocker quiet(Preview);
    Preview->setCurrentRow(-1);
}
