/*
 * Settings page for the default look of the drawing types: a list of types on the left, and on the
 * right the pen, font and Fibonacci level controls that apply to the selected one. The constructor
 * loads one TDrawData per named type, sorts them and builds the controls. Selecting a row runs
 * showSelected, which resets the controls and fills them from that data; user changes go straight
 * back into the same object. Nothing reaches the settings file until SaveAll. m_filling marks
 * changes made by the code itself, so that the handlers which test it do not store them.
 */
#include "shell/SetupDrawPage.h"

#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"
#include "drawing/DrawCodes.h"
#include "platform/HunFormat.h"
#include "shell/SetupPickers.h"

#include <QCheckBox>
#include <QCollator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int PickerHeight = 22;

// Kinds with text whose font can be set; for the others the font group stays hidden.
bool hasFont(int kind)
{
    return kind == DrawCodes::Fibo || kind == DrawCodes::VertFibo || kind == DrawCodes::FiboTime ||
           kind == DrawCodes::TextBox || kind == DrawCodes::FiboExt;
}

// A subset of hasFont: FiboTime has a font but no editable levels.
bool hasLevels(int kind)
{
    return kind == DrawCodes::Fibo || kind == DrawCodes::VertFibo || kind == DrawCodes::FiboExt;
}

QToolButton *styleButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setFixedSize(24, 22);
    return button;
}

} // namespace

// The data is sorted before the controls are built, because buildControls fills the list in this
// order and a list row is later used directly as an index into m_data.
TSetupDrawPage::TSetupDrawPage(QWidget *parent) : QWidget(parent)
{
    for (quint8 code : NamedDrawTypes()) {
        auto drawData = std::make_unique<TDrawData>();
        drawData->LoadFromIni(code);
        m_data.push_back(std::move(drawData));
    }
    // Hungarian collation puts accented names where a Hungarian reader looks for them, whatever
    // the system's language.
    const QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::stable_sort(m_data.begin(), m_data.end(), [&collator](const auto &a, const auto &b) {
        return collator.compare(DrawTypeName(a->DrawType), DrawTypeName(b->DrawType)) < 0;
    });
    buildControls();
    resetControls();
}

TSetupDrawPage::~TSetupDrawPage() = default;

// Creates the controls and connects them last, so that setting ranges and first values here calls
// none of the handlers connected below.
void TSetupDrawPage::buildControls()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    List = new QListWidget(this);
    List->setUniformItemSizes(true);
    // Makes room for this type name at the current font, with 24 pixels to spare.
    List->setMinimumWidth(List->fontMetrics().horizontalAdvance(QStringLiteral("Vízszintes Párhuzamos")) +
                          24);
    for (size_t i = 0; i < m_data.size(); ++i) {
        auto *item = new QListWidgetItem(DrawTypeName(m_data[i]->DrawType), List);
        item->setData(DataRole, int(i));
    }
    layout->addWidget(List, 1);

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    auto *pen = new QGridLayout;
    right->addLayout(pen);
    pen->addWidget(new QLabel(QStringLiteral("Szín:"), this), 0, 0);
    // One picker sets both colours, so text is drawn in the colour of its lines. With no selection
    // the choice is dropped.
    ColorPicker = SetupPickers::ColorPicker(this, clNone, [this](TColor color) {
        if (TDrawData *drawData = Selected()) {
            drawData->PenColor = int(color);
            drawData->FontColor = int(color);
        }
    });
    pen->addWidget(ColorPicker, 0, 1);
    pen->addWidget(new QLabel(QStringLiteral("Stílus:"), this), 1, 0);
    PenStylePicker = SetupPickers::PenStylePicker(this, -1, [this](int style) {
        if (TDrawData *drawData = Selected())
            drawData->PenStyle = quint8(style);
    });
    pen->addWidget(PenStylePicker, 1, 1);
    pen->addWidget(new QLabel(QStringLiteral("Vastagság:"), this), 2, 0);
    WidthEdit = new QSpinBox(this);
    WidthEdit->setRange(1, 10);
    pen->addWidget(WidthEdit, 2, 1);

    FontGroup = new QGroupBox(QStringLiteral("Betű"), this);
    auto *font = new QGridLayout(FontGroup);
    FontPicker = SetupPickers::FontPicker(FontGroup, QString(), [this](const QString &name) {
        if (TDrawData *drawData = Selected())
            drawData->FontName = name;
    });
    FontPicker->setFixedHeight(PickerHeight);
    font->addWidget(FontPicker, 0, 0, 1, 3);
    SizeEdit = new QSpinBox(FontGroup);
    SizeEdit->setRange(1, 30);
    BoldButton = styleButton(QStringLiteral("F"), FontGroup);
    ItalicButton = styleButton(QStringLiteral("D"), FontGroup);
    font->addWidget(SizeEdit, 1, 0);
    font->addWidget(BoldButton, 1, 1);
    font->addWidget(ItalicButton, 1, 2);
    right->addWidget(FontGroup);

    LevelGroup = new QGroupBox(QStringLiteral("Fibonacci szintek"), this);
    auto *levels = new QGridLayout(LevelGroup);
    NewLevelEdit = new QLineEdit(QStringLiteral("0,00"), LevelGroup);
    // Up to four whole digits and two decimals: stored with one decimal, a level stays plain text.
    NewLevelEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}(,\\d{0,2})?")), NewLevelEdit));
    // Lets eventFilter see mouse presses in the edit.
    NewLevelEdit->installEventFilter(this);
    levels->addWidget(NewLevelEdit, 0, 0);
    NewLevelButton = new QPushButton(QStringLiteral("Új szint"), LevelGroup);
    // In a dialog an auto-default button could be pressed by Enter typed in another control; Enter
    // in the level edit has its own connection below.
    NewLevelButton->setAutoDefault(false);
    levels->addWidget(NewLevelButton, 0, 1);
    LevelList = new QListWidget(LevelGroup);
    levels->addWidget(LevelList, 1, 0, 3, 1);
    DeleteLevelButton = new QPushButton(QStringLiteral("Töröl"), LevelGroup);
    DeleteLevelButton->setAutoDefault(false);
    levels->addWidget(DeleteLevelButton, 1, 1);
    ValueCheck = new QCheckBox(QStringLiteral("Érték"), LevelGroup);
    PercentCheck = new QCheckBox(QStringLiteral("Százalék"), LevelGroup);
    SideCheck = new QCheckBox(QStringLiteral("Jobbra"), LevelGroup);
    levels->addWidget(ValueCheck, 4, 0);
    levels->addWidget(PercentCheck, 5, 0);
    levels->addWidget(SideCheck, 6, 0);
    right->addWidget(LevelGroup);
    right->addStretch();

    connect(List, &QListWidget::itemSelectionChanged, this, &TSetupDrawPage::showSelected);
    connect(WidthEdit, &QSpinBox::valueChanged, this, [this](int value) {
        if (TDrawData *drawData = Selected(); drawData && !m_filling)
            drawData->PenWidth = value;
    });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this](int value) {
        if (TDrawData *drawData = Selected(); drawData && !m_filling)
            drawData->FontSize = value;
    });
    connect(BoldButton, &QToolButton::toggled, this, &TSetupDrawPage::storeFontStyle);
    connect(ItalicButton, &QToolButton::toggled, this, &TSetupDrawPage::storeFontStyle);
    // The handler is told which box changed, because for VertFibo it has to flip the other one.
    connect(ValueCheck, &QCheckBox::toggled, this, [this] { storeValueTypes(ValueCheck); });
    connect(PercentCheck, &QCheckBox::toggled, this, [this] { storeValueTypes(PercentCheck); });
    connect(SideCheck, &QCheckBox::toggled, this, &TSetupDrawPage::storeSide);
    connect(NewLevelEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { NewLevelButton->setEnabled(!text.isEmpty()); });
    // Enter goes through the button's click, so both ways of adding a level share addLevel and its
    // enabled state.
    connect(NewLevelEdit, &QLineEdit::returnPressed, this, [this] {
        if (NewLevelButton->isEnabled())
            NewLevelButton->click();
    });
    connect(NewLevelButton, &QPushButton::clicked, this, &TSetupDrawPage::addLevel);
    connect(DeleteLevelButton, &QPushButton::clicked, this, &TSetupDrawPage::deleteLevel);
    connect(LevelList, &QListWidget::itemPressed, this,
            [this](QListWidgetItem *item) { ClickLevelRow(LevelList->row(item)); });
}

int TSetupDrawPage::Count() const
{
    return int(m_data.size());
}

// A row outside the list gives null, which Selected passes on and its callers test for.
TDrawData *TSetupDrawPage::DataAt(int row) const
{
    return row >= 0 && row < Count() ? m_data[size_t(row)].get() : nullptr;
}

// A negative row clears the selection, so the result of RowOf can be passed in even when the type
// was not found.
void TSetupDrawPage::SelectRow(int row)
{
    if (row < 0)
        List->clearSelection();
    List->setCurrentRow(row);
}

// Searches by type because the rows are in name order, not code order.
int TSetupDrawPage::RowOf(int drawType) const
{
    for (int row = 0; row < Count(); ++row) {
        if (m_data[size_t(row)]->DrawType == drawType)
            return row;
    }
    return -1;
}

// Goes by the selection and not by the current row, since a list can have a current row with
// nothing selected. The pointer stays owned by m_data.
TDrawData *TSetupDrawPage::Selected() const
{
    const QList<QListWidgetItem *> selected = List->selectedItems();
    return selected.isEmpty() ? nullptr : DataAt(List->row(selected.first()));
}

bool TSetupDrawPage::SaveAll() const
{
    bool ok = true;
    for (const auto &drawData : m_data)
        ok = drawData->SaveToIni() && ok;
    return ok;
}

// Remembers the pressed row for deleteLevel, and enables deleting when a shown level stands on it.
void TSetupDrawPage::ClickLevelRow(int row)
{
    m_selectedLevelRow = row;
    DeleteLevelButton->setEnabled(row >= 0 && row < m_levelRows.size());
}

// Translates a shown row to an index in the type's Levels. The two differ once the list leaves
// levels out: with m_levelRows holding 1 and 2, row 0 means level 1. A row outside the list gives
// -1.
int TSetupDrawPage::LevelIndexOfRow(int row) const
{
    return m_levelRows.value(row, -1);
}

// A press in the level edit turns to adding, so deleting is disabled until a level is pressed
// again. The event is passed on, so the edit still gets its cursor.
bool TSetupDrawPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NewLevelEdit && event->type() == QEvent::MouseButtonPress)
        DeleteLevelButton->setEnabled(false);
    return QWidget::eventFilter(watched, event);
}

// Puts the controls into the state for no selection. The setters raise change signals: during
// showSelected m_filling holds their handlers back, and in the constructor no row is selected yet,
// so there is nothing to overwrite.
void TSetupDrawPage::resetControls()
{
    BoldButton->setChecked(false);
    ItalicButton->setChecked(false);
    ColorPicker->SetSelectedColor(clNone);
    ColorPicker->setEnabled(false);
    PenStylePicker->SetSelectedIndex(-1);
    PenStylePicker->setEnabled(false);
    WidthEdit->setValue(1);
    WidthEdit->setEnabled(false);
    FontPicker->SetItemIndex(-1);
    FontPicker->SetBorderColor(clGray);
    FontPicker->setEnabled(false);
    SizeEdit->setValue(1);
    SizeEdit->setEnabled(false);
    BoldButton->setEnabled(false);
    ItalicButton->setEnabled(false);
    FontGroup->hide();
    // Besides emptying the list, this forgets the pressed level row of the previous type.
    showLevels({}, false);
    LevelGroup->hide();
    PercentCheck->setChecked(false);
    ValueCheck->setChecked(false);
    SideCheck->setChecked(false);
    SideCheck->setText(QStringLiteral("Jobbra"));
    SideCheck->setEnabled(false);
    // Text typed for a new level survives a change of selection, so the button follows the text.
    NewLevelButton->setEnabled(!NewLevelEdit->text().isEmpty());
    DeleteLevelButton->setEnabled(false);
}

void TSetupDrawPage::showSelected()
{
    // Without this guard the reset values, such as width 1, would be stored in the type just
    // selected. It is released on the early return as well.
    const QScopedValueRollback guard(m_filling, true);
    resetControls();
    const TDrawData *drawData = Selected();
    if (!drawData)
        return;
    const int kind = drawData->DrawType;
    ColorPicker->setEnabled(true);
    ColorPicker->SetSelectedColor(TColor(drawData->PenColor));
    // A text box has no pen line to set, so style and width stay disabled at their reset values.
    if (kind != DrawCodes::TextBox) {
        PenStylePicker->setEnabled(true);
        WidthEdit->setEnabled(true);
        SetupPickers::ShowPenStyle(PenStylePicker, drawData->PenStyle);
        WidthEdit->setValue(drawData->PenWidth);
    }
    if (hasFont(kind)) {
        FontGroup->show();
        FontPicker->SetBorderColor(clBlue);
        FontPicker->setEnabled(true);
        FontPicker->SetSelectedFontName(drawData->FontName);
        SizeEdit->setEnabled(true);
        SizeEdit->setValue(drawData->FontSize);
        BoldButton->setEnabled(true);
        ItalicButton->setEnabled(true);
        // Bold counts 1 and italic 2, so 3 ticks both buttons.
        BoldButton->setChecked(drawData->FontStyle == 1 || drawData->FontStyle == 3);
        ItalicButton->setChecked(drawData->FontStyle == 2 || drawData->FontStyle == 3);
    }
    if (hasLevels(kind)) {
        LevelGroup->show();
        // On selection the list shows the levels from index 0 on without a percent sign, so here
        // row and index are equal.
        QList<int> all;
        for (int i = 0; i < drawData->Levels.size(); ++i)
            all.append(i);
        showLevels(all, false);
        // Percent counts 1 and value 2, so 2 ticks the value box alone and 3 ticks both.
        PercentCheck->setChecked(drawData->ValueTypes == 1 || drawData->ValueTypes == 3);
        ValueCheck->setChecked(drawData->ValueTypes == 2 || drawData->ValueTypes == 3);
        SideCheck->setEnabled(kind == DrawCodes::VertFibo);
        // Side 3 ticks the box and labels it "Lent"; another side leaves it unticked with "Fent".
        // Other kinds keep the disabled "Jobbra" from the reset.
        if (kind == DrawCodes::VertFibo) {
            SideCheck->setChecked(drawData->TextSide == 3);
            SideCheck->setText(drawData->TextSide == 3 ? QStringLiteral("Lent") : QStringLiteral("Fent"));
        }
    }
}

// Builds the number that showSelected takes apart: bold and italic together give 1 + 2 = 3,
// neither gives 0.
void TSetupDrawPage::storeFontStyle()
{
    TDrawData *drawData = Selected();
    if (!drawData || m_filling)
        return;
    drawData->FontStyle = quint8((BoldButton->isChecked() ? 1 : 0) + (ItalicButton->isChecked() ? 2 : 0));
}

// For VertFibo exactly one of the two boxes may be ticked, so changing one sets the other to its
// opposite: ticking value unticks percent and stores 2. Other kinds may have both, stored as 3, or
// neither, stored as 0.
void TSetupDrawPage::storeValueTypes(QCheckBox *changed)
{
    TDrawData *drawData = Selected();
    if (!drawData || m_filling)
        return;
    if (drawData->DrawType == DrawCodes::VertFibo) {
        QCheckBox *other = changed == ValueCheck ? PercentCheck : ValueCheck;
        // Setting the other box raises its own toggled signal; the guard makes that nested call
        // return before it flips the first box back.
        const QScopedValueRollback guard(m_filling, true);
        other->setChecked(!changed->isChecked());
    }
    drawData->ValueTypes = quint8((PercentCheck->isChecked() ? 1 : 0) + (ValueCheck->isChecked() ? 2 : 0));
}

// Stores 3 for ticked and 2 for unticked, and changes the label at once, as showSelected would.
// The kind is tested because other kinds keep the side they were loaded with.
void TSetupDrawPage::storeSide(bool checked)
{
    TDrawData *drawData = Selected();
    if (!drawData || m_filling || drawData->DrawType != DrawCodes::VertFibo)
        return;
    drawData->TextSide = checked ? 3 : 2;
    SideCheck->setText(checked ? QStringLiteral("Lent") : QStringLiteral("Fent"));
}

// The rows are indexes into the selected type's Levels and must be valid for it, since they are
// read without a test. They are kept in m_levelRows for LevelIndexOfRow.
void TSetupDrawPage::showLevels(const QList<int> &rows, bool withPercent)
{
    m_levelRows = rows;
    // The old row number may point to a different level in the new list, so a level must be
    // pressed again before deleting.
    m_selectedLevelRow = -1;
    LevelList->clear();
    const TDrawData *drawData = Selected();
    if (!drawData)
        return;
    for (int index : rows)
        LevelList->addItem(drawData->Levels.at(index) + (withPercent ? QStringLiteral("%") : QString()));
}

void TSetupDrawPage::addLevel()
{
    TDrawData *drawData = Selected();
    double value = 0;
    // Text that passes the validator may still not be a number, a lone comma for example; nothing
    // is added then and the text stays for correction.
    if (!drawData || !HunFormat::tryStrToFloat(NewLevelEdit->text(), value))
        return;
    drawData->InsertLevel(value);
    // An insertion can shift the indexes, so they are fetched again. From here on the list shows
    // the levels above zero, with a percent sign, until a type is selected anew.
    showLevels(drawData->LevelsAboveZero(), true);
    NewLevelEdit->clear();
    NewLevelButton->setEnabled(false);
}

void TSetupDrawPage::deleteLevel()
{
    TDrawData *drawData = Selected();
    if (!drawData)
        return;
    // The row must be translated before the list is rebuilt below, because showLevels replaces the
    // mapping and forgets the pressed row.
    drawData->DeleteLevel(LevelIndexOfRow(m_selectedLevelRow));
    showLevels(drawData->LevelsAboveZero(), true);
    // With no row pressed in the new list, a second click has no level to work on.
    DeleteLevelButton->setEnabled(false);
}
