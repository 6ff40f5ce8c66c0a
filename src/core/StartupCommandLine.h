#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a start: exactly three parameters log in at once as user,
// password and partner code; any other count shows the login dialog with partner "0", and
// a first parameter names the workbook file to open after the login.
class StartupCommandLine
{
public:
    // params: the parameters after the program's own path.
    static StartupCommandLine Parse(const QStringList &params);

    bool AutoLogin = false;
    QString LoginUser;
    QString LoginPassword;
    QString LoginPartner;
    QString WorkbookFile; // empty when none was named
};
