// Shared main() of every test executable: a private HOME and XDG folders, then the QApplication.
#include "support/XvfbServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

void pointHomeAt(const QString &root)
{
    const QByteArray base = root.toUtf8();
    qputenv("HOME", base);
    qputenv("XDG_DATA_HOME", base + "/.local/share");
    qputenv("XDG_CONFIG_HOME", base + "/.config");
    qputenv("XDG_CACHE_HOME", base + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", base + "/Documents");
    qputenv("XDG_RUNTIME_DIR", base + "/runtime");
    qunsetenv("QUORVEL_OLD_DATA_DIR");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests on Qt's X11 platform draw on an X server of their own.
    std::optional<XvfbServer> xserver;
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        xserver.emplace();
        if (xserver->Display().isEmpty()) {
            std::fprintf(stderr, "The tests' own X server (Xvfb) did not start.\n");
            return 1;
        }
        qputenv("DISPLAY", xserver->Display());
    }
    QTemporaryDir home;
    pointHomeAt(home.path());
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
