#include "platform/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A name typed so its completion list opens, then Enter or Esc in the name field: the dialog closes and takes
// the list along, also when Qt completes again after the dialog closed (a folder read in late). The dialog is
// used again as the program does, and its list still opens while it shows.
TEST(FileDialog, TakesItsCompletionListAlongAsItCloses)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("demo.mwf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialog dialog(nullptr, QStringLiteral("Munkafüzet megnyitása"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(dir.path());
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QAbstractItemView *list = edit->completer()->popup();

    const struct
    {
        Qt::Key key;
        int result;
    } cases[] = {{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        bool listShown = false;
        QTimer::singleShot(0, &dialog, [&] {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("demo.mwf"));
            listShown = QTest::qWaitFor([list] { return list->isVisible(); });
            QTest::keyClick(edit, c.key);
        });
        ASSERT_EQ(dialog.exec(), c.result);
        EXPECT_TRUE(listShown);
        EXPECT_FALSE(list->isVisible());

        edit->completer()->complete();
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    }
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(QStringLiteral("demo.mwf")));
}

// Opened while another window of the program is kept on top (the image dialog's owner while a folder is
// chosen for it), the file dialog stays above that window. The program shows its dialogs again and again:
// once nothing is kept on top, it is an ordinary window again.
TEST(FileDialog, StaysAboveAWindowKeptOnTop)
{
    FileDialog dialog(nullptr, QStringLiteral("Válassz mappát"));
    const auto topmostWhenShown = [&dialog] {
        bool topmost = false;
        QTimer::singleShot(0, &dialog, [&] {
            topmost = dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            dialog.reject();
        });
        dialog.exec();
        return topmost;
    };
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_FALSE(topmostWhenShown());
    other.windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
    EXPECT_TRUE(topmostWhenShown());
    other.windowHandle()->setFlag(Qt::WindowStaysOnTopHint, false);
    EXPECT_FALSE(topmostWhenShown());
}

} // namespace
