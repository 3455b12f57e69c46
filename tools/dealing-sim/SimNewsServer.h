#pragma once

#include <QHostAddress>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// The broker's web host as far as the client uses it: one page of headlines per language at
// the headlines path, over plain HTTP on loopback. Everything else is "404 Not Found".
class SimNewsServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 56788;

    explicit SimNewsServer(QObject *parent = nullptr);
    ~SimNewsServer() override;

    // Returns the port listened on, 0 on failure.
    quint16 listen(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const;
    QString errorString() const;

    // The request targets ("/DJNews/...?lang=0&Page=1") in arrival order.
    QStringList requests() const { return m_requests; }

    // The page's title for the headlines' lang number, empty for an unknown one.
    static QString title(int lang);

private:
    void accept();
    void readRequest(QTcpSocket *client);
    QByteArray answer(const QByteArray &method, const QByteArray &target);

    QTcpServer *m_server;
    QStringList m_requests;
};
