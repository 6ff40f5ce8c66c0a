#include "documents/QuorvelFile.h"

#include "core/AppVersion.h"
#include "core/ConvertError.h"
#include "core/DialogForm.h"
#include "core/ExceptionText.h"
#include "core/ProgressPanel.h"
#include "core/SupportContact.h"
#include "core/XmlAttr.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

namespace {

TQuorvelFile::OldImporter &oldImporter()
{
    static TQuorvelFile::OldImporter importer;
    return importer;
}

void showError(const QString &text)
{
    ShowDialog(text, dtError, mbOK);
}

int readDate(const XmlNode &root)
{
    const QString text = GetAttrStr(root, QStringLiteral("Date"), QString());
    bool ok = false;
    const int date = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return date;
}

} // namespace

TQuorvelFile::TQuorvelFile() : FileName(NewFileName()) {}

TQuorvelFile::~TQuorvelFile() = default;

bool TQuorvelFile::Open(const QString &fileName)
{
    FileName = fileName;
    QString errors;
    bool result = true;
    if (QFileInfo::exists(fileName)) {
        const bool overlay = MainDoc && MainDoc->OwnerForm() && !CurrentProgressPanel();
        if (overlay)
            ShowProgressPanel(MainDoc->OwnerForm());
        const auto hide = qScopeGuard([overlay] {
            if (overlay)
                HideProgressPanel();
        });
        if (!m_xmlDoc.load(fileName)) {
            FileName.clear();
            showError(QStringLiteral(
                          "A fájl betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg "
                          "újra!\rHa ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r") +
                      SupportContactLine());
            return false;
        }
        FileVersion = GetAttrStr(m_xmlDoc.documentElement(), QStringLiteral("Verzio"), QString());
        result = FileVersion.isEmpty() ? ImportOld() : ReadCurrent(errors);
    }
    if (!result)
        showError(QStringLiteral("Nem sikerült megnyitni a fájlt!\r") + fileName + QStringLiteral("\r\r") +
                  errors);
    else if (!errors.isEmpty())
        showError(QStringLiteral("Hiba lépett fel a file betöltése során!\r") + fileName +
                  QStringLiteral("\r\r") + errors);
    return result;
}

bool TQuorvelFile::ReadCurrent(QString &errors)
{
    errors.clear();
    QString caption;
    try {
        const XmlNode root = m_xmlDoc.documentElement();
        const int dayShift = int(std::trunc(MainDoc->RefDate())) - readDate(root);
        if (const XmlNode pages = root.firstChild(QStringLiteral("Pages"))) {
            const int active = GetAttrInt(pages, QStringLiteral("ActivePage"), 0);
            const QList<XmlNode> children = pages.childElements();
            for (qsizetype i = 0; i < children.size(); ++i) {
                caption = GetAttrStr(children[i], QStringLiteral("PageCaption"), QStringLiteral("Munka"));
                MainDoc->NewSheet(caption);
                SetProgressMessage(QStringLiteral("Munkalap létrehozása: ") + caption);
                TQvWorkSheet *sheet = MainDoc->WorkBook()->ActivePage();
                QString sheetErrors;
                sheet->FromXML(false, children[i], dayShift, i == active, sheetErrors);
                if (sheetErrors.isEmpty())
                    continue;
                if (!errors.isEmpty())
                    errors += QLatin1Char('\r');
                errors += QStringLiteral("Munkalap: ") + caption + QLatin1Char('\r') + sheetErrors;
            }
            MainDoc->SelectSheet(active);
        }
        if (const XmlNode floats = root.firstChild(QStringLiteral("FloatForms")); floats && FloatForms)
            FloatForms->FromXML(floats, dayShift);
        return true;
    } catch (const std::exception &error) {
        errors = QStringLiteral("Munkalap: ") + caption + QStringLiteral("\r  ") + ExceptionText(error);
        if (IsNewerVersion(FileVersion)) {
            showError(
                QStringLiteral("Hiba történt a fájl megnyitásakor!\rAmennyiben fájlt a program egy újabb "
                               "verziójában mentette el,\rakkor korábbi verziókbean sajnos már nem fogja "
                               "tudni megnyitni.\r") +
                FileName);
        }
        return false;
    }
}

bool TQuorvelFile::ImportOld()
{
    return oldImporter() && oldImporter()(m_xmlDoc.documentElement(), FileName);
}

void TQuorvelFile::SetOldImporter(OldImporter importer)
{
    oldImporter() = std::move(importer);
}

bool TQuorvelFile::Build(XmlDocument &doc)
{
    doc.clear();
    if (MainDoc && MainDoc->WriteXML(doc))
        return true;
    showError(QStringLiteral("Hiba a fájl generálásakor! Próbálja újra!\r") + FileName);
    return false;
}

bool TQuorvelFile::Save()
{
    if (m_pendingDoc) {
        m_xmlDoc = std::move(*m_pendingDoc);
        m_pendingDoc.reset();
    } else {
        XmlDocument fresh;
        if (!Build(fresh))
            return false;
        m_xmlDoc = std::move(fresh);
    }
    if (m_xmlDoc.save(FileName))
        return true;
    showError(QStringLiteral("Nem sikerült menteni a fájlt!\r") + FileName + QStringLiteral("\r\r") +
              m_xmlDoc.errorString());
    return false;
}

bool TQuorvelFile::SaveAs(const QString &fileName)
{
    const QString previous = FileName;
    FileName = fileName;
    if (Save())
        return true;
    // A failed save under a new name is no file of this workbook.
    FileName = previous;
    return false;
}

bool TQuorvelFile::IsUnchanged()
{
    try {
        auto fresh = std::make_unique<XmlDocument>();
        if (!Build(*fresh))
            return false;
        if (fresh->toBytes() == m_xmlDoc.toBytes()) {
            m_pendingDoc.reset();
            return true;
        }
        m_pendingDoc = std::move(fresh);
        return false;
    } catch (const std::exception &) {
        showError(QStringLiteral("Hiba a fájl változásainak ellenőrzésekor! Próbálja újra!\r") + FileName);
        return false;
    }
}

void TQuorvelFile::DropPending()
{
    m_pendingDoc.reset();
}
