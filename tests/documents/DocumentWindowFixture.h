#pragma once

#include "documents/FloatFormList.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "support/FormFactories.h"

#include <QMdiArea>

// A small document window for the tests: counts its own clean-up and records the hooks it is given.
class TestWindow : public TQvForm
{
public:
    TestWindow(int formType, QMdiArea *panel, bool isVedazuv) : TQvForm(formType, panel, isVedazuv) {}
    ~TestWindow() override { ++cleanUps; }

    void LoadSettings(int) override {}
    TInstrumentList FormInstruments() const override
    {
        TInstrumentList copy;
        copy.CopyFrom(instruments);
        return copy;
    }
    TInstData FormInstrument() const override { return instrument; }
    // With refuseClose set the base class is not asked at all, because && stops at the first false
    // operand.
    bool FormCloseQuery() override { return !refuseClose && TQvForm::FormCloseQuery(); }
    void EnableDockMenuItems(bool enabled) override { dockItemsEnabled = enabled; }
    void ShowDrawSelector(bool visible) override { drawSelectorShown = visible; }
    void FormActivate() override { ++ownActivations; }

    // Static so that a test can read it after the windows are gone; each new fixture sets it back
    // to 0.
    static inline int cleanUps = 0;
    TInstrumentList instruments;
    TInstData instrument;
    bool refuseClose = false;
    bool dockItemsEnabled = true;
    bool drawSelectorShown = false;
    int ownActivations = 0;
};

// The MDI area and floating-window list the windows live in, and test window classes registered for
// form types 0 (chart), 1 and 2 (lists), 3 and 4 (one instrument) and 5 (no data), until it goes.
class DocumentWindowFixture
{
public:
    DocumentWindowFixture()
    {
        area.resize(900, 600);
        area.show();
        TQvForm::SetMdiClientArea(&area);
        FloatForms = &floats;
        TestWindow::cleanUps = 0;
        for (int type : {ftKotesList, ftBetTabla}) {
            factories.list(type,
                           [](int formType, const TInstrumentList &list, QMdiArea *panel, bool vedazuv) {
                               auto *w = new TestWindow(formType, panel, vedazuv);
                               w->instruments.CopyFrom(list);
                               return w;
                           });
        }
        for (int type : {ftGraf, ftSmallGraf, ftAjanlat, ftRss}) {
            factories.inst(type,
                           [](int formType, const TInstData &data, bool, QMdiArea *panel, bool vedazuv) {
                               auto *w = new TestWindow(formType, panel, vedazuv);
                               w->instrument = data;
                               return w;
                           });
        }
    }
    // The globals are put back before the members are destroyed, so neither is left pointing at a
    // dead object.
    ~DocumentWindowFixture()
    {
        TQvForm::SetMdiClientArea(m_previousArea);
        FloatForms = m_previousFloats;
    }

    FormFactories factories;
    QMdiArea area;
    TFloatFormList floats;

private:
    // Member initialisers run before the constructor body, so these two hold the values in place
    // before the body replaces them.
    QMdiArea *const m_previousArea = TQvForm::MdiClientArea();
    TFloatFormList *const m_previousFloats = FloatForms;
};
