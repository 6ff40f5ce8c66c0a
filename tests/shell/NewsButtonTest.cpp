// The main window's news button.
#include "core/StartupEnvironment.h"
#include "marketwindows/RSSForm.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The settings file goes before the window is built, so no stored state shapes it. There is no
// workbook at first; the button has to create one for the window to stand in.
TEST(MainWindowNews, NewsButtonOpensANewsWindowOnTheActiveSheet)
{
    QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini");
    StartupEnvironment environment;
    TForm1 form;
    form.show();
    EXPECT_EQ(form.NewsButton->text(), QStringLiteral("Quorvel hírek"));
    EXPECT_TRUE(form.ToolBar()->actions().contains(form.NewsButton));
    ASSERT_EQ(form.WorkBookFile(), nullptr);

    form.NewsButton->trigger();
    EXPECT_NE(form.WorkBookFile(), nullptr);
    const QMdiSubWindow *sub = form.MdiArea()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    // The cast gives null for any other kind of window, so the next assertion also proves the
    // type.
    const auto *news = qobject_cast<const TRSSForm *>(sub->widget());
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->windowTitle(), QStringLiteral("Quorvel hírek"));
    EXPECT_EQ(news->FormType(), ftRss);
}

} // namespace
