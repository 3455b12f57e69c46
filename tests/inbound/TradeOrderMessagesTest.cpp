/*
 * Checks how trade and order records and their status changes, fed through the fixture's receive,
 * land in the active record sets, the trade and order blotter grids and the message box. The
 * fixture registers USDJPY with three decimals, packs JSON records into bodies and reads grids
 * back as text. Getting a blotter from the registry loads it, and loading lists what the record
 * sets hold, newest first. Download records fill only the record sets, while new records and
 * status updates also change a loaded blotter and raise a notice, even with no blotter loaded.
 * Bodies of the wrong length break the link.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include "InboundFixture.h"
#include "SimMessageBuilder.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "inbound/TradeOrderMessages.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"

namespace {

const QString crLf = QStringLiteral("\r\n");

// A full trade as JSON where only number, contract and side vary, so rows built from it differ in
// those columns alone. Its ISO dates show in the grid as 06/Mar/2024 and 08:15:42.
QJsonObject trade(int number, const char *contract = "EURUSD", const char *side = "B")
{
    return {{"TradeNum", number}, {"ClientCode", "demo"}, {"ContractFx", contract}, {"BSCode", side}, {"Lots", 2.0},
        {"ExecutedLots", 2.0}, {"Rate", 1.0831}, {"EntryDate", "2024-03-06T08:15:42"}, {"TradeStatus", "Executed"},
        {"isLockTrade", "Y"}, {"TradeType", "Direct Dealing"}, {"RelatedOrderNum", 0},
        {"TradeDate", "2024-03-06T00:00:00"}, {"ValueDate", "2024-03-08T00:00:00"}, {"Remarks", "by phone"},
        {"AcceptedBy", "AUTO"}};
}

// A full order as JSON, always for USDJPY, so its rates show with three decimals, e.g. 149.5 as
// 149.500.
QJsonObject order(int number, const char *side = "B")
{
    return {{"OrderNum", number}, {"ClientCode", "demo"}, {"ContractFx", "USDJPY"}, {"BSCode", side}, {"Lots", 10.0},
        {"Rate", 149.5}, {"OrderDate", "2024-03-06T08:30:00"}, {"OrderStatus", "Placed"}, {"isLockTrade", "N"},
        {"ExpiryMode", "G"}, {"ExpiryDate", "2024-03-09T03:59:59"}, {"OrderType", "Limit"}, {"ReferenceRate", 149.52},
        {"AcceptedBy", "AUTO"}, {"PriceHitDate", "2024-03-06T08:31:00"}, {"Creator", "demo"}, {"ExecutionRate", 0.0},
        {"LastModifiedBy", "demo"}, {"LastModifiedDate", "2024-03-06T08:30:00"}, {"ClosingPosition", "70001"},
        {"OCOOrderNum", 0}};
}

class TradeOrderMessagesTest : public InboundFixture
{
protected:
    // Only USDJPY is registered, with three decimal places, so its rates show as 1.083 or 149.500.
    // EURUSD stays unregistered and its 1.0831 shows unchanged.
    TradeOrderMessagesTest()
    {
        CAction::Act_Init_AllRecordSet();
        auto contract = std::make_shared<CContractInfo>();
        contract->setDecimalPlace(3);
        g_ContractDict.Add(QStringLiteral("USDJPY"), contract);
    }

    // A record holding TradeNum is packed as a trade, any other as an order.
    QByteArray packed(const QJsonObject &record) const
    {
        return record.contains(QLatin1String("TradeNum")) ? builder.packedTrade(record) : builder.packedOrder(record);
    }

    // get loads the blotter if it is not loaded yet, and loading lists what the record set holds
    // at that moment. Tests call these on their own just to load a blotter before later messages.
    FlexGrid &tradeGrid() { return *forms.registry().get<frmViewTraders>().gridViewTraders; }
    FlexGrid &orderGrid() { return *forms.registry().get<frmViewOrders>().gridViewOrders; }

    // Skips row 0, the heading, and the last row, which stays blank. With two trades Rows() is 4
    // and rows 1 and 2 are read.
    static QStringList column(const FlexGrid &grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid.Rows() - 1; ++row)
            texts << grid.TextMatrix(row, col);
        return texts;
    }

    static QStringList row(const FlexGrid &grid, int r)
    {
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts << grid.TextMatrix(r, col);
        return texts;
    }

    // Empty unless the message box is found and visible, so a caption left in a hidden box reads
    // as nothing shown.
    QString notice()
    {
        const frmMsgbox *window = forms.registry().find<frmMsgbox>();
        return window && window->Visible() ? window->txtMsg->Caption() : QString();
    }

    SimMessageBuilder builder {SimCodePage()};
};

TEST_F(TradeOrderMessagesTest, TheDownloadFillsTheRecordSetsOnlyAndTheBlottersListThemNewestFirst)
{
    // Download records only; the blotters are loaded afterwards, when tradeGrid() and orderGrid()
    // are first called.
    receive(MessageId::ActiveTradeRecord, packed(trade(50001)));
    receive(MessageId::ActiveTradeRecord, packed(trade(50002, "USDJPY", "S")));
    receive(MessageId::ActiveOrderRecord, packed(order(40001)));
    receive(MessageId::ActiveOrderRecord, packed(order(40002, "S")));

    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), 2);
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 2);
    EXPECT_FALSE(forms.registry().isLoaded<frmViewTraders>());
    EXPECT_FALSE(forms.registry().isLoaded<frmViewOrders>());
    EXPECT_FALSE(forms.registry().isLoaded<frmMsgbox>()) << "a download record raises no notice";

    // Newest first: 50002 arrived last and sits in row 1.
    EXPECT_EQ(column(tradeGrid(), 0), (QStringList {"50002", "50001"}));
    EXPECT_EQ(row(tradeGrid(), 1),
        (QStringList {"50002", "USDJPY", "", "1.083", "2.0", "2.0", "06/Mar/2024 08:15:42", "S155", "S166",
            "06/Mar/2024", "08/Mar/2024", "0"}))
        << "a sell shows its rate in column 3, in its contract's pattern";
    EXPECT_EQ(row(tradeGrid(), 2).mid(1, 3), (QStringList {"EURUSD", "1.0831", ""}))
        << "a buy in column 2; an unknown contract with four decimals";

    EXPECT_EQ(column(orderGrid(), 0), (QStringList {"40002", "40001"}));
    EXPECT_EQ(row(orderGrid(), 2),
        (QStringList {"40001", "USDJPY", "149.500", "", "10.0", "S159", "06/Mar/2024 08:30:00", "S153", "0", "S168",
            "S162", "09/Mar/2024 03:59:59", "70001", "149.52", "AUTO", "06/Mar/2024 08:31:00", "demo", "0",
            "06/Mar/2024 08:30:00", "demo"}));
    // The row still holds the reference rate 149.52, but its column is hidden by a zero width.
    EXPECT_EQ(orderGrid().ColWidth(frmViewOrders::ReferenceRateColumn), 0);
    EXPECT_EQ(tradeGrid().Rows(), 4) << "heading, two trades and the blank row";
}

TEST_F(TradeOrderMessagesTest, ANewTradeGoesOnTopWithItsNoticeAndBringsThePositionsForward)
{
    receive(MessageId::ActiveTradeRecord, packed(trade(50001)));
    // Loads the trade blotter and the open positions window, which starts hidden, before the new
    // trade arrives.
    tradeGrid();
    forms.registry().get<frmViewAllOpenPos>();
    EXPECT_FALSE(forms.registry().get<frmViewAllOpenPos>().Visible());

    // Unlike a download record, a NewTrade goes on top of the loaded blotter, shows the open
    // positions window and raises a notice quoting status and remarks.
    receive(MessageId::NewTrade, packed(trade(50007)));

    EXPECT_TRUE(forms.registry().get<frmViewAllOpenPos>().Visible());
    EXPECT_EQ(column(tradeGrid(), 0), (QStringList {"50007", "50001"}));
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), 2);
    EXPECT_EQ(notice(),
        QStringLiteral("M127") + crLf + QStringLiteral("M131 50007 M132") + crLf
            + QStringLiteral("M133 Executed  by phone"));
}

TEST_F(TradeOrderMessagesTest, AMessageBeforeTheBlottersLoadFillsTheRecordSetOnlyAndTheLoadListsItOnce)
{
    // All three arrive before any blotter is loaded, so only the record sets change, and the
    // status update rewrites the held trade.
    receive(MessageId::NewTrade, packed(trade(50007)));
    receive(MessageId::NewOrder, packed(order(40007)));
    receive(
        MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 50007}, {"TradeStatus", "Cancelled"}}));

    for (const bool loaded : {forms.registry().isLoaded<frmViewTraders>(), forms.registry().isLoaded<frmViewOrders>(),
             forms.registry().isLoaded<frmViewAllOpenPos>()})
        EXPECT_FALSE(loaded);
    // Loading now lists 50007 once, with the updated status and executed lots 0.0, since the
    // update carried no executed lots to replace the 2.0.
    EXPECT_EQ(column(tradeGrid(), 0), (QStringList {"50007"}));
    EXPECT_EQ(tradeGrid().TextMatrix(1, frmViewTraders::StatusColumn), QStringLiteral("S150"));
    EXPECT_EQ(tradeGrid().TextMatrix(1, frmViewTraders::ExecutedLotsColumn), QStringLiteral("0.0"));
    EXPECT_EQ(column(orderGrid(), 0), (QStringList {"40007"}));
    // Finding the trade to update leaves no filter behind, so later counts and moves see every
    // record.
    EXPECT_FALSE(g_ActiveTradesRS->HasFilter());
}

TEST_F(TradeOrderMessagesTest, EachChangeIsAnnouncedAlsoWhileItsBlotterIsNotLoaded)
{
    receive(MessageId::ActiveTradeRecord, packed(trade(50001)));
    receive(MessageId::ActiveOrderRecord, packed(order(40001)));
    // Each case: the message, its body and the notice expected. The update for trade 9, which is
    // not held, expects no notice.
    const struct
    {
        MessageId id;
        QByteArray body;
        QString notice;
    } cases[] = {
        {MessageId::NewTrade, packed(trade(50007)),
            "M127" + crLf + "M131 50007 M132" + crLf + "M133 Executed  by phone"},
        {MessageId::NewOrder, packed(order(40007)), "M127" + crLf + "M136 40007 M132" + crLf + "M133 Placed"},
        {MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 50001}, {"TradeStatus", "Cancelled"}}),
            "M127" + crLf + "M134 50001" + crLf + "M133 Cancelled"},
        {MessageId::OrderStatusUpdate, builder.orderStatusUpdate({{"OrderNum", 40001}, {"OrderStatus", "Accepted"}}),
            "M127" + crLf + "M135 40001" + crLf + "M133 Accepted"},
        {MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 9}, {"TradeStatus", "Cancelled"}}),
            QString()}, // a trade not held
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        // Hiding the box first gives each case its own notice; a case that shows nothing would
        // otherwise read the previous caption.
        if (frmMsgbox *window = forms.registry().find<frmMsgbox>())
            window->Hide();
        receive(c.id, c.body);
        EXPECT_EQ(notice(), c.notice);
        // Announcing a change never loads a blotter.
        EXPECT_FALSE(forms.registry().isLoaded<frmViewTraders>());
        EXPECT_FALSE(forms.registry().isLoaded<frmViewOrders>());
    }
}

TEST_F(TradeOrderMessagesTest, ADuplicateNewOrderIsListedTwice)
{
    // The order blotter is loaded first, so both NewOrder units are added to it as they arrive.
    orderGrid();
    receive(MessageId::NewOrder, packed(order(40007)));
    receive(MessageId::NewOrder, packed(order(40007)));

    // The same order number sent twice is kept twice, in the record set and in the grid.
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 2);
    EXPECT_EQ(column(orderGrid(), 0), (QStringList {"40007", "40007"}));
    EXPECT_EQ(notice(),
        QStringLiteral("M127") + crLf + QStringLiteral("M136 40007 M132") + crLf + QStringLiteral("M133 Placed"));
}

TEST_F(TradeOrderMessagesTest, ATradeStatusUpdateRewritesItsRowOnly)
{
    for (const int number : {50001, 50002, 50003})
        receive(MessageId::ActiveTradeRecord, packed(trade(number)));
    // The trades differ only in number, so the top row with its number swapped is what the updated
    // row must become.
    const QStringList untouchedTop = row(tradeGrid(), 1);
    const QStringList untouchedBottom = row(tradeGrid(), 3);

    QByteArray status = builder.tradeStatusUpdate(
        {{"TradeNum", 50002}, {"TradeStatus", "Rejected"}, {"ExecutedLots", 0.5}, {"Remarks", "late"}});
    receive(MessageId::TradeStatusUpdate, status);

    QStringList expected = untouchedTop;
    expected[0] = QStringLiteral("50002");
    expected[frmViewTraders::ExecutedLotsColumn] = QStringLiteral("0.5");
    expected[frmViewTraders::StatusColumn] = QStringLiteral("S158");
    // Row 2 becomes the top row with only number, executed lots and status changed; rows 1 and 3
    // stay as they were.
    EXPECT_EQ(row(tradeGrid(), 2), expected);
    EXPECT_EQ(row(tradeGrid(), 1), untouchedTop);
    EXPECT_EQ(row(tradeGrid(), 3), untouchedBottom);
    EXPECT_EQ(notice(),
        QStringLiteral("M127") + crLf + QStringLiteral("M134 50002") + crLf + QStringLiteral("M133 Rejected"));
    EXPECT_FALSE(g_ActiveTradesRS->HasFilter());
    // The record set keeps arrival order, 50001 to 50003, so its second record is 50002, while the
    // newest-first grid also shows it in row 2.
    g_ActiveTradesRS->MoveFirst();
    g_ActiveTradesRS->MoveNext();
    // "Rejected" arrives padded by 12 NULs, and the padding is kept when stored.
    EXPECT_EQ(g_ActiveTradesRS->Value(QStringLiteral("TradeStatus")).toString(), QStringLiteral("Rejected") + nuls(12))
        << "stored as received";
    // The update's ExecutedLots is stored in the record set's ExecuteLots field.
    EXPECT_EQ(g_ActiveTradesRS->Value(QStringLiteral("ExecuteLots")).toDouble(), 0.5);
}

TEST_F(TradeOrderMessagesTest, AStatusUpdateForATradeNotHeldOrNotListedShowsNothing)
{
    receive(MessageId::ActiveTradeRecord, packed(trade(50001)));
    const QStringList before = row(tradeGrid(), 1);

    // Trade 9 is not held: the row, the notice and the filter all stay as they were.
    receive(MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 9}, {"TradeStatus", "Rejected"}}));
    EXPECT_EQ(row(tradeGrid(), 1), before);
    EXPECT_EQ(notice(), QString());
    EXPECT_FALSE(g_ActiveTradesRS->HasFilter());

    // Held in the record set but not in the grid: the record set changes, quietly.
    receive(MessageId::ActiveTradeRecord, packed(trade(50002)));
    // 50002 arrived after the trade blotter was loaded and, as a download record, joined only the
    // record set, so its update raises no notice.
    receive(MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 50002}, {"TradeStatus", "Pending"}}));
    g_ActiveTradesRS->MoveLast();
    // cleanKey strips the padding before comparing; MoveLast reaches 50002, the last arrival.
    EXPECT_EQ(cleanKey(g_ActiveTradesRS->Value(QStringLiteral("TradeStatus")).toString()), QStringLiteral("Pending"));
    EXPECT_EQ(notice(), QString());
}

TEST_F(TradeOrderMessagesTest, AnOrderStatusUpdateRewritesItsStatusLotsAndLastChangeOnly)
{
    receive(MessageId::ActiveOrderRecord, packed(order(40001)));
    receive(MessageId::ActiveOrderRecord, packed(order(40002)));
    // Row 2 holds 40001, the older order, since the grid lists newest first.
    const QStringList before = row(orderGrid(), 2);
    // The change also carries amounts, reference rate, accepted-by, price-hit date and execution
    // rate, but only four of its fields reach the grid.
    QJsonObject change {{"OrderNum", 40001}, {"OrderStatus", "Accepted"}, {"Lots", 4.0}, {"CCY1Amt", 400000.0},
        {"CCY2Amt", -59796000.0}, {"ReferenceRate", 149.52}, {"LastModifiedBy", "dealer1"},
        {"LastModifiedDate", "2024-03-06T10:00:05"}, {"AcceptedBy", "DESK"}, {"PriceHitDate", "2024-03-06T10:00:00"},
        {"ExecutionRate", 149.49}};

    receive(MessageId::OrderStatusUpdate, builder.orderStatusUpdate(change));

    QStringList expected = before;
    expected[frmViewOrders::LotsColumn] = QStringLiteral("4.0");
    expected[frmViewOrders::StatusColumn] = QStringLiteral("S149");
    expected[frmViewOrders::LastModifiedDateColumn] = QStringLiteral("06/Mar/2024 10:00:05");
    expected[frmViewOrders::LastModifiedByColumn] = QStringLiteral("dealer1");
    EXPECT_EQ(row(orderGrid(), 2), expected) << "accepted-by, price-hit date and execution rate stay";
    // Row 1, order 40002, keeps its download status.
    EXPECT_EQ(row(orderGrid(), 1)[frmViewOrders::StatusColumn], QStringLiteral("S153"));
    EXPECT_EQ(notice(),
        QStringLiteral("M127") + crLf + QStringLiteral("M135 40001") + crLf + QStringLiteral("M133 Accepted"));
    EXPECT_FALSE(g_ActiveOrdersRS->HasFilter());
    g_ActiveOrdersRS->MoveFirst();
    // The amounts reach the record set though not the grid, while AcceptedBy keeps its download
    // value AUTO.
    EXPECT_EQ(g_ActiveOrdersRS->Value(QStringLiteral("CCY1Amt")).toDouble(), 400000.0);
    EXPECT_EQ(g_ActiveOrdersRS->Value(QStringLiteral("CCY2Amt")).toDouble(), -59796000.0);
    EXPECT_EQ(g_ActiveOrdersRS->Value(QStringLiteral("AcceptedBy")).toString().left(4), QStringLiteral("AUTO"));
}

// A body of any other length than its layout puts the stream out of step: the reader breaks
// the link and no handler sees it.
TEST_F(TradeOrderMessagesTest, BodiesOfAnotherLengthBreakTheLinkAndChangeNothing)
{
    // One order is held and listed before the bad bodies, so any change they made would show.
    receive(MessageId::ActiveOrderRecord, packed(order(40001)));
    orderGrid();
    const QByteArray status = builder.orderStatusUpdate({{"OrderNum", 40001}, {"OrderStatus", "Cancelled"}});

    // Each cut or padded body has a length its layout does not allow. Four bodies give four
    // breaks, and the held order, its status cell and the notice stay as they were.
    receive(MessageId::OrderStatusUpdate, status.left(229));
    receive(MessageId::OrderStatusUpdate, status + QByteArray(10, 'x'));
    receive(MessageId::NewOrder, packed(order(40002)).left(300));
    receive(MessageId::TradeStatusUpdate, builder.tradeStatusUpdate({{"TradeNum", 1}}).left(151));

    EXPECT_EQ(takeLinkBreaks(), 4);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 1);
    EXPECT_EQ(orderGrid().TextMatrix(1, frmViewOrders::StatusColumn), QStringLiteral("S153"));
    EXPECT_EQ(notice(), QString());
}

// A notice quotes the server's text cleaned: each NUL a blank, then trimmed.
TEST_F(TradeOrderMessagesTest, NoticesQuoteServerTextWithItsNulsAsBlanks)
{
    // Loaded first so the new trade is handled as a listed one.
    tradeGrid();
    QJsonObject newTrade = trade(50009);
    // The status starts with a blank, yet the notice below reads "Executed".
    newTrade.insert(QStringLiteral("TradeStatus"), QStringLiteral(" Executed"));
    QByteArray body = packed(newTrade);
    body.replace(139 + 2, 1, QByteArray(1, '\0')); // remarks "by phone" -> "by\0phone"
    receive(MessageId::NewTrade, body);
    // The NUL inside the remarks comes back as a blank, so the notice matches the one for the
    // unaltered text.
    EXPECT_TRUE(notice().endsWith(QStringLiteral("M133 Executed  by phone"))) << notice().toStdString();

    QByteArray status = builder.tradeStatusUpdate({{"TradeNum", 50009}, {"TradeStatus", "Pending"}});
    status.replace(9, 5, QByteArray("\0junk", 5)); // "Pending" -> "Pendi\0junk..."
    receive(MessageId::TradeStatusUpdate, status);
    // Text after a NUL is not cut off: "junk" still shows, after the blank the NUL became.
    EXPECT_TRUE(notice().endsWith(QStringLiteral("M133 Pendi junk"))) << notice().toStdString();

    receive(MessageId::ActiveOrderRecord, packed(order(40001)));
    orderGrid();
    QByteArray orderStatus = builder.orderStatusUpdate({{"OrderNum", 40001}, {"OrderStatus", "Accepted"}});
    orderStatus[7] = '\0'; // "Accepted" -> "Acc\0pted"
    receive(MessageId::OrderStatusUpdate, orderStatus);
    // Order status text is cleaned the same way.
    EXPECT_TRUE(notice().endsWith(QStringLiteral("M133 Acc pted"))) << notice().toStdString();
}

// The status changes read their texts through the code page as the packed records do, so a
// dealer's Chinese name shows at an order's first change as it showed when it was placed.
TEST_F(TradeOrderMessagesTest, StatusChangesReadTheirTextsThroughTheCodePage)
{
    // While gbk lives, the client decodes server text with the code page this scope sets, and the
    // server builder encodes with GBK. Chinese names come back intact only if each field is read
    // through the code page.
    const CodePageScope gbk(QStringLiteral("S"));
    const SimMessageBuilder server {SimCodePage("GBK")};
    const QString name = QStringLiteral("王小明");
    const QString remark = QStringLiteral("电话下单");
    receive(MessageId::ActiveOrderRecord, server.packedOrder(order(40001)));
    receive(MessageId::ActiveTradeRecord, server.packedTrade(trade(50001)));
    // Both blotters are loaded before the status changes arrive.
    orderGrid();
    tradeGrid();

    receive(MessageId::OrderStatusUpdate,
        server.orderStatusUpdate({{"OrderNum", 40001}, {"OrderStatus", "Accepted"}, {"LastModifiedBy", name},
            {"AcceptedBy", name}, {"Remarks", remark}}));
    // The grid and the record set both hold the decoded name.
    EXPECT_EQ(orderGrid().TextMatrix(1, frmViewOrders::LastModifiedByColumn), name);
    g_ActiveOrdersRS->MoveFirst();
    EXPECT_EQ(cleanKey(g_ActiveOrdersRS->Value(QStringLiteral("LastModifiedBy")).toString()), name);

    // Decoding directly checks fields no grid column shows, such as AcceptedBy, ClosingPosition
    // and Remarks.
    const CSTOrderRecord change = TradeOrderMessages::decodeOrderStatusUpdate(
        FieldReader(server.orderStatusUpdate({{"OrderNum", 1}, {"OrderStatus", "Accepted"}, {"AcceptedBy", name},
            {"LastModifiedBy", name}, {"Remarks", remark}, {"ClosingPosition", name}})));
    for (const QString &text : {change.AcceptedBy(), change.LastModifiedBy(), change.ClosingPosition()})
        EXPECT_EQ(cleanKey(text), name);
    EXPECT_EQ(cleanKey(change.Remarks()), remark);

    const QByteArray tradeChange = server.tradeStatusUpdate(
        {{"TradeNum", 50001}, {"TradeStatus", QStringLiteral("已成交")}, {"AcceptedBy", name}, {"Remarks", remark}});
    // The trade status update is decoded the same way, checking AcceptedBy and Remarks.
    const CSTTradeRecord decoded = TradeOrderMessages::decodeTradeStatusUpdate(FieldReader(tradeChange));
    EXPECT_EQ(cleanKey(decoded.AcceptedBy()), name);
    EXPECT_EQ(cleanKey(decoded.Remarks()), remark);
    receive(MessageId::TradeStatusUpdate, tradeChange);
    // The Chinese status itself is quoted in the notice.
    EXPECT_TRUE(notice().endsWith(QStringLiteral("M133 已成交"))) << notice().toStdString();
    // The encoded texts keep the bodies at their layout's length: no link breaks and no boxes.
    EXPECT_EQ(takeLinkBreaks(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
