#pragma once

#include <QFileDialog>

// The program's file dialog: Qt's own, not the desktop's, and its name completion list goes with it. Enter or
// Esc pressed in the name field while the list is open closes the dialog and leaves the list over the
// program; a folder read in after the dialog closed opens the list again. Opened while another window of the
// program is kept on top, it stays above it.
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit FileDialog(QWidget *parent = nullptr, const QString &caption = QString());

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> completionLists() const;
};
