#pragma once

#include "core/ConvertError.h"
#include "core/DialogForm.h"
#include "core/GlassButton.h"
#include "core/ProgramState.h"
#include "core/XmlAttr.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

// A window that keeps a date in its own element, moved by the day shift when read, and fails to read
// when its element says so.
class DatedWindow : public TestWindow
{
public:
    using TestWindow::TestWindow;

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override
    {
        TQvForm::ToXML(doc, parent, index);
        XmlNode own = FormNode().appendChild(QStringLiteral("Dated"));
        SetAttrInt(own, QStringLiteral("Date"), date);
    }
    void FromXML(const XmlNode &node, int dayShift) override
    {
        TQvForm::FromXML(node, dayShift);
        const XmlNode own = node.firstChild(QStringLiteral("Dated"));
        if (GetAttrBool(own, QStringLiteral("Fail"), false))
            throw ConvertError(QStringLiteral("'x' is not a valid integer value"));
        date = GetAttrInt(own, QStringLiteral("Date"), 0) + dayShift;
    }

    int date = 0;
    static inline int created = 0;
};

// MainDoc with a shown workbook control over the fixture's MDI area, its reference date the day
// 45000, and DatedWindow registered as form type 6.
class WorkbookFixture
{
public:
    static constexpr int Today = 45000;

    WorkbookFixture()
    {
        DatedWindow::created = 0;
        TQvOfficeMDITabSet::RegisterInstForm(
            ftTeenForgalom, [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
                ++DatedWindow::created;
                return new DatedWindow(type, panel, vedazuv);
            });
        MainDoc = &doc;
        // As the main window does: the main document's date is the program's reference date.
        ProgramState::SetReferenceDateSource([this] { return doc.RefDate(); });
        doc.WorkBookLink()->SetWorkBook(&book);
        doc.SetRefDate(Today + 0.25);
        book.resize(800, 56);
        book.show();
    }
    ~WorkbookFixture()
    {
        for (TQvForm *form : forms())
            form->Free();
        while (windows.floats.Count() > 0)
            windows.floats.Items(0)->Free();
        book.FreeAllPages();
        ProgramState::SetReferenceDateSource({});
        MainDoc = nullptr;
    }

    QList<TQvForm *> forms() const
    {
        QList<TQvForm *> all;
        for (int s = 0; s < book.GetPageCount(); ++s) {
            const TQvOfficeMDITabSet *set = book.GetPage(s)->TabSet();
            for (int t = 0; t < set->GetTabCount(); ++t)
                all << TQvOfficeMDITabSet::TabForm(set->GetTab(t));
        }
        return all;
    }

    DocumentWindowFixture windows;
    TQvWorkBook book;
    TQuorvelDoc doc{nullptr};
};

// Answers the program's modal dialogs as they come: each message dialog's text is recorded and the
// button with the next caption of the script is clicked (the first button when the script has run out);
// a file dialog gets the next file name of the script ("" cancels it).
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(QStringList script = {}) : m_script(std::move(script))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start(5);
    }

    QStringList messages;

private:
    void poll()
    {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal && modal == m_fileDialog) {
            // A file dialog may refuse while it still reads its folder: asked again until it closes.
            chooseFile();
            return;
        }
        if (!modal || m_busy)
            return;
        m_busy = true;
        connect(
            modal, &QDialog::finished, this, [this] { m_busy = false; }, Qt::SingleShotConnection);
        const QString answer = m_script.isEmpty() ? QString() : m_script.takeFirst();
        if (auto *dialog = qobject_cast<TDialogForm *>(modal)) {
            // The message as the program gave it, "\r" line breaks and all.
            const QString divider = QString(27, QLatin1Char('-')) + QStringLiteral("\r\n");
            messages << dialog->ClipboardText().split(divider).value(2).chopped(2);
            TGlassButton *button = dialog->Buttons().value(0);
            for (TGlassButton *b : dialog->Buttons()) {
                if (!answer.isEmpty() && b->text().remove(QLatin1Char('&')) == answer)
                    button = b;
            }
            button->click();
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            if (answer.isEmpty()) {
                files->reject();
            } else {
                m_fileDialog = files;
                m_fileAnswer = answer;
                connect(
                    files, &QDialog::finished, this, [this] { m_fileDialog = nullptr; },
                    Qt::SingleShotConnection);
                chooseFile();
            }
        }
    }

    // Types the name as a user would: selectFile() leaves a focused name field alone.
    void chooseFile()
    {
        const QFileInfo info(m_fileAnswer);
        m_fileDialog->setDirectory(info.absolutePath());
        if (auto *edit = m_fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(info.fileName());
        else
            m_fileDialog->selectFile(m_fileAnswer);
        static_cast<QDialog *>(m_fileDialog.data())->accept();
    }

    QStringList m_script;
    QTimer m_timer;
    bool m_busy = false;
    QPointer<QFileDialog> m_fileDialog;
    QString m_fileAnswer;
};
