// The program's dialogs ask the window manager for the title-bar buttons their borders have: a dialog border
// has a close box only and keeps its size; "X tengely beállítása" has no buttons at all.
#include "charts/HistoryForm.h"
#include "charts/KepForm.h"
#include "charts/XAxisSetForm.h"
#include "core/DialogForm.h"
#include "dataservice/PasswordForm.h"
#include "dataservice/ProxyPasswordForm.h"
#include "marketwindows/ListSetupDialog.h"
#include "shell/FindForm.h"

#include <QLayout>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A dialog under test: the name labels failures, and closeBox says whether its title bar should
// ask for a close button.
struct DialogCase
{
    const char *name;
    // Builds the dialog only when its turn comes, so each window is destroyed before the next one
    // is made.
    std::function<std::unique_ptr<QDialog>()> make;
    bool closeBox;
};

TEST(DialogBorders, EachDialogAsksForItsOwnButtonsAndKeepsItsSize)
{
    // Declared before the table because the symbol search entry captures it by reference and hands
    // its address to the form, so it must outlive that window.
    QStandardItemModel yahooTree;
    const DialogCase dialogs[] = {
        {"message", [] { return CreateDialogForm(QStringLiteral("Üzenet"), dtWarning, mbOK); }, true},
        {"x axis", [] { return std::make_unique<TXAxisSetForm>(); }, false},
        {"history", [] { return std::make_unique<THistoryForm>(); }, true},
        {"list settings",
         [] {
             return std::make_unique<TListSetupDialog>(QStringLiteral("Kötéslista beállítása"),
                                                       QStringList{QStringLiteral("1. Nézet")});
         },
         true},
        {"symbol search", [&yahooTree] { return std::make_unique<TFindForm>(&yahooTree); }, true},
        {"image export", [] { return std::make_unique<TKepForm>(nullptr); }, true},
        {"login", [] { return std::make_unique<TPasswordForm>(); }, true},
        {"proxy login", [] { return std::make_unique<TProxyPasswordForm>(); }, true},
    };
    for (const DialogCase &dialog : dialogs) {
        const std::unique_ptr<QDialog> window = dialog.make();
        // The dialogs are never shown here, so a layout that fixes the window's size may not have
        // applied its limits yet; activating it does so at once.
        if (window->layout())
            window->layout()->activate();
        const Qt::WindowFlags flags = window->windowFlags();
        // The mask strips the button hints and leaves the window type, which can then be compared
        // as a whole.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << dialog.name;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), dialog.closeBox) << dialog.name;
        // A single one of these bits is enough to fail, so a lone minimise button is caught too.
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
                              Qt::WindowFullscreenButtonHint))
            << dialog.name;
        // Equal limits are what stop the user from resizing; a plain widget's defaults are far
        // apart.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << dialog.name;
    }
}

} // namespace
