/*
 * Edits one Fibonacci drawing live: showing the form copies the drawing's properties into the
 * controls, and the handlers here write a change straight back and then redraw. The level page
 * works on the drawing's own percent list, with rows that are a filtered view of it, so the list
 * is refilled after an add or a delete to keep rows and entries in step. Handlers fetch the
 * drawing at the moment of the click and do nothing when there is none. Closing empties the level
 * page and then stores the prices.
 */
#include "drawing/FiboPropForm.h"

#include "controls/FloatEdit.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/ShaderPanel.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawComponent.h"
#include "drawing/FiboLevels.h"
#include "drawing/TextPropForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// These two add up, so a ValueTypes of 3 means both texts are shown.
constexpr int PercentText = 1;
constexpr int ValueText = 2;
constexpr int LabelsBottom = 2;
constexpr int LabelsTop = 3;

} // namespace

TFiboPropForm::TFiboPropForm(QWidget *ownerWnd)
    : TBasePropForm(ownerWnd, QStringLiteral("FiboPropForm"), QSize(199, 206))
{
    setWindowTitle(QStringLiteral("Fibonacci tulajdonságai"));
    auto *shader = new TShaderPanel(Face);
    shader->setGeometry(Face->rect());
    AddFace(shader);

    OfficePager = new QTabWidget(shader);
    OfficePager->setObjectName(QStringLiteral("OfficePager"));
    OfficePager->setGeometry(shader->rect().adjusted(2, 2, -2, -2));
    OfficePager->setDocumentMode(false);
    AddFace(OfficePager);
    buildLinePage();
    buildFontPage();
    buildLevelPage();
    OfficePager->setCurrentIndex(0);
}

void TFiboPropForm::buildLinePage()
{
    // Made without a parent because addTab hands the page over to the tab widget, which then owns
    // it.
    VonalPage = new QWidget;
    VonalPage->setObjectName(QStringLiteral("VonalPage"));
    OfficePager->addTab(VonalPage, QStringLiteral("Vonal"));
    AddFace(VonalPage);
    StartY = CreatePriceField(VonalPage, QStringLiteral("Y1:"), {6, 9}, {63, 6}, 115);
    EndY = CreatePriceField(VonalPage, QStringLiteral("Y2:"), {6, 33}, {63, 30}, 115);
    (new QLabel(QStringLiteral("Szín:"), VonalPage))->move(6, 57);
    // The result is not kept, as FormShow reaches the selector through the inherited
    // ColorSelector.
    CreateColorSelector(VonalPage, 63, 54);
    (new QLabel(QStringLiteral("Vastagság:"), VonalPage))->move(7, 82);
    WidthSet = CreateWidthSet(VonalPage, 126, 79);
}

void TFiboPropForm::buildFontPage()
{
    FontPage = new QWidget;
    FontPage->setObjectName(QStringLiteral("FontPage"));
    OfficePager->addTab(FontPage, QStringLiteral("Font"));
    AddFace(FontPage);

    ExaPanel = new QLabel(QStringLiteral("161,8%"), FontPage);
    ExaPanel->setGeometry(4, 6, 175, 57);
    ExaPanel->setAlignment(Qt::AlignCenter);
    // A label leaves its background unpainted by default, so without this the white Window colour
    // would not appear.
    ExaPanel->setAutoFillBackground(true);
    QPalette white = ExaPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    ExaPanel->setPalette(white);

    (new QLabel(QStringLiteral("Betű típus:"), FontPage))->move(4, 74);
    TQvOfficeFontSelector *fonts = CreateFontSelector(FontPage, 4, 90);
    fonts->setFixedWidth(175);
    connect(fonts, &TQvOfficeFontSelector::OnSelectFontName, this, [this](const QString &name) {
        if (!DrawObject())
            return;
        DrawObject()->Font.Name = name;
        // Starting from the sample's present font changes the family alone and keeps the bold and
        // italic already shown.
        QFont sample = ExaPanel->font();
        sample.setFamily(name);
        ExaPanel->setFont(sample);
        Redraw();
    });

    (new QLabel(QStringLiteral("Méret:"), FontPage))->move(4, 124);
    FontSize = CreateFontSizeSet(FontPage, QRect(44, 121, 55, 21));
    FontBoldButton = CreateFaceButton(FontPage, QStringLiteral("F"), false, {126, 120});
    FontItaButton = CreateFaceButton(FontPage, QStringLiteral("D"), true, {153, 120});
    for (QToolButton *button : {FontBoldButton, FontItaButton}) {
        // Both buttons share one handler that reads the two states together, so switching one
        // keeps the other's part of the style.
        connect(button, &QToolButton::clicked, this, [this] {
            if (!DrawObject())
                return;
            DrawObject()->Font.Style = FaceButtonsStyle(FontBoldButton, FontItaButton);
            showFace();
            Redraw();
        });
    }
}

void TFiboPropForm::buildLevelPage()
{
    SzintPage = new QWidget;
    SzintPage->setObjectName(QStringLiteral("SzintPage"));
    OfficePager->addTab(SzintPage, QStringLiteral("Szintek"));
    AddFace(SzintPage);

    SzintList = new QListWidget(SzintPage);
    SzintList->setGeometry(4, 6, 88, 140);
    // Emptying the list can report row -1. That is ignored here, and fillLevels resets LevelIndex
    // and the delete button itself.
    connect(SzintList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        LevelIndex = row;
        DelButton->setEnabled(true);
    });

    UjSzint = new TFloatEdit(SzintPage);
    UjSzint->setGeometry(98, 6, 80, 21);
    AddButton = new QPushButton(QStringLiteral("Új szint"), SzintPage);
    AddButton->setGeometry(98, 31, 80, 23);
    AddButton->setEnabled(false);
    DelButton = new QPushButton(QStringLiteral("Töröl"), SzintPage);
    DelButton->setGeometry(98, 58, 80, 23);
    DelButton->setEnabled(false);
    connect(UjSzint, &QLineEdit::textChanged, this,
            [this](const QString &text) { AddButton->setEnabled(!text.isEmpty()); });
    // Enter acts as the add button does, and only while that button is enabled, which means the
    // field is not empty.
    connect(UjSzint, &QLineEdit::returnPressed, this, [this] {
        if (AddButton->isEnabled())
            AddButtonClick();
    });
    connect(AddButton, &QPushButton::clicked, this, &TFiboPropForm::AddButtonClick);
    connect(DelButton, &QPushButton::clicked, this, &TFiboPropForm::DelButtonClick);

    ValueCheck = new QCheckBox(QStringLiteral("Érték"), SzintPage);
    ValueCheck->move(98, 90);
    PercentCheck = new QCheckBox(QStringLiteral("Százalék"), SzintPage);
    PercentCheck->move(98, 110);
    SideCheck = new QCheckBox(QStringLiteral("Fent"), SzintPage);
    SideCheck->move(98, 130);
    // clicked fires for the user's clicks but not for setChecked, so filling the boxes in
    // FormShow, or flipping the other box in textChecksClicked, does not run the handler again.
    connect(ValueCheck, &QCheckBox::clicked, this, [this] { textChecksClicked(ValueCheck); });
    connect(PercentCheck, &QCheckBox::clicked, this, [this] { textChecksClicked(PercentCheck); });
    connect(SideCheck, &QCheckBox::clicked, this, [this](bool checked) {
        if (!DrawObject() || DrawObject()->DrawType != DrawCodes::VertFibo)
            return;
        DrawObject()->TextSide = checked ? LabelsTop : LabelsBottom;
        Redraw();
    });
}

// Needs a drawing: unlike the click handlers, it uses the object without testing for null. The
// face buttons are set before showFace, which reads their state for the sample.
void TFiboPropForm::FormShow()
{
    TDrawComponent *object = DrawObject();
    SideCheck->setEnabled(true);
    ShowFaceButtons(object->Font.Style, FontBoldButton, FontItaButton);
    showFace();
    ColorSelector->SetSelectedColor(TColor(object->Pen.Color));
    FillWidth(WidthSet);
    fillLevels();
    FontSelector->SetSelectedFontName(object->Font.Name);
    const int size = DrawStyle::ClampFontSize(object->Font.Size);
    FontSize->setValue(size);
    // A size out of the field's range takes the bound the field shows.
    if (object->Font.Size != size) {
        // The clamped size is written back so that the drawing and the field agree; a size already
        // in range causes no redraw here.
        object->Font.Size = size;
        Redraw();
    }
    FillPrices();
    PercentCheck->setChecked(object->ValueTypes == PercentText || object->ValueTypes == 3);
    ValueCheck->setChecked(object->ValueTypes == ValueText || object->ValueTypes == 3);
    if (object->DrawType == DrawCodes::VertFibo) {
        SideCheck->setText(QStringLiteral("Fent"));
        SideCheck->setChecked(object->TextSide == LabelsTop);
    } else {
        SideCheck->hide();
    }
}

// Built from the form's font, so the sample keeps the form's size whatever the drawing's font size
// is. The family is taken over from the sample itself, as otherwise a bold or italic click would
// undo the chosen font.
void TFiboPropForm::showFace()
{
    QFont sample = font();
    sample.setFamily(ExaPanel->font().family());
    sample.setBold(FontBoldButton->isChecked());
    sample.setItalic(FontItaButton->isChecked());
    ExaPanel->setFont(sample);
}

void TFiboPropForm::fillLevels()
{
    SzintList->clear();
    const QStringList &entries = DrawObject()->PerCentList;
    for (int index : FiboLevels::ShownLevels(entries))
        SzintList->addItem(entries[index] + QLatin1Char('%'));
    // The rows are new, so an old row number could point to another level; deleting waits until a
    // row is chosen again.
    LevelIndex = -1;
    DelButton->setEnabled(false);
}

void TFiboPropForm::textChecksClicked(QCheckBox *clicked)
{
    if (!DrawObject())
        return;
    // The vertical kind labels its lines for value or percent alone, so the boxes act as a pair
    // with exactly one checked. Clicking "Érték" off checks "Százalék" and gives 1; clicking it on
    // again gives 2.
    if (DrawObject()->DrawType == DrawCodes::VertFibo) {
        QCheckBox *other = clicked == ValueCheck ? PercentCheck : ValueCheck;
        other->setChecked(!clicked->isChecked());
    }
    DrawObject()->ValueTypes =
        quint8((ValueCheck->isChecked() ? ValueText : 0) + (PercentCheck->isChecked() ? PercentText : 0));
    Redraw();
}

void TFiboPropForm::AddButtonClick()
{
    if (!DrawObject())
        return;
    // Text that gives no number, or a level that AddLevel refuses, leaves the list as it was; the
    // field is cleared and the drawing repainted all the same.
    if (const std::optional<double> value = UjSzint->Value())
        FiboLevels::AddLevel(DrawObject()->PerCentList, *value);
    fillLevels();
    UjSzint->clear();
    AddButton->setEnabled(false);
    Redraw();
}

void TFiboPropForm::DelButtonClick()
{
    if (!DrawObject())
        return;
    QStringList &entries = DrawObject()->PerCentList;
    // Rows skip entries that are not above 0, so a row must be mapped to its list position. With
    // "0,0", "38,2" and "61,8" the shown positions are 1 and 2, and deleting row 0 removes "38,2".
    const QList<int> shown = FiboLevels::ShownLevels(entries);
    if (LevelIndex >= 0 && LevelIndex < shown.size())
        entries.removeAt(shown[LevelIndex]);
    fillLevels();
    Redraw();
}

void TFiboPropForm::FormClose()
{
    SzintList->clear();
    AddButton->setEnabled(false);
    DelButton->setEnabled(false);
    UjSzint->clear();
    StorePrices();
}

bool TFiboPropForm::eventFilter(QObject *watched, QEvent *event)
{
    // A press in the new level field turns deleting off until a row change turns it on again. The
    // event still goes on to the base class, so the field handles the press as usual.
    if (watched == UjSzint && event->type() == QEvent::MouseButtonPress)
        DelButton->setEnabled(false);
    return TBasePropForm::eventFilter(watched, event);
}
