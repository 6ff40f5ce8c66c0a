#pragma once

#include "dataservice/PasswordForm.h"

#include <QString>

// The command line's credentials (AutoLogin, LoginUser, LoginPassword, LoginPartner) as they were when this
// was made, put back when it goes: a test that logs in from the command line leaves no login for the next.
class CommandLineLogin
{
public:
    CommandLineLogin() = default;
    ~CommandLineLogin()
    {
        AutoLogin = m_autoLogin;
        LoginUser = m_user;
        LoginPassword = m_password;
        LoginPartner = m_partner;
    }
    CommandLineLogin(const CommandLineLogin &) = delete;
    CommandLineLogin &operator=(const CommandLineLogin &) = delete;

private:
    const bool m_autoLogin = AutoLogin;
    const QString m_user = LoginUser;
    const QString m_password = LoginPassword;
    const QString m_partner = LoginPartner;
};
