/*
 * Keeps a workbook document in step with its XML file. ReadPages fills the document from an
 * element, Build writes it out again, and IsUnchanged compares such a build with the last one
 * kept. A build that differs is held as pending, and Save then writes that one instead of building
 * a second time.
 */
#include "documents/WorkBookXmlFile.h"

#include "core/DialogForm.h"
#include "core/ProgressPanel.h"
#include "core/XmlAttr.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

TWorkBookXmlFile::TWorkBookXmlFile(QString fileName) : FileName(std::move(fileName)) {}

TWorkBookXmlFile::~TWorkBookXmlFile() = default;

void TWorkBookXmlFile::ShowError(const QString &text)
{
    ShowDialog(text, dtError, mbOK);
}

void TWorkBookXmlFile::ReadPages(const XmlNode &pages, bool inPanel, int dayShift, QString &caption,
                                 QString &errors)
{
    // Without a document or workbook nothing is read, and caption and errors stay as they were.
    TQuorvelDoc *document = Document();
    if (!document || !document->WorkBook())
        return;
    const int active = GetAttrInt(pages, QStringLiteral("ActivePage"), 0);
    const QList<XmlNode> children = pages.childElements();
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Set before the sheet is created, so that the caller has the right name if creation or
        // reading throws.
        caption = GetAttrStr(children[i], QStringLiteral("PageCaption"), QStringLiteral("Munka"));
        if (inPanel)
            document->NewSheetBottomTabs(caption);
        else
            document->NewSheet(caption);
        SetProgressMessage(QStringLiteral("Munkalap létrehozása: ") + caption);
        // Creating a sheet is relied on to make it the active page; the element is read into
        // whichever page is active here.
        TQvWorkSheet *sheet = document->WorkBook()->ActivePage();
        QString sheetErrors;
        sheet->FromXML(inPanel, children[i], dayShift, i == active, sheetErrors);
        if (sheetErrors.isEmpty())
            continue;
        if (!errors.isEmpty())
            errors += QLatin1Char('\r');
        errors += QStringLiteral("Munkalap: ") + caption + QLatin1Char('\r') + sheetErrors;
    }
    // Done last, since the loop works on the active page and each new sheet takes that place.
    document->SelectSheet(active);
}

bool TWorkBookXmlFile::Build(XmlDocument &doc)
{
    doc.clear();
    TQuorvelDoc *document = Document();
    if (document && document->WriteXML(doc))
        return true;
    ShowError(BuildFailedText() + FileName);
    return false;
}

bool TWorkBookXmlFile::Save()
{
    if (m_pendingDoc) {
        m_xmlDoc = std::move(*m_pendingDoc);
        m_pendingDoc.reset();
    } else {
        // Built apart from m_xmlDoc, so that a failed build leaves the last document in place for
        // comparison.
        XmlDocument fresh;
        if (!Build(fresh))
            return false;
        m_xmlDoc = std::move(fresh);
    }
    if (m_xmlDoc.save(FileName))
        return true;
    ShowError(SaveFailedText() + FileName + QStringLiteral("\r\r") + m_xmlDoc.errorString());
    return false;
}

// False also covers a build or comparison that failed, after a message has been shown; it does not
// prove that something changed.
bool TWorkBookXmlFile::IsUnchanged()
{
    try {
        auto fresh = std::make_unique<XmlDocument>();
        if (!Build(*fresh))
            return false;
        if (fresh->sameContent(m_xmlDoc)) {
            m_pendingDoc.reset();
            return true;
        }
        m_pendingDoc = std::move(fresh);
        return false;
    } catch (const std::exception &) {
        ShowError(CheckFailedText() + FileName);
        return false;
    }
}

// The pending document is a snapshot from the time of the check. Once dropped, the next Save
// builds from the document's current state.
void TWorkBookXmlFile::DropPending()
{
    m_pendingDoc.reset();
}
