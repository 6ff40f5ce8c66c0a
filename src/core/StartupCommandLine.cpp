/*
 * Chooses the kind of start by the number of parameters alone, without checking what they hold.
 */
#include "core/StartupCommandLine.h"

StartupCommandLine StartupCommandLine::Parse(const QStringList &params)
{
    StartupCommandLine result;
    if (params.size() == 3) {
        result.AutoLogin = true;
        result.LoginUser = params.at(0);
        result.LoginPassword = params.at(1);
        result.LoginPartner = params.at(2);
        return result;
    }
    result.LoginPartner = QStringLiteral("0");
    // value(0) gives an empty string when there are no parameters, where at(0) would be out of
    // range.
    result.WorkbookFile = params.value(0);
    return result;
}
