#pragma once

#include "DealingFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "SimMessageBuilder.h"
#include "SimMessageId.h"
#include "SimRequest.h"
#include "SimRequestDecoder.h"
#include "connection/MainSocket.h"
#include "core/COpenPosition.h"
#include "dealing/frmAddTrade.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSetType.h"
#include "platform/Timer.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/ServerFeed.h"

// A logged-on client with two contracts on the board: EURUSD of type 1 (quoted in its traded
// currency) and USDJPY of type 2. What the ticket sends is read back by the test server's
// own decoder; the server's answers go through the dispatcher.
class DealTicketFixture : public DealingFixture
{
protected:
    void SetUp() override
    {
        DealingFixture::SetUp();
        m_socket.simulateConnected();
        MainSocket::set(&m_socket);
        g_ClientCode = QStringLiteral("C001");
        g_PriceUpdateMode = QStringLiteral("A");
        g_QuoteMode = QStringLiteral("Nothing");
        addDealContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("EUR"), QStringLiteral("USD"));
        addDealContract(QStringLiteral("USDJPY"), QStringLiteral("2"), QStringLiteral("USD"), QStringLiteral("JPY"));
        addRate(price(QStringLiteral("EURUSD"), 1.0851, 1.0853));
        CFxRecord yen = price(QStringLiteral("USDJPY"), 149.85, 149.88);
        yen.setPriceDecimalPlace(2);
        addRate(yen);
    }

    void TearDown() override
    {
        MainSocket::set(nullptr);
        DealingFixture::TearDown();
    }

    static void addDealContract(
        const QString &code, const QString &tradingCcy, const QString &ccy1, const QString &ccy2)
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(code);
        contract->setRateDisplayNotationCode(QStringLiteral("1"));
        contract->setTradingCCY(tradingCcy);
        contract->setCCY1(ccy1);
        contract->setCCY2(ccy2);
        contract->setBoContractCode(code.left(2) + QStringLiteral("BO"));
        g_ContractDict.Add(code, contract);
    }

    static void addPosition(const QString &refNum, const QString &contract, const QString &side, double lots)
    {
        COpenPosition position;
        position.setReferenceID(refNum);
        position.setClientCode(QStringLiteral("C001"));
        position.setContractFx(contract);
        position.setBuySellCode(side);
        position.setLots(lots);
        position.setRate(1.08);
        CAction::Act_Add_ViewAllOpenPosToRS(position);
    }

    static frmAddTrade &ticket() { return *Forms().find<frmAddTrade>(); }
    static bool ticketOpen() { return Forms().find<frmAddTrade>() != nullptr; }

    // A new-trade ticket on the contract with the lots typed, as a rate-monitor tile opens it.
    static frmAddTrade &openTicket(const QString &contract, double lots)
    {
        CAction::Act_Click_PriceFeed(QStringLiteral("N"), contract, lots, QString(), QString(), false);
        return ticket();
    }

    // The requests written since the last call, as the test server decodes them; a request
    // whose bytes break its layout fails the test.
    QList<SimRequest> takeRequests()
    {
        QList<SimRequest> requests;
        const SimRequestDecoder decoder {SimCodePage()};
        for (const QByteArray &unit : m_socket.sends()) {
            const int id = static_cast<quint8>(unit[0]) | static_cast<quint8>(unit[1]) << 8;
            const SimRequest request = decoder.decode(id, unit.mid(4));
            EXPECT_TRUE(request.problems.isEmpty())
                << request.name.toStdString() << ": " << request.problems.join(QStringLiteral("; ")).toStdString();
            requests.append(request);
        }
        m_socket.clearSent();
        return requests;
    }

    QStringList takeRequestNames()
    {
        QStringList names;
        for (const SimRequest &request : takeRequests())
            names.append(request.name);
        return names;
    }

    // The server's answers, through the reader and the dispatcher.
    void serverSends(int id, const QByteArray &body = QByteArray()) { throughReader(id, body); }
    void autoQuote(const QString &contract)
    {
        serverSends(SimMessageId::AutoQuoteReply, m_builder.autoQuoteReply(contract, 1, "C001"));
    }
    void dealerReply(const QString &contract, char action, double bid = 1.0849, double ask = 1.0855)
    {
        serverSends(
            SimMessageId::QMQuoteReply, m_builder.qmQuoteReply(QStringLiteral("C001"), contract, action, bid, ask));
    }
    void noQuoteManager() { serverSends(SimMessageId::NoQuoteManager); }

    FixedClock m_clock {QDateTime(QDate(2024, 3, 6), QTime(10, 15, 30))};
    FakeWinsock m_socket;
    SimMessageBuilder m_builder {SimCodePage()};
};
