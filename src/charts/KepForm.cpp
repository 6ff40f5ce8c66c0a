/*
 * Asks for folder, name, type and pixel size, then captures the chart at that size and writes the
 * picture. SaveChartImage builds the dialog, lets Prepare fill the fields from the ini file and
 * the chart, and runs it modally. While the ratio box is checked, the two size boxes set each
 * other through their change handlers, with signals blocked so that they do not answer back. OK
 * and cancel both end in done, which stores the settings once.
 */
#include "charts/KepForm.h"

#include "charts/ChartImageFile.h"
#include "charts/ChartPicture.h"
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChartContainer.h"
#include "core/CloseKeys.h"
#include "core/DialogForm.h"
#include "core/QVButton.h"
#include "core/QvIniFile.h"
#include "core/TitleBar.h"
#include "documents/FormHighlight.h"
#include "platform/FolderBrowser.h"
#include "platform/Rounding.h"
#include "platform/ScreenFit.h"
#include "platform/SpecialFolders.h"
#include "platform/TopmostWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

const QString Section = QString::fromLatin1(TKepForm::Section);

QString personalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Takes 64 bits so that the limits apply before the value is narrowed to int. A width of 10000 at
// a ratio of 0.0001 gives 100000000, which comes back as 10000.
int clampSize(qint64 value)
{
    return int(std::clamp<qint64>(value, TKepForm::MinSize, TKepForm::MaxSize));
}

QSpinBox *sizeBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The range also holds for values set from the ini file. As no box can go below 1, dividing by
    // the height in Prepare cannot hit zero.
    box->setRange(TKepForm::MinSize, TKepForm::MaxSize);
    return box;
}

} // namespace

TKepForm::TKepForm(TGrafForm *grafForm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_grafForm(grafForm)
{
    setObjectName(QStringLiteral("KepForm"));
    setWindowTitle(QStringLiteral("Quorvel - Kép beállítás"));
    new CloseKeys(this);

    Label4 = new QLabel(QStringLiteral("Hely:"), this);
    Edit4 = new QLineEdit(this);
    OpenButton = new QToolButton(this);
    OpenButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    OpenButton->setToolTip(QStringLiteral("Válassz mappát"));
    Label3 = new QLabel(QStringLiteral("Fájl neve:"), this);
    Edit3 = new QLineEdit(this);
    Combobox1 = new QComboBox(this);
    // The position in this list is the type number handed to ChartImageFile and stored as
    // "ImageType", so the order of the names matters.
    Combobox1->addItems(ChartImageFile::TypeNames());
    Combobox1->setMaxVisibleItems(10);
    Label1 = new QLabel(QStringLiteral("Szélesség:"), this);
    WidthSet = sizeBox(this);
    Label2 = new QLabel(QStringLiteral("Magasság:"), this);
    HeightSet = sizeBox(this);
    Checkbox1 = new QCheckBox(QStringLiteral("Képarány megtartása"), this);
    SaveCheck = new QCheckBox(QStringLiteral("Beállítások használata mindig"), this);
    QVButton1 = new TQVButton(this);
    QVButton1->setText(QStringLiteral("OK"));
    QVButton2 = new TQVButton(this);
    QVButton2->setText(QStringLiteral("Mégse"));
    for (TQVButton *button : {QVButton1, QVButton2})
        button->setMinimumSize(80, 26);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(Edit4, 0, 1, 1, 4);
    grid->addWidget(OpenButton, 0, 5);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit3, 1, 1, 1, 3);
    grid->addWidget(Combobox1, 1, 4, 1, 2);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(WidthSet, 2, 1);
    grid->addWidget(Label2, 2, 2);
    grid->addWidget(HeightSet, 2, 3);
    grid->addWidget(Checkbox1, 2, 4, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SaveCheck);
    bottom->addStretch();
    bottom->addWidget(QVButton1);
    bottom->addWidget(QVButton2);
    grid->addLayout(bottom, 3, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Sized by its contents: the window manager offers no maximise.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    TitleBar::Fit(this);

    connect(OpenButton, &QToolButton::clicked, this, &TKepForm::OpenButtonClick);
    connect(QVButton1, &QAbstractButton::clicked, this, &TKepForm::QVButton1Click);
    connect(QVButton2, &QAbstractButton::clicked, this, &QDialog::reject);
    // Connected from the start, so code that sets both sizes itself has to block the signals
    // first.
    connect(WidthSet, &QSpinBox::valueChanged, this, &TKepForm::WidthSetChange);
    connect(HeightSet, &QSpinBox::valueChanged, this, &TKepForm::HeightSetChange);
}

int TKepForm::KeptHeight(int width, float ratio)
{
    // Width 5 at ratio 2 is 2.5, which rounds to the even 2. The ratio must not be zero.
    return clampSize(roundHalfEven(double(width) / double(ratio)));
}

int TKepForm::KeptWidth(int height, float ratio)
{
    return clampSize(roundHalfEven(double(height) * double(ratio)));
}

QString TKepForm::StartFolder(const QString &stored)
{
    QString folder = stored;
    if (folder.isEmpty())
        folder = QFileInfo(SpecialFolders::documentsDir()).isDir() ? SpecialFolders::documentsDir()
                                                                   : personalFolder();
    // Tests the stored folder as well as the default: a stored one that has since been deleted
    // goes straight to the user's documents, not to the program's.
    return QFileInfo(folder).isDir() ? folder : personalFolder();
}

void TKepForm::Prepare(const QString &fileName)
{
    Combobox1->setCurrentIndex(0);
    const QString stored =
        GlobalIni ? GlobalIni->readString(Section, QStringLiteral("Directory"), {}) : QString();
    Edit4->setText(StartFolder(stored));
    // Without a chart window the size starts at 1 x 1.
    const QSize current = m_grafForm ? m_grafForm->View()->ChartContainer()->size() : QSize(MinSize, MinSize);
    {
        // With the ratio box already checked and the ratio still 1, a stored 800 x 600 would go
        // wrong: width 800 would set height 800, then height 600 would set width 600.
        const QSignalBlocker quietWidth(WidthSet);
        const QSignalBlocker quietHeight(HeightSet);
        if (GlobalIni && GlobalIni->readBool(Section, QStringLiteral("Ment"), false)) {
            SaveCheck->setChecked(true);
            Checkbox1->setChecked(GlobalIni->readBool(Section, QStringLiteral("Arany"), false));
            WidthSet->setValue(GlobalIni->readInteger(Section, QStringLiteral("Width"), current.width()));
            HeightSet->setValue(GlobalIni->readInteger(Section, QStringLiteral("Height"), current.height()));
            const int type = GlobalIni->readInteger(Section, QStringLiteral("ImageType"), 0);
            if (type < 0) {
                // A negative stored type selects nothing. The number is kept, so that
                // writeSettings can put the same one back if the user picks no type. A number of
                // TypeCount or more leaves the first type selected.
                Combobox1->setCurrentIndex(-1);
                m_unselectedType = type;
            } else if (type < ChartImageFile::TypeCount) {
                Combobox1->setCurrentIndex(type);
            }
        } else {
            WidthSet->setValue(current.width());
            HeightSet->setValue(current.height());
        }
    }
    // Taken after both boxes have their final, range-limited values: 800 x 600 gives about 1.333.
    // Sizes typed while the ratio box is unchecked do not change it, so checking the box later
    // returns to this ratio.
    m_aspectRatio = float(double(WidthSet->value()) / double(HeightSet->value()));
    Edit3->setText(ChartImageFile::SafeName(fileName));
}

void TKepForm::WidthSetChange(int width)
{
    if (!Checkbox1->isChecked())
        return;
    // Without the block the new height would set the width again from a rounded value. At ratio 3
    // a typed width of 100 gives height 33, and that would turn the 100 into 99.
    const QSignalBlocker quiet(HeightSet);
    HeightSet->setValue(KeptHeight(width, m_aspectRatio));
}

void TKepForm::HeightSetChange(int height)
{
    if (!Checkbox1->isChecked())
        return;
    const QSignalBlocker quiet(WidthSet);
    WidthSet->setValue(KeptWidth(height, m_aspectRatio));
}

void TKepForm::QVButton1Click()
{
    // An empty folder or name keeps the dialog open, with nothing saved or stored.
    if (Edit4->text().isEmpty() || Edit3->text().isEmpty())
        return;
    saveImage();
}

void TKepForm::saveImage()
{
    const int type = Combobox1->currentIndex();
    const QString path = ChartImageFile::FilePath(Edit4->text(), Edit3->text(), type);
    QString error;
    bool saved = true;
    // With no type selected or the chart window gone, no picture is made; saved stays true, so the
    // dialog closes without a message.
    if (type >= 0 && m_grafForm) {
        const QImage picture = ChartPicture::CaptureAt(m_grafForm->View()->ChartContainer(),
                                                       QSize(WidthSet->value(), HeightSet->value()));
        // A null image is the capture's sign of failure and is reported as lack of memory.
        if (picture.isNull()) {
            saved = false;
            error = QStringLiteral("Nincs elég memória a képhez.");
        } else {
            saved = ChartImageFile::Save(picture, type, path, error);
        }
    }
    if (GlobalIni)
        GlobalIni->writeString(Section, QStringLiteral("Directory"), Edit4->text());
    // Closes the dialog before the message appears, which also runs writeSettings through done.
    // The message needs only the locals path and error.
    accept();
    if (!saved)
        ShowDialog(QStringLiteral("Nem sikerült menteni a fájlt!\n%1\n%2")
                       .arg(QDir::toNativeSeparators(path), error),
                   dtError, mbOK);
}

void TKepForm::OpenButtonClick()
{
    // Opening the folder browser deactivates this dialog, which would otherwise close it. The
    // topmost state is dropped as well, so that the dialog does not cover the browser.
    SetDeactivateHandlerInstalled(false);
    TopmostWindow::Set(this, false);
    // The browser runs while this object could be destroyed; both the restoring code and the last
    // test ask this pointer before touching a member.
    const QPointer<TKepForm> alive(this);
    const auto restore = qScopeGuard([this, alive] {
        if (!alive)
            return;
        TopmostWindow::Set(this, true);
        activateWindow();
        // Comes last, after the dialog has been activated again, so that focus changes on the way
        // back do not close it.
        SetDeactivateHandlerInstalled(true);
    });
    QString folder = Edit4->text();
    // alive is tested after the browser has returned. On cancel the edit field keeps its text.
    if (BrowseForFolder(this, QStringLiteral("Válassz mappát"), folder, true, false, false) && alive)
        Edit4->setText(folder);
}

void TKepForm::FormDeactivate(QObject *)
{
    // A deactivation that arrives when the dialog is already hidden has nothing left to close.
    if (isVisible())
        close();
}

void TKepForm::done(int result)
{
    // The flag keeps a second call from writing again. It is not reset, so a form object stores
    // its settings for one showing.
    if (!m_closed) {
        m_closed = true;
        writeSettings();
    }
    QDialog::done(result);
}

void TKepForm::writeSettings()
{
    if (!GlobalIni)
        return;
    const bool keep = SaveCheck->isChecked();
    // Written even when unchecked, or the old choice would come back next time. The other keys
    // then keep their former values, which Prepare does not read while "Ment" is false.
    GlobalIni->writeBool(Section, QStringLiteral("Ment"), keep);
    if (!keep)
        return;
    GlobalIni->writeBool(Section, QStringLiteral("Arany"), Checkbox1->isChecked());
    GlobalIni->writeInteger(Section, QStringLiteral("Width"), WidthSet->value());
    GlobalIni->writeInteger(Section, QStringLiteral("Height"), HeightSet->value());
    const int type = Combobox1->currentIndex();
    GlobalIni->writeInteger(Section, QStringLiteral("ImageType"), type < 0 ? m_unselectedType : type);
}

bool TKepForm::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        TopmostWindow::Set(this, true);
    // Another window of the program taking over closes the dialog. While a modal dialog runs (this one as
    // SaveChartImage shows it, or a message box over it) no other window can take over: a window manager
    // that focuses the window under the mouse may still hand it the focus, which is no reason to close.
    // The program losing activation is the main window's to handle. A drop-down list taking the keyboard
    // is part of the dialog.
    if (event->type() == QEvent::WindowDeactivate && DeactivateHandlerInstalled() &&
        !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        FormDeactivate(this);
    return QDialog::event(event);
}

void SaveChartImage(const QString &fileName, TGrafForm *grafForm)
{
    // Read before the form exists, as the form itself becomes the active window later. It serves
    // as parent, as the window to centre over and as the one handled by TopmostWindow.
    QWidget *active = QApplication::activeWindow();
    TKepForm form(grafForm, active);
    // The size has to be settled before centring, which depends on it.
    form.adjustSize();
    ScreenFit::CentreOver(&form, active);
    // These two locals last until exec has returned and are undone in reverse order, before the
    // form is destroyed.
    const FormHighlight marked(grafForm);
    const TopmostWindow topmost(active);
    form.Prepare(fileName);
    form.exec();
}
