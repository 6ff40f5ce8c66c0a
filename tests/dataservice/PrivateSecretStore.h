#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A secret store that refuses for real: the running test is run again by this test program in a D-Bus
// session of its own, with a gnome-keyring of its own whose collection the test can lock. No prompt can
// show there (no display), so a locked collection refuses every write and delete. The store the other
// tests share, perhaps running at the same time, is never touched.
namespace PrivateSecretStore {

inline const char *const Flag = "QV_PRIVATE_SECRET_STORE";

// True in the run inside the private session.
inline bool Inside()
{
    return qEnvironmentVariableIsSet(Flag);
}

// Runs the current test inside the private session; true when it passed there, otherwise output holds
// what it printed.
inline bool RunCurrentTest(QString &output)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()));
    QTemporaryDir keyringHome;
    QDir(keyringHome.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(keyringHome.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), keyringHome.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), keyringHome.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), keyringHome.filePath(QStringLiteral("runtime")));
    environment.insert(QString::fromLatin1(Flag), QStringLiteral("1"));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
                                "2>&1; exec \"$0\" --gtest_filter=\"$1\""),
                 QCoreApplication::applicationFilePath(), filter});
    const bool finished = child.waitForFinished(180000);
    output = QString::fromUtf8(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

// Locks the private store's collection.
inline bool Lock()
{
    return QProcess::execute(
               QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")}) == 0;
}

} // namespace PrivateSecretStore
