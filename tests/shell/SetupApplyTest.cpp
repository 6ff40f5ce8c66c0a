/*
 * Applies changed settings to two open documents and checks that windows on sheets not yet loaded
 * are reached too. The test fills sheets of both workbooks from XML, leaves them unloaded, then
 * calls TSetupForm::ApplyToExistingWindows once. Each SettingsWindow raises data changes while it
 * reloads, and a ChangeCounter subscribed to ChangeMgr shows when these are handed on. The two
 * classes meet through the static SettingsWindow::counter, which has to be set before the call and
 * cleared after it.
 */
#include "core/ProgramState.h"
#include "core/XrChangeMgr.h"
#include "documents/WorkbookFixture.h"
#include "shell/SetupForm.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// Counts the data changes the hub hands it.
class ChangeCounter : public QObject
{
public:
    void Changed(int) { ++calls; }
    int calls = 0;
};

// A window that counts its settings reloads and raises a data change inside each.
class SettingsWindow : public DatedWindow
{
public:
    using DatedWindow::DatedWindow;
    void LoadSettings(int restoring) override
    {
        ++reloads;
        lastRestoring = restoring;
        ChangeMgr->Notify(ckIntra);
        ChangeMgr->Notify(ckIntra);
        // A count above 0 here means a change was dispatched before the reloads were over, by this
        // window's Notify or after an earlier window's. The flag is static, so one such window is
        // enough to fail the test.
        if (counter && counter->calls > 0)
            dispatchedInside = true;
    }
    int reloads = 0;
    int lastRestoring = -1;
    static inline ChangeCounter *counter = nullptr;
    static inline bool dispatchedInside = false;
};

XmlNode page(XmlDocument &xml, const QByteArray &text)
{
    EXPECT_TRUE(xml.loadFromBytes(text));
    return xml.documentElement();
}

TEST(SetupApply, LoadsEverySheetOfBothDocumentsAndReloadsEveryWindow)
{
    WorkbookFixture env;
    env.windows.factories.inst(ftTeenForgalom,
                               [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
                                   ++DatedWindow::created;
                                   return new SettingsWindow(type, panel, vedazuv);
                               });
    TQvWorkBook vbook;
    TQuorvelDoc vdoc(nullptr);
    vdoc.SetIsVedazuv(true);
    vdoc.WorkBookLink()->SetWorkBook(&vbook);
    vbook.resize(800, 400);
    vbook.show();
    VedazuvDoc = &vdoc;
    // Runs on a failed ASSERT as well, while vbook and vdoc still exist. The windows are freed
    // before their pages, and the globals are reset so that no later test meets this one's
    // document or shower.
    const auto cleanup = qScopeGuard([&vbook] {
        for (int s = 0; s < vbook.GetPageCount(); ++s) {
            TQvOfficeMDITabSet *set = vbook.GetPage(s)->TabSet();
            while (set->GetTabCount() > 0)
                TQvOfficeMDITabSet::TabForm(set->GetTab(0))->Free();
        }
        vbook.FreeAllPages();
        VedazuvDoc = nullptr;
        ProgramState::SetVedazuvWindowShower({});
    });

    QString errors;
    XmlDocument b, c, v;
    env.doc.NewSheet("A");
    env.doc.NewSheet("B");
    env.doc.NewSheet("C");
    env.book.GetPage(1)->FromXML(
        false, page(b, R"(<Page1 PageCaption="B"><Form0 FormType="6"><Dated Date="1"/></Form0></Page1>)"), 0,
        false, errors);
    env.book.GetPage(2)->FromXML(
        false, page(c, R"(<Page2 PageCaption="C"><Form0 FormType="6"><Dated Fail="-1"/></Form0>
                                            <Form1 FormType="6"><Dated Date="2"/></Form1></Page2>)"),
        0, false, errors);
    // With the first sheet selected, the filled ones stay unloaded, as asserted below, so their
    // windows can only come from the call under test.
    env.doc.SelectSheet(0);
    vdoc.NewSheetBottomTabs("V1");
    vdoc.NewSheetBottomTabs("V2");
    vbook.GetPage(1)->FromXML(
        true, page(v, R"(<Page1 PageCaption="V2"><Form0 FormType="6"><Dated Date="3"/></Form0></Page1>)"), 0,
        false, errors);
    vdoc.SelectSheet(0);
    ASSERT_TRUE(errors.isEmpty());
    ASSERT_FALSE(env.book.GetPage(1)->Loaded());
    ASSERT_FALSE(vbook.GetPage(1)->Loaded());

    ChangeCounter counter;
    ChangeMgr->Subscribe(&counter, ckIntra, &counter, &ChangeCounter::Changed);
    SettingsWindow::counter = &counter;
    SettingsWindow::dispatchedInside = false;
    int shown = 0;
    ProgramState::SetVedazuvWindowShower([&shown] { ++shown; });

    DialogDriver driver;
    TSetupForm::ApplyToExistingWindows();
    // The counter is a local object, so it leaves ChangeMgr, for all kinds of change, before the
    // test ends.
    ChangeMgr->Unsubscribe(&counter, ckAll, &ChangeCounter::Changed);
    SettingsWindow::counter = nullptr;

    EXPECT_TRUE(env.book.GetPage(1)->Loaded());
    EXPECT_TRUE(env.book.GetPage(2)->Loaded());
    EXPECT_TRUE(vbook.GetPage(1)->Loaded());
    EXPECT_EQ(env.doc.GetActiveSheetIndex(), 0);
    EXPECT_EQ(vdoc.GetActiveSheetIndex(), 0);
    EXPECT_FALSE(env.doc.SuspendSheetLoad());
    EXPECT_FALSE(vdoc.SuspendSheetLoad());
    EXPECT_EQ(shown, 1);
    // Four windows raise two changes each, yet these eight reach the counter as a single call.
    EXPECT_EQ(counter.calls, 1) << "the changes of the meantime are dispatched once, at the end";
    EXPECT_FALSE(SettingsWindow::dispatchedInside);

    QList<TQvForm *> forms = env.forms();
    forms << TQvOfficeMDITabSet::TabForm(vbook.GetPage(1)->TabSet()->GetTab(0));
    // One window from B, two from C and one from V2; the one with Fail="-1" is counted and
    // reloaded like the others.
    ASSERT_EQ(forms.size(), 4) << "the window that failed to read stays";
    for (TQvForm *form : forms) {
        auto *window = dynamic_cast<SettingsWindow *>(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reloads, 1);
        EXPECT_EQ(window->lastRestoring, 0);
    }
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_EQ(driver.messages[0],
              "    #0: 'x' is not a valid integer value\r\r"
              "A betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!\r"
              "Ha ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r"
              "Kérjük, küldje el a fájlt a(z) support@quorvel.hu címre!");
}

TEST(SetupApply, WithoutDocumentsNothingHappens)
{
    // Holds only if earlier tests have reset both globals.
    ASSERT_EQ(MainDoc, nullptr);
    ASSERT_EQ(VedazuvDoc, nullptr);
    TSetupForm::ApplyToExistingWindows();
}

} // namespace
