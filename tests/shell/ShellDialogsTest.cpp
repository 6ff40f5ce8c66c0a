/*
 * Drives the file data dialog, the about box and the link checks as a user would, and compares
 * what comes back. The modal dialogs block their caller, so each step is queued on a timer before
 * the dialog is opened and runs inside the dialog's own event loop. The steps write into locals of
 * the test, which stay alive because the opening call returns only once the dialog has closed. The
 * file data cases and the chart test share one small price file that the fixture writes before
 * each test. The link tests need no fixture and work on plain strings.
 */
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "core/AppVersion.h"
#include "core/GlassButton.h"
#include "core/QvIniFile.h"
#include "core/Reszveny.h"
#include "core/StartupEnvironment.h"
#include "documents/WorkbookFixture.h"
#include "platform/SpecialFolders.h"
#include "shell/FileForm.h"
#include "shell/Form1.h"
#include "shell/Nevjegy.h"
#include "shell/ProgramLinks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the step on the next modal dialog that is not a message box, once it shows.
void onFileForm(std::function<void(TFileForm *)> step)
{
    // Has to be called before the dialog is opened. The timer looks every 5 ms and serves one
    // dialog, so a second dialog needs a second call.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        auto *form = qobject_cast<TFileForm *>(QApplication::activeModalWidget());
        // The cast gives null when no modal window is up or a message box is in front, and the
        // timer simply tries again.
        if (!form || !form->isVisible())
            return;
        // Stopped before the step runs: a step may open a message box with its own event loop, in
        // which a running timer could fire again and repeat the step. deleteLater is used because
        // this code is called from the timer's own signal.
        timer->deleteLater();
        timer->stop();
        step(form);
    });
    timer->start(5);
}

class ShellDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini");
        QFile file(dir.filePath("bars.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A header and a single bar, which is why the chart test expects a Count of 1. The file is
        // closed when SetUp returns, before a test reads it.
        file.write("Date;Open;High;Low;Close;Vol\n2011.01.03;10;12;9;11;100\n");
    }

    StartupEnvironment environment;
    QTemporaryDir dir;
};

TEST_F(ShellDialogs, FileDataChecksTheNameFirstThenTheFile)
{
    struct Case
    {
        QString name, file;
        QStringList messages;
    };
    const QString bars = dir.filePath("bars.csv");
    // The first case is wrong in both fields but expects one message, which shows that the name is
    // checked first and that checking stops there.
    const std::vector<Case> cases = {
        {"", dir.filePath("missing.csv"), {"Az instrumentum nevét kötelező megadni!"}},
        {"OTP", dir.filePath("missing.csv"), {"Nem létező fájl!"}},
        {"OTP", dir.path(), {"Nem létező fájl!"}}, // a folder is no file
        {"OTP", "", {"Nem létező fájl!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QStringList messages;
        bool stayedOpen = false;
        onFileForm([&](TFileForm *form) {
            form->Edit1->setText(c.name);
            form->Edit3->setText(c.file);
            {
                // Made while the form shows, so it answers the message box, not the form.
                DialogDriver driver;
                // The click returns after the message box is answered. The messages are copied out
                // because the driver ends with this block.
                form->OKButton->click();
                messages = driver.messages;
            }
            // A refused entry must leave the form open, so the same form is then corrected and
            // confirmed.
            stayedOpen = form->isVisible();
            form->Edit2->setText("OTP");
            form->Edit1->setText("OTP");
            form->Edit3->setText(bars);
            form->OKButton->click();
        });
        QString name, ticker, file;
        EXPECT_TRUE(AskFileData(name, ticker, file));
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(name, "OTP");
        EXPECT_EQ(ticker, "OTP");
        EXPECT_EQ(file, bars);
    }
}

TEST_F(ShellDialogs, FileDataEscAndCancelLeaveItUnconfirmedAndEveryUseStartsEmpty)
{
    QWidget owner;
    // Odd sizes, so that halving them has a remainder to drop.
    owner.setGeometry(100, 80, 801, 601);
    owner.show();
    // The second round also checks the first: "Kept?" was typed there, yet the fields must be
    // empty again.
    for (const bool esc : {true, false}) {
        QStringList seen;
        QPoint at;
        QSize size;
        onFileForm([&](TFileForm *form) {
            seen = {form->Edit1->text(), form->Edit2->text(), form->Edit3->text()};
            // Position and framed size are taken while the form shows, since it is out of reach
            // once AskFileData returns.
            at = form->pos();
            size = form->frameGeometry().size();
            EXPECT_EQ(form->windowTitle(), "Adatok fájlból");
            form->Edit1->setText("Kept?");
            form->Edit3->setText(dir.filePath("bars.csv"));
            if (esc)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->CancelButton->click();
        });
        // Differs from both the empty text and the typed one, so any write to it on cancelling
        // would be noticed.
        QString name = "unchanged", ticker, file;
        // Set in each round, because the form of the round before took the activation.
        QApplication::setActiveWindow(&owner);
        EXPECT_FALSE(AskFileData(name, ticker, file));
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(seen, QStringList({"", "", ""}));
        // Centred over the active window, frames and all, halves rounded toward zero.
        const QRect area = owner.frameGeometry();
        // For example, an area 801 wide at left 100 and a form 300 wide give 100 + 400 - 150 =
        // 350.
        EXPECT_EQ(at, QPoint(area.left() + area.width() / 2 - size.width() / 2,
                             area.top() + area.height() / 2 - size.height() / 2));
    }
}

TEST_F(ShellDialogs, AboutBoxShowsTheProductAndClosesOnOkEnterAndEsc)
{
    // Written before the box is constructed, so the address is there when its label is filled.
    GlobalIni->writeString("Support", "Email", "help@example.hu");
    TNevjegy box;
    EXPECT_EQ(Nevjegy, &box);
    EXPECT_EQ(box.windowTitle(), "Quorvel - Névjegy");
    QStringList texts;
    for (const QLabel *label : box.findChildren<QLabel *>())
        texts << label->text();
    for (const QString &text :
         {QStringLiteral("Quorvel"), QStringLiteral("tőzsdei grafikonrajzoló"),
          QStringLiteral("és elemző szoftver"), QStringLiteral("Alpha verzió"), "Verzió: " + GetAppVersion()})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_TRUE(box.EmailLabel->text().contains("help@example.hu"));
    EXPECT_TRUE(box.WebLabel->text().contains("www.quorvel.hu"));
    EXPECT_EQ(box.WebLabel->cursor().shape(), Qt::PointingHandCursor);

    // The 0 is no key but stands for a click on the button. One box is shown four times, so it
    // must also survive being closed and reopened.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape), 0}) {
        QTimer::singleShot(20, &box, [&box, key] {
            if (key == 0)
                box.OKButton->click();
            else
                QTest::keyClick(&box, Qt::Key(key));
        });
        // Escape must give 1 as well, unlike a plain QDialog, where it rejects with 0.
        EXPECT_EQ(box.ShowModal(), 1) << key;
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(ShellDialogs, FileDataOpensAMaximisedChartFedFromTheFile)
{
    TForm1 main;
    main.resize(1000, 700);
    main.show();
    // Menus and items are looked up by position, so inserting one ahead of them breaks these
    // checks.
    QMenu *file = main.menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().value(2), main.FileData);
    EXPECT_EQ(main.FileData->text(), "Adatok Fájlból...");
    EXPECT_EQ(main.menuBar()->actions().value(3)->menu()->actions().value(2), main.AboutBox);
    EXPECT_EQ(main.AboutBox->text(), "Névjegy...");

    // Cancelled: nothing opens.
    onFileForm([](TFileForm *form) { form->CancelButton->click(); });
    main.FileData->trigger();
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());

    // Name and ticker differ here, unlike in the dialog test above, so a mix-up of the two fields
    // would show in Name and Code below.
    onFileForm([this](TFileForm *form) {
        form->Edit1->setText("OTP Bank");
        form->Edit2->setText("OTP");
        form->Edit3->setText(dir.filePath("bars.csv"));
        form->OKButton->click();
    });
    main.FileData->trigger();
    // Has to stop the test on failure, because first() must not be called on an empty list.
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);
    QMdiSubWindow *sub = main.MdiArea()->subWindowList().first();
    EXPECT_TRUE(sub->isMaximized());
    auto *chart = qobject_cast<TGrafForm *>(sub->widget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->View()->FileName(), dir.filePath("bars.csv"));
    EXPECT_EQ(chart->View()->Reszveny().InstData.Name, "OTP Bank");
    EXPECT_EQ(chart->View()->Reszveny().InstData.Code, "OTP");
    EXPECT_EQ(chart->View()->Reszveny().Count, 1);
    EXPECT_TRUE(chart->windowTitle().startsWith("OTP Bank"));
    EXPECT_NE(main.WorkBookFile(), nullptr);
}

TEST(ProgramLinks, OnlyWebAddressesAndPlainMailAddressesAreOpened)
{
    EXPECT_EQ(ProgramLinks::WebUrl("https://www.quorvel.hu/sugo/").toString(),
              "https://www.quorvel.hu/sugo/");
    EXPECT_TRUE(ProgramLinks::WebUrl(" http://example.hu ").isValid());
    for (const char *refused : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://x.hu/",
                                "http://", "smb://server/share", ""})
        EXPECT_FALSE(ProgramLinks::WebUrl(refused).isValid()) << refused;
    EXPECT_EQ(ProgramLinks::MailUrl("support@quorvel.hu").toString(), "mailto:support@quorvel.hu");
    // A query that adds mail fields, a second recipient and a space inside the address are each
    // refused, although an @ is present.
    for (const char *refused :
         {"a@b.hu?attach=/etc/passwd", "a@b.hu,c@d.hu", "file:///x", "no-at-sign", "a b@c.hu", ""})
        EXPECT_FALSE(ProgramLinks::MailUrl(refused).isValid()) << refused;
    // The openers report a refused address by returning false.
    EXPECT_FALSE(ProgramLinks::OpenWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(ProgramLinks::OpenMailTo("x@y.hu?body=1"));
}

} // namespace
