#pragma once

#include <QString>
#include <functional>
#include <vector>

class TIndChart;
class XmlNode;
struct OldDrawing;
struct OldWorkbook;

// Makes the drawing object of one read drawing on the chart's active draw tool: the tool's draw type set
// to the drawing's, the object made at its start point with the defaults of its kind, then every value
// the drawing holds in the order the model lists them (its points only when it has them), its pixels
// recomputed, and the tool idle again with no point pending, also after a drawing that failed after its
// object was made. Called only for drawings whose object was made (OldDrawing::Made).
using OldDrawingMaker = std::function<void(TIndChart &chart, const OldDrawing &drawing)>;
// Without a maker, drawings are not made; their failures are still reported.
void SetOldDrawingMaker(OldDrawingMaker maker);

// The drawings of one drawing element onto chart, each failure reported with the instrument's name.
void ImportOldDrawings(TIndChart &chart, const QString &instrumentName,
                       const std::vector<OldDrawing> &drawings);

// Builds what was read into MainDoc: a sheet per sheet, a chart window per chart, each downloaded before
// the next is made. False when the import was cut short because a window or the main document went away
// while it waited (the workbook or the program is closing).
bool ApplyOldWorkbook(const OldWorkbook &book);

// The workbook file's importer of files without "Verzio": reads the tree under root with MainDoc's
// reference day as today, builds it and shows the import error with fileName when reading failed. True
// when the whole tree was imported, or when closing cut it short.
bool ImportOldWorkbook(const XmlNode &root, const QString &fileName);

// Makes the workbook file import old files with ImportOldWorkbook.
void RegisterOldWorkbookImporter();
