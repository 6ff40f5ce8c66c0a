#include "core/SupportContact.h"

#include "core/QvIniFile.h"

namespace {

const QString kSection = QStringLiteral("Support");
const QString kEmailKey = QStringLiteral("Email");
const QString kDefaultEmail = QStringLiteral("support@quorvel.hu");

} // namespace

QString SupportContactLine()
{
    const QString address =
        GlobalIni ? GlobalIni->readString(kSection, kEmailKey, kDefaultEmail) : kDefaultEmail;
    return QStringLiteral("Kérjük, küldje el a fájlt a(z) %1 címre!").arg(address);
}
