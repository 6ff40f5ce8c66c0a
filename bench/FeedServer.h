/*
 * Accepts local connections, gathers each request until its header and body are complete, then
 * writes one reply and closes. Sockets are handled through signals, so the thread that owns the
 * server must run an event loop for anything to be answered. A reply is built when its request
 * completes, so trades made between two requests show up in the second.
 */
#pragma once

// The data service's feed pages on loopback, answered from a simulated market, so the program's own data
// module and workers can fetch them: "intraday.php" from the character position the request carries,
// "bettable.php" and "best5.php" whole, anything else empty. One request a connection.

#include "SimulatedMarket.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>

class FeedServer
{
public:
    // Keeps only a reference to the market, which must outlive the server. No port is given, so
    // the system picks a free one and webRoot() reads it back.
    explicit FeedServer(const SimulatedMarket &market) : m_market(market)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    // The program's WebRoot for this server.
    QString webRoot() const { return QStringLiteral("http://127.0.0.1:%1/v4.0/").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // One buffer a connection, kept alive by the handler, because a request may arrive split
        // over several readyRead signals.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            const qsizetype headerEnd = received->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QByteArray header = received->left(headerEnd);
            qsizetype length = 0;
            for (const QByteArray &line : header.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // Without a Content-Length line the body counts as empty.
            if (received->size() < headerEnd + 4 + length)
                return;
            const QByteArray path = header.split(' ').value(1);
            const QByteArray body = answer(path.mid(path.lastIndexOf('/') + 1), received->mid(headerEnd + 4));
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only once the written bytes have gone out.
            socket->disconnectFromHost();
        });
    }
    QByteArray answer(const QByteArray &page, const QByteArray &form) const
    {
        if (page == "bettable.php")
            return m_market.quoteBoard();
        if (page == "best5.php")
            return m_market.orderBook();
        if (page == "intraday.php") {
            // A missing or unreadable position converts to 0, which gives the whole tape.
            const QUrlQuery query(QString::fromLatin1(form));
            return m_market.tapeFrom(query.queryItemValue(QStringLiteral("position")).toLongLong());
        }
        return {};
    }

    const SimulatedMarket &m_market;
    QTcpServer m_server;
};
