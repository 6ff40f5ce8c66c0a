#pragma once

#include "charts/GrafForm.h"
#include "dataservice/HttpConn.h"
#include "dataservice/PasswordForm.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "shell/Form1.h"
#include "shell/VedAzuvForm.h"
#include "support/CommandLineLogin.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// One run of the program: the main window, the data module and the VedAzuv window, in the program's order,
// logged in from the command line; the login opens the workbook given, or else the last one.
class ProgramRun
{
public:
    explicit ProgramRun(const QString &workbook = {})
    {
        HttpConn = &conn;
        main.CommandLineFile = workbook;
        AutoLogin = true;
        LoginUser = QStringLiteral("demo");
        LoginPassword = QStringLiteral("demo");
        LoginPartner = QStringLiteral("0");
        QPointer<TPasswordForm> login = new TPasswordForm;
        login->OKBtnClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ~ProgramRun() { HttpConn = nullptr; }

    // Shows each sheet by a click on its tab, in the order given.
    static void view(TQvWorkBook *book, const QList<int> &sheets)
    {
        for (int sheet : sheets) {
            const QPoint tab = book->TabRect(sheet).center();
            QTest::mousePress(book, Qt::LeftButton, {}, tab);
            QTest::mouseRelease(book, Qt::LeftButton, {}, tab);
            ASSERT_EQ(book->GetActivePageIndex(), sheet);
        }
    }
    // Shows a window of the active workbook's sheet by a click on its tab.
    static void viewTab(int sheet, int tab)
    {
        TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(sheet)->TabSet();
        const QPoint at = tabs->GetTabRect(tab).center();
        QTest::mousePress(tabs, Qt::LeftButton, {}, at);
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, at);
        ASSERT_EQ(tabs->GetActiveTabIndex(), tab);
    }
    static TGrafForm *chart(int sheet, int tab)
    {
        const TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(sheet)->TabSet();
        return qobject_cast<TGrafForm *>(TQvOfficeMDITabSet::TabForm(tabs->GetTab(tab)));
    }

    CommandLineLogin commandLine;
    TForm1 main;
    THttpConn conn;
    TVedAzuvForm ved;
};
