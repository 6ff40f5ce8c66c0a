/*
 * Builds the Hungarian closing line of a message around the support address, which is looked up on
 * each call and falls back to the built-in one while GlobalIni is null.
 */
#include "core/SupportContact.h"

#include "core/QvIniFile.h"

namespace {

const QString kSection = QStringLiteral("Support");
const QString kEmailKey = QStringLiteral("Email");
const QString kDefaultEmail = QStringLiteral("support@quorvel.hu");

} // namespace

QString SupportEmail()
{
    return GlobalIni ? GlobalIni->readString(kSection, kEmailKey, kDefaultEmail) : kDefaultEmail;
}

QString SupportContactLine()
{
    return QStringLiteral("Kérjük, küldje el a fájlt a(z) %1 címre!").arg(SupportEmail());
}
