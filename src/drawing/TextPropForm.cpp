/*
 * Edits a text box's text and font directly in the drawing and redraws after each change, which is
 * why FormClose has nothing to store. FormShow loads the widgets from the drawing, and the
 * handlers write back, doing nothing when the drawing is gone. The free functions translate
 * between a font style number and the two face buttons.
 */
#include "drawing/TextPropForm.h"

#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/ShaderPanel.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawObjectKinds.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Bits of the font style number: both together give 3.
constexpr int Bold = 1;
constexpr int Italic = 2;

} // namespace

QToolButton *CreateFaceButton(QWidget *parent, const QString &text, bool italic, QPoint at)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setGeometry(QRect(at, QSize(25, 23)));
    QFont font = button->font();
    // The button wears the face it switches: bold, or italic when the flag is set.
    font.setBold(!italic);
    font.setItalic(italic);
    button->setFont(font);
    // Toggling a face leaves the keyboard focus where it was, for instance in the text field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ShowFaceButtons(int fontStyle, QToolButton *bold, QToolButton *italic)
{
    // Compares whole values instead of testing bits. Style 3 presses both buttons, but style 5,
    // bold plus another bit, presses neither.
    bold->setChecked(fontStyle == Bold || fontStyle == (Bold | Italic));
    italic->setChecked(fontStyle == Italic || fontStyle == (Bold | Italic));
}

int FaceButtonsStyle(const QToolButton *bold, const QToolButton *italic)
{
    return (bold->isChecked() ? Bold : 0) | (italic->isChecked() ? Italic : 0);
}

TTextPropForm::TTextPropForm(QWidget *ownerWnd)
    : TBasePropForm(ownerWnd, QStringLiteral("TextPropForm"), QSize(308, 130))
{
    setWindowTitle(QStringLiteral("Szövegdoboz tulajdonságai"));
    auto *shader = new TShaderPanel(Face);
    shader->setGeometry(Face->rect());
    AddFace(shader);

    Edit1 = new QLineEdit(shader);
    Edit1->setGeometry(6, 6, 296, 21);
    // textEdited fires only for the user's typing, not for setText, so filling the field in
    // FormShow takes no undo snapshot.
    connect(Edit1, &QLineEdit::textEdited, this, &TTextPropForm::textEdited);

    (new QLabel(QStringLiteral("Betű típus:"), shader))->move(6, 37);
    TQvOfficeFontSelector *fonts = CreateFontSelector(shader, 6, 54);
    fonts->setFixedWidth(169);
    // Passing this as context ends the connection when the form is destroyed, so the lambda cannot
    // run on a freed form.
    connect(fonts, &TQvOfficeFontSelector::OnSelectFontName, this, [this](const QString &name) {
        if (!DrawObject())
            return;
        DrawObject()->Font.Name = name;
        Redraw();
    });

    (new QLabel(QStringLiteral("Méret:"), shader))->move(180, 37);
    FontSize = CreateFontSizeSet(shader, QRect(180, 53, 62, 21));

    FontBoldButton = CreateFaceButton(shader, QStringLiteral("F"), false, {250, 52});
    FontItaButton = CreateFaceButton(shader, QStringLiteral("D"), true, {277, 52});
    // clicked arrives after the button has toggled, so faceClicked reads the new state. setChecked
    // does not emit it, so ShowFaceButtons does not write back to the drawing.
    connect(FontBoldButton, &QToolButton::clicked, this, &TTextPropForm::faceClicked);
    connect(FontItaButton, &QToolButton::clicked, this, &TTextPropForm::faceClicked);

    (new QLabel(QStringLiteral("Szín:"), shader))->move(6, 82);
    CreateColorSelector(shader, 6, 98);
}

// Needs a drawing to be set, since its font is read without a null check.
void TTextPropForm::FormShow()
{
    TDrawComponent *object = DrawObject();
    ShowFaceButtons(object->Font.Style, FontBoldButton, FontItaButton);
    // For a drawing that is not a text box the field is left as it is, while the font settings are
    // still shown.
    if (const auto *box = dynamic_cast<const TTextBox *>(object))
        Edit1->setText(box->Text);
    FontSelector->SetSelectedFontName(object->Font.Name);
    const int size = DrawStyle::ClampFontSize(object->Font.Size);
    FontSize->setValue(size);
    // A size out of the field's range takes the bound the field shows.
    if (object->Font.Size != size) {
        object->Font.Size = size;
        Redraw();
    }
    ColorSelector->SetSelectedColor(TColor(object->Font.Color));
}

void TTextPropForm::textEdited(const QString &text)
{
    auto *box = dynamic_cast<TTextBox *>(DrawObject());
    if (!box)
        return;
    // One undo step brings back the text as it was before the popup.
    if (!m_snapshotTaken) {
        // Nothing in this class resets the flag, so one form takes at most one snapshot here.
        // DoChange must run before the assignment below, or the undo step would already hold the
        // new text.
        m_snapshotTaken = true;
        DoChange();
    }
    box->Text = text;
    Redraw();
}

void TTextPropForm::faceClicked()
{
    if (!DrawObject())
        return;
    // Rebuilds the style from the two buttons alone, so it becomes 0 to 3 and other bits are lost.
    DrawObject()->Font.Style = FaceButtonsStyle(FontBoldButton, FontItaButton);
    Redraw();
}
