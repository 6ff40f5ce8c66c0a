/*
 * Runs a real proxy process for tests that need one. The constructor finds a port, writes the
 * configuration into a temporary folder, starts the process and waits until it accepts
 * connections; only then does port() become non-zero. A caller must therefore check port() before
 * calling useForHttp().
 */
#pragma once

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// tinyproxy with basic authentication on a free loopback port, in the foreground, stopped with the object.
class TinyProxy
{
public:
    TinyProxy()
    {
        // Listening without a port number makes the system pick a free one. The probe is closed
        // again because tinyproxy has to bind that port itself.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return;
        const quint16 port = probe.serverPort();
        probe.close();
        QFile config(folder.filePath(QStringLiteral("tinyproxy.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\nAllow 127.0.0.1\n"
                                    "BasicAuth %2 %3\nLogLevel Critical\nDisableViaHeader Yes\n")
                         .arg(port)
                         .arg(User, Password)
                         .toUtf8());
        // Closing flushes the text to disk before the process reads it.
        config.close();
        process.start(QStringLiteral("tinyproxy"),
                      {QStringLiteral("-d"), QStringLiteral("-c"), config.fileName()});
        if (!process.waitForStarted())
            return;
        // A started process may not be listening yet. Each try waits up to 100 ms for the
        // connection and then 50 ms, so this gives up after about 15 seconds at most, leaving the
        // port 0.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(100)) {
                m_port = port;
                return;
            }
            QTest::qWait(50);
        }
    }
    ~TinyProxy()
    {
        // Waiting after the kill lets the process end before its QProcess and the folder with its
        // configuration are destroyed.
        process.kill();
        process.waitForFinished();
    }

    static inline const QString User = QStringLiteral("proxyuser");
    static inline const QString Password = QStringLiteral("proxy-pass.9");

    quint16 port() const { return m_port; }
    // Sends the program's requests through this proxy (http_proxy), with no exceptions (no_proxy).
    void useForHttp() const
    {
        qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1/").arg(m_port).toUtf8());
        // Both spellings are removed, as an exception list in either could let requests bypass the
        // proxy.
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

private:
    QTemporaryDir folder;
    QProcess process;
    quint16 m_port = 0;
};
