#include "platform/FileDialog.h"

#include "platform/AboveKeptOnTop.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QPointer>

FileDialog::FileDialog(QWidget *parent, const QString &caption) : QFileDialog(parent, caption)
{
    setOption(QFileDialog::DontUseNativeDialog);
    for (QWidget *list : completionLists())
        list->installEventFilter(this);
}

QList<QWidget *> FileDialog::completionLists() const
{
    QList<QWidget *> lists;
    for (const QCompleter *completer : findChildren<QCompleter *>())
        lists.append(completer->popup());
    return lists;
}

void FileDialog::showEvent(QShowEvent *event)
{
    // Opened from a dialog whose owner is kept on top (the image dialog's folder), it would open beneath.
    AboveKeptOnTop::Apply(this);
    QFileDialog::showEvent(event);
}

void FileDialog::done(int result)
{
    QFileDialog::done(result);
    for (QWidget *list : completionLists())
        list->hide();
}

bool FileDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A list shown for a closed dialog goes once its showing is over: hiding it from inside would leave the
    // window system showing it.
    if (event->type() == QEvent::Show && !isVisible()) {
        QMetaObject::invokeMethod(
            watched,
            [list = QPointer<QWidget>(qobject_cast<QWidget *>(watched))] {
                if (list && list->isVisible())
                    list->hide();
            },
            Qt::QueuedConnection);
    }
    return QFileDialog::eventFilter(watched, event);
}
