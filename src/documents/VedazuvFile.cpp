/*
 * Loads the VedAzuv workspace from a fixed file in the data folder and supplies the document and
 * the failure texts that the base class asks for. Load parses the XML, notes the version and
 * passes control to Read, which hands the "Pages" element to ReadPages with panel mode on and a
 * day offset of 0. Problems come back as text in errors, and Load shows them once reading is over.
 */
#include "documents/VedazuvFile.h"

#include "core/AppVersion.h"
#include "core/ExceptionText.h"
#include "core/ProgressPanel.h"
#include "core/SupportContact.h"
#include "core/XmlAttr.h"
#include "documents/QuorvelDoc.h"
#include "platform/SpecialFolders.h"

#include <QFileInfo>
#include <QScopeGuard>

TVedazuvFile::TVedazuvFile() : TWorkBookXmlFile(SpecialFolders::dataDir() + QStringLiteral("/ZevOdiz.xml")) {}

TVedazuvFile::~TVedazuvFile() = default;

bool TVedazuvFile::Load()
{
    QString errors;
    bool result = true;
    // A missing file is no error: nothing is read, and Load still sets Loaded and returns true.
    if (!FileName.isEmpty() && QFileInfo::exists(FileName)) {
        QWidget *owner = VedazuvDoc ? VedazuvDoc->OwnerForm() : nullptr;
        // The progress panel is shown, and later hidden, only if none is up yet, so one opened by
        // a caller stays in place.
        const bool overlay = owner && !CurrentProgressPanel();
        if (overlay)
            ShowProgressPanel(owner);
        const auto hide = qScopeGuard([overlay] {
            if (overlay)
                HideProgressPanel();
        });
        if (!m_xmlDoc.load(FileName)) {
            // Leaves before Loaded is set. With the name cleared, another Load on this object
            // skips the reading.
            FileName.clear();
            ShowError(QStringLiteral("A VedAzuv fájl betöltésekor hiba történt! Zárja be a programot, NE "
                                     "mentsen el semmit, nyissa meg újra!\rHa ezt a hibaüzenetet nem először "
                                     "látja, akkor a fájl sérült lehet.\r") +
                      SupportContactLine());
            return false;
        }
        // Must be set before Read, whose error path compares it with the program's version.
        FileVersion = GetAttrStr(m_xmlDoc.documentElement(), QStringLiteral("Verzio"), QString());
        result = Read(errors);
    }
    if (!result)
        ShowError(QStringLiteral("Nem sikerült megnyitni a VedAzuv fájlt!\r") + FileName +
                  QStringLiteral("\r\r") + errors);
    else if (!errors.isEmpty())
        ShowError(QStringLiteral("Hiba lépett fel a file VedAzuv betöltése során!\r") + FileName +
                  QStringLiteral("\r\r") + errors);
    Loaded = true;
    return result;
}

bool TVedazuvFile::Read(QString &errors)
{
    errors.clear();
    // Declared outside the try so that the catch can still name the sheet ReadPages had reached.
    QString caption;
    try {
        if (const XmlNode pages = m_xmlDoc.documentElement().firstChild(QStringLiteral("Pages")))
            ReadPages(pages, true, 0, caption, errors);
        return true;
    } catch (const std::exception &error) {
        // Replaces whatever ReadPages had collected in errors so far.
        errors = QStringLiteral("Munkalap: ") + caption + QStringLiteral("\r  ") + ExceptionText(error);
        if (IsNewerVersion(FileVersion)) {
            ShowError(QStringLiteral("Hiba történt a VedAzuv fájl megnyitásakor!\rAmennyiben fájlt a program "
                                     "egy újabb verziójában mentette el,\rakkor korábbi verziókbean sajnos "
                                     "már nem fogja tudni megnyitni.\r") +
                      FileName);
        }
        return false;
    }
}

TQuorvelDoc *TVedazuvFile::Document() const
{
    return VedazuvDoc;
}

QString TVedazuvFile::BuildFailedText() const
{
    return QStringLiteral("Hiba a VedAzuv fájl generálásakor! Próbálja újra!\r");
}

QString TVedazuvFile::CheckFailedText() const
{
    return QStringLiteral("Hiba a vedazuv változásainak ellenőrzésekor! Próbálja újra!\r");
}

QString TVedazuvFile::SaveFailedText() const
{
    return QStringLiteral("Nem sikerült menteni a VedAzuv fájlt!\r");
}
