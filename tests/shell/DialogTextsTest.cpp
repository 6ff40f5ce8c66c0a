// The shell's dialogs in the program's font: every caption, field and title shows whole.
#include "shell/FileForm.h"
#include "shell/FindForm.h"
#include "shell/Nevjegy.h"
#include "shell/SetupFixture.h"
#include "shell/SetupForm.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using DialogTexts = SetupFixture;

TEST_F(DialogTexts, ShellDialogsShowTheirTextsAndTitlesWhole)
{
    const ProgramFont pinned;
    QStandardItemModel yahooTree;
    // An entry is a factory, not a widget, so a dialog is built when the loop reaches it and
    // destroyed before the next one is built. The tree is captured by reference and therefore has
    // to be declared ahead of the loop's dialogs.
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        {"settings", [] { return std::make_unique<TSetupForm>(); }},
        {"file data", [] { return std::make_unique<TFileForm>(); }},
        {"about box", [] { return std::make_unique<TNevjegy>(); }},
        {"symbol search", [&yahooTree] { return std::make_unique<TFindForm>(&yahooTree); }},
    };
    for (const auto &[name, make] : dialogs) {
        const std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        QApplication::processEvents();
        // The texts are joined and compared with an empty string so that a failure prints the cut
        // texts themselves.
        EXPECT_EQ(CutTexts(dialog.get()).join(u'\n').toStdString(), "") << name;
    }
}

} // namespace
