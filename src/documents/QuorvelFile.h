#pragma once

#include "documents/WorkBookXmlFile.h"

#include <QString>
#include <functional>

// The open workbook file of the main window: reads a file into MainDoc, builds the workbook XML from
// MainDoc and saves it, and tells whether the workbook changed since it was read or saved by comparing
// a fresh build with the document last read or written (both as our writer puts them). Every problem
// is reported to the user here.
class TQuorvelFile : public TWorkBookXmlFile
{
public:
    TQuorvelFile();
    ~TQuorvelFile() override;

    // The name of a workbook never saved.
    static QString NewFileName() { return QStringLiteral("Új Munkafüzet"); }

    // Reads the file into MainDoc, which has no sheets yet. A name that does not exist reads nothing
    // and succeeds.
    bool Open(const QString &fileName);
    // The reader of the current format; errors gets one block per sheet whose windows failed.
    bool ReadCurrent(QString &errors);
    // Files without "Verzio", through the registered importer; false without one.
    bool ImportOld();
    // Builds a file of the old format from its root element into MainDoc and reports its own failures;
    // the shell registers it, since it makes chart windows.
    using OldImporter = std::function<bool(const XmlNode &root, const QString &fileName)>;
    static void SetOldImporter(OldImporter importer);
    bool SaveAs(const QString &fileName);

protected:
    TQuorvelDoc *Document() const override;
    QString BuildFailedText() const override;
    QString CheckFailedText() const override;
    QString SaveFailedText() const override;
};
