/*
 * Asks for an instrument name, a ticker and a file in a modal dialog, and hands the texts back
 * through AskFileData. The outcome travels in Confirmed, which is set just before the dialog
 * closes by OK and stays false on the other ways out. The input is checked when OK is clicked, not
 * while typing, and a failed check shows a message and keeps the dialog open.
 */
#include "shell/FileForm.h"

#include "core/DialogForm.h"
#include "core/TitleBar.h"
#include "platform/FileDialog.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFileForm::TFileForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileForm"));
    setWindowTitle(QStringLiteral("Adatok fájlból"));

    OpenDialog = new FileDialog(this);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setDefaultSuffix(QStringLiteral("csv"));
    OpenDialog->setNameFilter(
        QStringLiteral("A Microsoft Office Excel pontosvesszovel tagolt értékeinek fájlja (*csv)"));

    GroupBox1 = new QGroupBox(this);
    Edit1 = new QLineEdit(GroupBox1);
    Edit2 = new QLineEdit(GroupBox1);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setMinimumWidth(220);
    BrowseButton = new QToolButton(GroupBox1);
    BrowseButton->setText(QStringLiteral("..."));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Edit3, 1);
    fileRow->addWidget(BrowseButton);
    auto *form = new QFormLayout(GroupBox1);
    form->addRow(QStringLiteral("Instrumentum neve:"), Edit1);
    form->addRow(QStringLiteral("Instrumentum ticker:"), Edit2);
    form->addRow(QStringLiteral("Válasszon fájlt:"), fileRow);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Mégse"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addLayout(buttons);
    TitleBar::Fit(this);

    connect(OKButton, &QPushButton::clicked, this, &TFileForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TFileForm::CancelButtonClick);
    connect(BrowseButton, &QToolButton::clicked, this, &TFileForm::BrowseButtonClick);
    adjustSize();
}

// Empties the fields at every showing, so text put into them before exec() is lost.
void TFileForm::showEvent(QShowEvent *event)
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

void TFileForm::BrowseButtonClick()
{
    // A cancelled file choice keeps the path already in the field.
    if (OpenDialog->exec() == QDialog::Accepted && !OpenDialog->selectedFiles().isEmpty())
        Edit3->setText(OpenDialog->selectedFiles().first());
}

// The name is checked before the file, so with both missing only the name is reported. An empty
// path fails the file check too.
void TFileForm::OKButtonClick()
{
    if (Edit1->text().isEmpty()) {
        ShowDialog(QStringLiteral("Az instrumentum nevét kötelező megadni!"), dtInformation, mbOK);
        return;
    }
    // A folder is no bar file either.
    if (!QFileInfo(Edit3->text()).isFile()) {
        ShowDialog(QStringLiteral("Nem létező fájl!"), dtInformation, mbOK);
        return;
    }
    Confirmed = true;
    accept();
}

void TFileForm::CancelButtonClick()
{
    Confirmed = false;
    reject();
}

// Esc takes the same path as the cancel button, so Confirmed is reset as well; other keys keep the
// usual dialog behaviour.
void TFileForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        CancelButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AskFileData(QString &name, QString &ticker, QString &fileName)
{
    // Read before the dialog exists, so that the window found is the one the user was working in.
    const QWidget *active = QApplication::activeWindow();
    TFileForm dialog;
    ScreenFit::CentreOver(&dialog, active);
    dialog.Confirmed = false;
    dialog.exec();
    // Closing only hides the dialog, so its fields can still be read here. Without confirmation
    // the caller's three strings stay untouched.
    if (dialog.Confirmed) {
        fileName = dialog.Edit3->text();
        name = dialog.Edit1->text();
        ticker = dialog.Edit2->text();
    }
    return dialog.Confirmed;
}
