/*
 * Builds a small modal dialog around one percentage and wraps it in a function that carries the
 * number in and, only on confirmation, back out. The buttons record the outcome in a flag before
 * they close the dialog, and the wrapper reads that flag once exec() has returned.
 */
#include "charts/XAxisSetForm.h"

#include "core/LineSpacedLabel.h"
#include "core/TitleBar.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TXAxisSetForm::TXAxisSetForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("X tengely beállítása"));
    Label11 = new LineSpacedLabel(
        QStringLiteral(
            "Itt beállíthatja, hogy az X tengely mennyivel legyen\nhosszabb a grafikon utolsó eleménél (%):"),
        this);
    WidthSet = new QSpinBox(this);
    WidthSet->setRange(0, 100);
    WidthSet->setValue(1);
    QVButton1 = new QPushButton(QStringLiteral("OK"), this);
    QVButton2 = new QPushButton(QStringLiteral("Mégse"), this);
    QVButton1->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(QVButton1);
    buttons->addWidget(QVButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label11);
    layout->addWidget(WidthSet);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TitleBar::Fit(this);

    connect(QVButton1, &QPushButton::clicked, this, [this] {
        m_result = true;
        accept();
    });
    connect(QVButton2, &QPushButton::clicked, this, [this] {
        m_result = false;
        reject();
    });
    // Esc rejects the dialog without a button click, so the flag is cleared on this signal too.
    connect(this, &QDialog::rejected, this, [this] { m_result = false; });
}

bool EditXAxisOffset(int &percent)
{
    QWidget *over = QApplication::activeWindow();
    TXAxisSetForm form(over);
    // The spin box clamps to its range: a percent of 150 is shown, and on OK handed back, as 100.
    form.WidthSet->setValue(percent);
    // Centring depends on the dialog's size, so the size is settled first.
    form.adjustSize();
    ScreenFit::CentreOver(&form, over);
    form.exec();
    if (form.ResultFlag())
        percent = form.WidthSet->value();
    return form.ResultFlag();
}
