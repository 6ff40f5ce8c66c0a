#pragma once

#include "platform/XmlDocument.h"

#include <QString>
#include <memory>

class TQuorvelDoc;

// What the main workbook file and the VedAzuv workspace file share: the document last read or written,
// the build of a fresh document from their workbook document, the atomic save and the change check that
// compares a fresh build with the last one read or written. The derived file names its document, reads
// its own files and gives the texts of its messages.
class TWorkBookXmlFile
{
public:
    virtual ~TWorkBookXmlFile();

    QString FileName;
    // "Verzio" of the file last read; empty before a read and for a file of the old format.
    QString FileVersion;

    const XmlDocument &XmlDoc() const { return m_xmlDoc; }
    bool HasPending() const { return m_pendingDoc != nullptr; }

    // Empties doc and lets the document write itself into it.
    bool Build(XmlDocument &doc);
    // Writes the document built by the last change check, or a fresh build, to FileName atomically.
    bool Save();
    // A difference keeps the fresh build as the pending document for the next Save.
    bool IsUnchanged();
    void DropPending();

protected:
    explicit TWorkBookXmlFile(QString fileName);

    virtual TQuorvelDoc *Document() const = 0;
    // The messages of a failed build, change check and save, each followed by the file name.
    virtual QString BuildFailedText() const = 0;
    virtual QString CheckFailedText() const = 0;
    virtual QString SaveFailedText() const = 0;

    // Reads the "Pages" element into the document: a sheet per child element, the windows of the active
    // one created now, the others on first show. caption follows the sheet being read, for the caller's
    // message when a failure escapes; errors gets a block per sheet whose windows failed.
    void ReadPages(const XmlNode &pages, bool inPanel, int dayShift, QString &caption, QString &errors);

    static void ShowError(const QString &text);

    XmlDocument m_xmlDoc;

private:
    std::unique_ptr<XmlDocument> m_pendingDoc;
};
