// A workbook file as it is opened: the document, then every element that the windows hand to their
// readers without widgets: the chart's range ("View"), its instrument and bars ("Reszveny") and its view
// history ("HistList"). Errors the readers raise are the ones the sheet loader lists.
#include "FuzzInput.h"
#include "charts/HistoryList.h"
#include "charts/ViewDates.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"
#include "core/Reszveny.h"
#include "platform/XmlDocument.h"

#include <exception>

namespace {

const InstrumentsById &instruments()
{
    static const InstrumentsById byId = [] {
        TInstrumentList list;
        for (int id : {1, 10, 26}) {
            TInstData data;
            data.Id = id;
            data.Name = QStringLiteral("Papír %1").arg(id);
            data.PeriodFlags = QStringLiteral("11111111");
            list.Add(data);
        }
        InstrumentsById filled;
        filled.AssignById(list);
        return filled;
    }();
    return byId;
}

void readElements(const XmlNode &node, int depth)
{
    if (depth > 200)
        return;
    const QString name = node.name();
    try {
        if (name == u"View") {
            ViewDates::FromXML(node, 46000, 3);
        } else if (name == u"Reszveny") {
            TReszveny instrument;
            instrument.FromXML(node, instruments());
        } else if (name == u"HistList") {
            THistoryList history;
            history.FromXML(node);
        }
    } catch (const std::exception &) {
        // Listed by the sheet loader.
    }
    for (const XmlNode &child : node.childElements())
        readElements(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XmlDocument document;
    if (document.load(FuzzInput::file(data, size, QStringLiteral("munka.qvw"))))
        readElements(document.documentElement(), 0);
    return 0;
}
