/*
 * Tells the tab set how to build each market window from its form type, and picks the instruments
 * for a new trade list and quote board. List forms are created from an instrument list, instrument
 * forms from a single record.
 */
#include "marketwindows/MarketWindows.h"

#include "documents/QvOfficeMDITabSet.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TeenForm.h"

void RegisterMarketWindows()
{
    TQvOfficeMDITabSet::RegisterListForm(
        ftKotesList, [](int formType, const TInstrumentList &list, QMdiArea *panel, bool isVedazuv) {
            return new TKotesListForm(formType, list, panel, isVedazuv);
        });
    TQvOfficeMDITabSet::RegisterListForm(
        ftBetTabla, [](int formType, const TInstrumentList &list, QMdiArea *panel, bool isVedazuv) {
            return new TBetTablaForm(formType, list, panel, isVedazuv);
        });
    TQvOfficeMDITabSet::RegisterInstForm(
        ftAjanlat, [](int formType, const TInstData &record, bool, QMdiArea *panel, bool isVedazuv) {
            return new TAjanlatForm(formType, record, panel, isVedazuv);
        });
    TQvOfficeMDITabSet::RegisterInstForm(
        ftSmallGraf, [](int formType, const TInstData &record, bool, QMdiArea *panel, bool isVedazuv) {
            return new TSmallGrafForm(formType, record, panel, isVedazuv);
        });
    // One class serves all three types and ignores the record; the form type passed to the
    // constructor tells them apart.
    for (int type : {ftTeenForgalom, ftTeenLegjobb, ftTeenLegrosszabb}) {
        TQvOfficeMDITabSet::RegisterInstForm(
            type, [](int formType, const TInstData &, bool, QMdiArea *panel, bool isVedazuv) {
                return new TTeenForm(formType, panel, isVedazuv);
            });
    }
}

TInstrumentList NewTradeListInstruments(const InstrumentsById &table)
{
    TInstrumentList list;
    for (const TInstData &record : table.Instruments()) {
        // Both conditions must hold. Matches keep the table's order, and the list is empty when
        // nothing matches.
        if (record.InstType == 1 && record.Kind == QStringLiteral("rv"))
            list.Add(record);
    }
    return list;
}

TInstrumentList NewQuoteBoardInstruments(const InstrumentsById &table)
{
    TInstrumentList list;
    // Id 1 is fetched only if the table holds it. The rest comes from the trade list's selection,
    // so changing that filter changes this board too.
    if (table.Contains(1))
        list.Add(table.GetItem(1));
    list.CopyFrom(NewTradeListInstruments(table));
    return list;
}
