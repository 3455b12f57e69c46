/*
 * Serves a fixed headlines page over HTTP/1.0 on a local port. Each accepted socket buffers its
 * request head in a dynamic "head" property until the blank line arrives, then answers once, marks
 * itself "answered" and closes; any later bytes on it are drained. answer checks the method,
 * records each GET target in m_requests and picks the page from the lang query item through
 * headlinesFor. page builds the HTML and response frames it with a Content-Length. Sockets delete
 * themselves when they disconnect.
 */
#include "SimNewsServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A request head longer than this is refused; the client's is a few hundred bytes.
constexpr qsizetype kMaxHead = 8192;

const QString kPath = QStringLiteral("/DJNews/DJ_headlines.asp");

struct Headlines
{
    QString language; // the page's lang attribute
    QString title;
    QStringList items;
};

// lang=0 traditional Chinese, 1 English, 2 simplified Chinese.
const Headlines *headlinesFor(int lang)
{
    // The array index is the lang number, so reordering the entries changes which language each
    // number serves.
    static const Headlines pages[] = {
        {QStringLiteral("zh-Hant"), QStringLiteral("新聞頭條"),
            {QStringLiteral("美元在議息前走穩"), QStringLiteral("歐元區通脹回落，歐元微跌"),
                QStringLiteral("日圓受避險需求支持")}},
        {QStringLiteral("en"), QStringLiteral("Headlines"),
            {QStringLiteral("Dollar steadies ahead of the rate decision"),
                QStringLiteral("Euro slips as euro-area inflation eases"),
                QStringLiteral("Yen supported by safe-haven demand")}},
        {QStringLiteral("zh-Hans"), QStringLiteral("新闻头条"),
            {QStringLiteral("美元在议息前走稳"), QStringLiteral("欧元区通胀回落，欧元微跌"),
                QStringLiteral("日元受避险需求支持")}},
    };
    // A negative number or one above 2 gives null, which callers turn into a 404 or an empty
    // title.
    return lang >= 0 && lang <= 2 ? &pages[lang] : nullptr;
}

QByteArray page(const Headlines &headlines)
{
    QString html = QStringLiteral("<!DOCTYPE html><html lang=\"") + headlines.language
        + QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") + headlines.title
        + QStringLiteral("</title></head><body><h1>") + headlines.title + QStringLiteral("</h1><ul>");
    for (const QString &item : headlines.items)
        html += QStringLiteral("<li>") + item + QStringLiteral("</li>");
    html += QStringLiteral("</ul></body></html>");
    return html.toUtf8();
}

// With HTTP/1.0 and Connection: close the client reads to the end. Content-Length counts the bytes
// of the UTF-8 body, not its characters.
QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &type)
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray plain(const QByteArray &status)
{
    return response(status, status + "\n", "text/plain; charset=utf-8");
}

} // namespace

SimNewsServer::SimNewsServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimNewsServer::accept);
}

SimNewsServer::~SimNewsServer() = default;

quint16 SimNewsServer::listen(quint16 port, const QHostAddress &address)
{
    return m_server->listen(address, port) ? m_server->serverPort() : 0;
}

quint16 SimNewsServer::port() const
{
    return m_server->serverPort();
}

QString SimNewsServer::errorString() const
{
    return m_server->errorString();
}

QString SimNewsServer::title(int lang)
{
    const Headlines *headlines = headlinesFor(lang);
    return headlines ? headlines->title : QString();
}

void SimNewsServer::accept()
{
    // The loop is needed because one newConnection signal can stand for several queued sockets.
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Each readyRead re-enters readRequest with whatever has arrived. The partial head is
        // stored on the socket itself, so many clients can be part-way through a request at once.
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readRequest(client); });
    }
}

void SimNewsServer::readRequest(QTcpSocket *client)
{
    // The whole head is read before answering; a body, if any, is not needed.
    if (client->property("answered").toBool()) {
        // Bytes that come after the answer, such as a request body, are read and dropped so they
        // do not pile up in the socket's buffer.
        client->readAll();
        return;
    }
    QByteArray head = client->property("head").toByteArray() + client->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    // Until the blank line arrives, the head is kept and buffering continues until it grows past
    // kMaxHead. Example: 8000 bytes without a terminator are kept; a further 300 bytes make 8300
    // and get a 431.
    if (end < 0 && head.size() <= kMaxHead) {
        client->setProperty("head", head);
        return;
    }
    // This is set before writing so that any later readyRead only drains the socket.
    client->setProperty("answered", true);
    if (end < 0) {
        client->write(plain("431 Request Header Fields Too Large"));
    } else {
        // The request line is split on single spaces, so "GET /x HTTP/1.0" gives three parts. A
        // missing version or a doubled space gives another count and a 400.
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        client->write(requestLine.size() == 3 ? answer(requestLine[0], requestLine[1]) : plain("400 Bad Request"));
    }
    client->disconnectFromHost();
}

QByteArray SimNewsServer::answer(const QByteArray &method, const QByteArray &target)
{
    if (method != "GET")
        return plain("405 Method Not Allowed");
    const QUrl url(QString::fromLatin1(target));
    // Only GET targets are recorded, in their raw encoded form, including those that end in a 404.
    m_requests.append(QString::fromLatin1(target));
    bool ok = false;
    // A missing or non-numeric lang leaves ok false, so the page is refused rather than falling
    // back to 0.
    const int lang = QUrlQuery(url).queryItemValue(QStringLiteral("lang")).toInt(&ok);
    const Headlines *headlines = ok ? headlinesFor(lang) : nullptr;
    // The path must match exactly, so a trailing slash or a change of case gives a 404.
    if (url.path() != kPath || !headlines)
        return plain("404 Not Found");
    return response("200 OK", page(*headlines), "text/html; charset=utf-8");
}
