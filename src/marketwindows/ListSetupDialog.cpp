/*
 * Lets the user change a window's view, colours, grid and font size, applying each change at once
 * through callbacks. SetColorRows supplies accessors to the owner's colours; selecting a row loads
 * its colour into the picker, and a pick is written back through the same row. The picker is
 * usable only while a row is chosen, so changing the view or the rows resets it. The owner fills
 * in rows and callbacks, then runs the dialog with ShowFor.
 */
#include "marketwindows/ListSetupDialog.h"

#include "controls/MoreColorsDialog.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/GlassButton.h"
#include "core/TitleBar.h"
#include "documents/FormHighlight.h"
#include "documents/QvForm.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int MoreColorsTool = TQvCustomOfficeColorSelector::MoreColorsTool;

} // namespace

TListSetupDialog::TListSetupDialog(const QString &caption, const QStringList &views) : QDialog(nullptr)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    m_layout = new QVBoxLayout(this);
    // The dialog keeps to its layout's size hint, so it resizes itself when AddPage puts tabs
    // around the view page.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    TitleBar::Fit(this);
    m_viewPage = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(m_viewPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_viewPage);

    ViewBox = new QGroupBox(QStringLiteral("Megjelenés"), m_viewPage);
    // The children are placed by fixed coordinates without a layout, so the group cannot work out
    // its size from them and needs this minimum.
    ViewBox->setMinimumSize(200, 112);
    auto *viewGroup = new QButtonGroup(ViewBox);
    for (int i = 0; i < views.size(); ++i) {
        auto *button = new QRadioButton(views.at(i), ViewBox);
        // Buttons are 20 pixels apart: views 0 and 1 start at y = 20 and 40, and the second ends
        // at 58, above the picker at 65.
        button->setGeometry(9, 20 + 20 * i, 95, 18);
        // The index serves as the button's id, which idClicked hands to SelectView as the view
        // number.
        viewGroup->addButton(button, i);
        ViewButtons << button;
    }
    connect(viewGroup, &QButtonGroup::idClicked, this, &TListSetupDialog::SelectView);
    ListView1 = new QListWidget(ViewBox);
    ListView1->setGeometry(108, 18, 84, 86);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setTextElideMode(Qt::ElideNone);
    connect(ListView1, &QListWidget::currentRowChanged, this, &TListSetupDialog::rowSelected);
    ColorSelector = new TQvOfficeColorSelector(ViewBox);
    ColorSelector->setGeometry(9, 65, 93, 24);
    ColorSelector->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    if (TQvSelectorItem *more = ColorSelector->Tools.GetItem(MoreColorsTool))
        more->Caption = QStringLiteral("Több szín...");
    connect(ColorSelector, &TQvCustomOfficeSelector::OnSelect, this,
            [this](int index, TQvSelectorItem *) { PickColor(index); });
    clearPicker();
    pageLayout->addWidget(ViewBox);

    auto *gridBox = new QGroupBox(QStringLiteral("Rács"), m_viewPage);
    auto *gridLayout = new QVBoxLayout(gridBox);
    Checkbox1 = new QCheckBox(QStringLiteral("Rács"), gridBox);
    gridLayout->addWidget(Checkbox1);
    // The signal also fires when code changes the box. The callback is looked up at that moment,
    // so a state set before OnGrid is assigned does not reach the owner; FontSize below works
    // alike.
    connect(Checkbox1, &QCheckBox::toggled, this, [this](bool on) {
        if (OnGrid)
            OnGrid(on);
    });
    pageLayout->addWidget(gridBox);

    auto *fontBox = new QGroupBox(QStringLiteral("Betű méret"), m_viewPage);
    auto *fontLayout = new QVBoxLayout(fontBox);
    FontSize = new QSpinBox(fontBox);
    FontSize->setRange(6, 20);
    fontLayout->addWidget(FontSize);
    connect(FontSize, &QSpinBox::valueChanged, this, [this](int points) {
        if (OnFontSize)
            OnFontSize(points);
    });
    pageLayout->addWidget(fontBox);

    AdvGlassButton1 = new TGlassButton(this);
    AdvGlassButton1->setText(QStringLiteral("Bezár"));
    connect(AdvGlassButton1, &QAbstractButton::clicked, this, &QDialog::accept);
    m_layout->addWidget(AdvGlassButton1, 0, Qt::AlignHCenter);
}

QWidget *TListSetupDialog::AddPage(const QString &caption)
{
    // The tabs are made on the first call only; a dialog that never adds a page shows the view
    // page directly.
    if (!m_pages) {
        m_pages = new QTabWidget(this);
        // The layout hands back the replaced item, ours to free.
        delete m_layout->replaceWidget(m_viewPage, m_pages);
        m_pages->addTab(m_viewPage, QStringLiteral("Nézet"));
    }
    auto *page = new QWidget(m_pages);
    m_pages->addTab(page, caption);
    return page;
}

void TListSetupDialog::SetColorRows(const QList<ColorRow> &rows)
{
    m_rows = rows;
    // Clearing and refilling can move the current row, which would run rowSelected and enable the
    // picker halfway through.
    const QSignalBlocker blocker(ListView1);
    ListView1->clear();
    for (const ColorRow &row : m_rows)
        ListView1->addItem(row.Text);
    paintRows();
    clearPicker();
}

void TListSetupDialog::SelectView(int view)
{
    // Checking a button from code does not emit idClicked, so this cannot call itself. An
    // out-of-range view leaves the buttons alone but still reaches OnView.
    if (view >= 0 && view < ViewButtons.size())
        ViewButtons.at(view)->setChecked(true);
    if (OnView)
        OnView(view);
    clearPicker();
}

void TListSetupDialog::PickColor(int toolIndex)
{
    if (toolIndex == MoreColorsTool) {
        // The colour dialog runs its own event loop, during which this dialog may be destroyed;
        // the guard prevents touching members afterwards.
        QPointer<TListSetupDialog> guard(this);
        MoreColorsDialog::Run(ColorSelector);
        if (!guard)
            return;
    }
    // A current row that is no longer selected counts as no choice, so the picked colour is
    // dropped.
    const int row = ListView1->currentRow();
    if (row < 0 || row >= m_rows.size() || !ListView1->currentItem()->isSelected())
        return;
    // The owner's colour is written first, so the repaint reads the new value back through Get and
    // OnColorChanged finds it in place.
    m_rows[row].Set(ColorSelector->SelectedColor());
    paintRows();
    if (OnColorChanged)
        OnColorChanged();
}

void TListSetupDialog::ShowFor(TQvForm *owner, TListSetupDialog &dialog)
{
    const QWidget *active = QApplication::activeWindow();
    // The size is settled before centring, which would otherwise work from an outdated one.
    dialog.adjustSize();
    ScreenFit::CentreOver(&dialog, active ? active : owner->window());
    // Must live until exec returns, since the mark lasts as long as this object.
    const FormHighlight marked(owner);
    dialog.exec();
}

void TListSetupDialog::keyPressEvent(QKeyEvent *event)
{
    // All three keys end in accept, the same result as the close button; QDialog itself would
    // reject on Esc.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TListSetupDialog::paintRows()
{
    for (int i = 0; i < m_rows.size() && i < ListView1->count(); ++i) {
        const QColor colour = ToQColor(m_rows.at(i).Get());
        QListWidgetItem *item = ListView1->item(i);
        if (m_rows.at(i).AsText)
            item->setForeground(colour);
        else
            item->setBackground(colour);
    }
}

void TListSetupDialog::rowSelected()
{
    const int row = ListView1->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    ColorSelector->setEnabled(true);
    ColorSelector->SetSelectedColor(m_rows.at(row).Get());
}

void TListSetupDialog::clearPicker()
{
    // Signals of the picker and the list are held back so that this reset is not taken for a
    // user's choice.
    const QSignalBlocker blocker(ColorSelector);
    ColorSelector->SetSelectedColor(clNone);
    ColorSelector->setEnabled(false);
    const QSignalBlocker rows(ListView1);
    ListView1->setCurrentRow(-1);
}
