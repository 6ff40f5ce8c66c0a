#include "dataservice/SecretNotKeptText.h"

QString SecretNotKeptText(const QString &password, bool remember, bool late)
{
    QString text;
    if (remember)
        text = late
                   ? QStringLiteral("Sajnos a %1 nem sikerült megjegyezni, a jelszótár nem válaszolt időben!")
                   : QStringLiteral("Sajnos a %1 nem sikerült megjegyezni, a jelszótár nem fogadta el!");
    else
        text = late ? QStringLiteral(
                          "Sajnos a megjegyzett %1 nem sikerült törölni, a jelszótár nem válaszolt időben!")
                    : QStringLiteral("Sajnos a megjegyzett %1 nem sikerült törölni a jelszótárból!");
    return text.arg(password);
}
