// A workbook file as it is opened: the document; a file without "Verzio" through the importer's reader;
// otherwise the days since its saving, then every element that the windows hand to their readers without
// widgets: a window's placement ("Form"<i>, its bounds and normal bounds as the window reads them), the
// chart's range ("View", moved by those days), its instrument and bars ("Reszveny") and its view history
// ("HistList"). Errors the readers raise are the ones the open or the sheet loader lists.
#include "FuzzInput.h"
#include "charts/HistoryList.h"
#include "charts/ViewDates.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"
#include "core/RequiredAttr.h"
#include "core/Reszveny.h"
#include "documents/WindowPlacement.h"
#include "platform/XmlDocument.h"
#include "shell/OldWorkbook.h"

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

constexpr int Today = 46000;

// The window's placement as the window reads it, with the sums its geometry makes of it.
void readPlacement(const XmlNode &form)
{
    const WindowPlacement::Form placement = WindowPlacement::ReadForm(form);
    for (const QRect &r : {placement.bounds, placement.normal})
        (void)(r.center() + QPoint(r.width(), r.height()));
}

void readElements(const XmlNode &node, int dayShift, int depth)
{
    if (depth > 200)
        return;
    const QString name = node.name();
    try {
        if (name.startsWith(u"Form")) {
            readPlacement(node);
        } else if (name == u"View") {
            ViewDates::FromXML(node, Today, dayShift);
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
        readElements(child, dayShift, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XmlDocument document;
    if (!document.load(FuzzInput::file(data, size, QStringLiteral("munka.qvw"))))
        return 0;
    const XmlNode root = document.documentElement();
    if (root.attribute(QStringLiteral("Verzio")).isEmpty()) {
        ReadOldWorkbook(root, Today);
        return 0;
    }
    try {
        readElements(root, DayShiftSinceSaving(root, Today), 0);
    } catch (const std::exception &) {
        // The file is refused.
    }
    return 0;
}
