// The local news host: the headlines page per language, and refusals of anything else.
#include "SimNewsServer.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>

namespace {

// Sends a raw request and returns the whole answer once the server has closed; the event
// loop runs meanwhile, since the server lives on this thread.
QByteArray fetch(quint16 port, const QByteArray &request)
{
    // Collects every readyRead chunk into the answer while waiting, then appends whatever is still
    // buffered when the socket closes.
    QTcpSocket client;
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QByteArray answer;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { answer += client.readAll(); });
    client.write(request);
    // The end of the answer is known only by the server closing the connection, so no headers are
    // parsed; after 3000 ms the partial answer is returned with a failed expectation.
    const bool closed = QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 3000);
    EXPECT_TRUE(closed) << "the server did not close within 3 s";
    return answer + client.readAll();
}

QByteArray get(quint16 port, const QByteArray &target)
{
    // A minimal HTTP/1.1 request with only a Host header; the server answers as HTTP/1.0.
    return fetch(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST(SimNewsServer, ServesTheHeadlinesPageOfEachLanguage)
{
    SimNewsServer server;
    // A port of 0 means listening failed, and errorString then holds the reason.
    const quint16 port = server.listen();
    ASSERT_NE(port, 0) << server.errorString().toStdString();
    const struct
    {
        int lang;
        const char *title;
    } cases[] = {{0, "新聞頭條"}, {1, "Headlines"}, {2, "新闻头条"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lang);
        const QByteArray target = "/DJNews/DJ_headlines.asp?lang=" + QByteArray::number(c.lang) + "&Page=1";
        const QByteArray answer = get(port, target);
        EXPECT_TRUE(answer.startsWith("HTTP/1.0 200 OK\r\n"));
        EXPECT_TRUE(answer.contains("Content-Type: text/html; charset=utf-8\r\n"));
        EXPECT_TRUE(answer.contains("<title>" + QByteArray(c.title) + "</title>"));
        EXPECT_EQ(SimNewsServer::title(c.lang), QString::fromUtf8(c.title));
        // requests() records each target as received, query string included, with the latest last.
        EXPECT_EQ(server.requests().last(), QString::fromLatin1(target));
    }
}

TEST(SimNewsServer, RefusesOtherPagesMethodsAndOversizedRequests)
{
    SimNewsServer server;
    const quint16 port = server.listen();
    ASSERT_NE(port, 0);
    // Language 7 is outside 0 to 2, and a missing query or another path also gives 404.
    EXPECT_TRUE(get(port, "/DJNews/DJ_headlines.asp?lang=7&Page=1").startsWith("HTTP/1.0 404"));
    EXPECT_TRUE(get(port, "/DJNews/DJ_headlines.asp").startsWith("HTTP/1.0 404"));
    EXPECT_TRUE(get(port, "/other?lang=1").startsWith("HTTP/1.0 404"));
    EXPECT_TRUE(fetch(port, "POST /DJNews/DJ_headlines.asp?lang=1 HTTP/1.1\r\n\r\n").startsWith("HTTP/1.0 405"));
    // A line with no method and target gives 400, unlike POST, which is refused with 405.
    EXPECT_TRUE(fetch(port, "nonsense\r\n\r\n").startsWith("HTTP/1.0 400"));
    // A 9000-byte request line with no line end gets 431, so the server caps the request size
    // before the request is complete.
    EXPECT_TRUE(fetch(port, "GET /" + QByteArray(9000, 'a')).startsWith("HTTP/1.0 431"));
}

} // namespace
