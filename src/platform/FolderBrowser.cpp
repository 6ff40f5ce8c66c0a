/*
 * The folder passed in is checked, a FileDialog is set up from the flags and run modally, and the
 * choice is checked again before it replaces folder. The caller's string therefore changes in two
 * places only: the clearing at the start and the assignment at the end.
 */
#include "platform/FolderBrowser.h"

#include "platform/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

bool BrowseForFolder(QWidget *owner, const QString &title, QString &folder, bool editBox, bool includeFiles,
                     bool newFolderButton)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        folder.clear();
    FileDialog dialog(owner, title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
    dialog.setOption(QFileDialog::ReadOnly, !newFolderButton);
    if (!newFolderButton) {
        if (auto *button = dialog.findChild<QToolButton *>(QStringLiteral("newFolderButton")))
            button->hide();
    }
    if (!editBox) {
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setEnabled(false);
    }
    // Opens the parent with the folder selected in it: /data/charts shows /data with charts
    // marked. A root has no parent, cdUp() fails, and the root itself is opened.
    if (!folder.isEmpty()) {
        const QDir start(folder);
        QDir parent = start;
        if (parent.cdUp()) {
            dialog.setDirectory(parent);
            dialog.selectFile(start.absolutePath());
        } else {
            dialog.setDirectory(start);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (!QFileInfo(chosen).isDir())
        return false;
    folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    return true;
}
