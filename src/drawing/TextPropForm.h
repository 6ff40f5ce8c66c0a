#pragma once

#include "drawing/BasePropForm.h"

class QLineEdit;
class QToolButton;

// "Szövegdoboz tulajdonságai": the text of a text box, its font name, size, bold and italic face and
// its colour, each shown on the chart as it changes.
class TTextPropForm : public TBasePropForm
{
    Q_OBJECT
public:
    explicit TTextPropForm(QWidget *ownerWnd);

    QLineEdit *Edit1 = nullptr;
    QSpinBox *FontSize = nullptr;
    QToolButton *FontBoldButton = nullptr;
    QToolButton *FontItaButton = nullptr;

protected:
    void FormShow() override;
    void FormClose() override {}

private:
    void textEdited(const QString &text);
    void faceClicked();

    bool m_snapshotTaken = false;
};

// The bold "F" and italic "D" toggle buttons of a font face, 25 by 23.
QToolButton *CreateFaceButton(QWidget *parent, const QString &text, bool italic, QPoint at);
// Sets the buttons down from a font style: bold only when it is exactly bold, italic only when exactly
// italic, both when exactly bold and italic.
void ShowFaceButtons(int fontStyle, QToolButton *bold, QToolButton *italic);
// The font style the buttons stand for.
int FaceButtonsStyle(const QToolButton *bold, const QToolButton *italic);
