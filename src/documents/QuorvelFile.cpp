#include "documents/QuorvelFile.h"

#include "core/AppVersion.h"
#include "core/ExceptionText.h"
#include "core/ProgressPanel.h"
#include "core/RequiredAttr.h"
#include "core/SupportContact.h"
#include "core/XmlAttr.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

namespace {

TQuorvelFile::OldImporter &oldImporter()
{
    static TQuorvelFile::OldImporter importer;
    return importer;
}

} // namespace

TQuorvelFile::TQuorvelFile() : TWorkBookXmlFile(NewFileName()) {}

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
            ShowError(QStringLiteral(
                          "A fájl betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg "
                          "újra!\rHa ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r") +
                      SupportContactLine());
            return false;
        }
        FileVersion = GetAttrStr(m_xmlDoc.documentElement(), QStringLiteral("Verzio"), QString());
        result = FileVersion.isEmpty() ? ImportOld() : ReadCurrent(errors);
    }
    if (!result)
        ShowError(QStringLiteral("Nem sikerült megnyitni a fájlt!\r") + fileName + QStringLiteral("\r\r") +
                  errors);
    else if (!errors.isEmpty())
        ShowError(QStringLiteral("Hiba lépett fel a file betöltése során!\r") + fileName +
                  QStringLiteral("\r\r") + errors);
    return result;
}

bool TQuorvelFile::ReadCurrent(QString &errors)
{
    errors.clear();
    QString caption;
    try {
        const XmlNode root = m_xmlDoc.documentElement();
        const int dayShift = DayShiftSinceSaving(root, int(std::trunc(MainDoc->RefDate())));
        if (const XmlNode pages = root.firstChild(QStringLiteral("Pages")))
            ReadPages(pages, false, dayShift, caption, errors);
        if (const XmlNode floats = root.firstChild(QStringLiteral("FloatForms")); floats && FloatForms)
            FloatForms->FromXML(floats, dayShift);
        return true;
    } catch (const std::exception &error) {
        errors = QStringLiteral("Munkalap: ") + caption + QStringLiteral("\r  ") + ExceptionText(error);
        if (IsNewerVersion(FileVersion)) {
            ShowError(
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

TQuorvelDoc *TQuorvelFile::Document() const
{
    return MainDoc;
}

QString TQuorvelFile::BuildFailedText() const
{
    return QStringLiteral("Hiba a fájl generálásakor! Próbálja újra!\r");
}

QString TQuorvelFile::CheckFailedText() const
{
    return QStringLiteral("Hiba a fájl változásainak ellenőrzésekor! Próbálja újra!\r");
}

QString TQuorvelFile::SaveFailedText() const
{
    return QStringLiteral("Nem sikerült menteni a fájlt!\r");
}
