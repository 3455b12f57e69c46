/*
 * Checks how order, trade and cancel answers are handled. Each test feeds bodies through the
 * fixture's receive or the socket, then reads back the visible message box caption, the new-order
 * menu state, the link breaks and the dispatcher boxes. An answer comes either as the whole packed
 * body from the builder or, when accepted, as its status byte alone. Any other size breaks the
 * link. Tests end by taking the link breaks and counting the boxes, so a case that broke the link
 * without showing it would still fail.
 */
#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "SimMessageBuilder.h"
#include "app/CAction.h"
#include "connection/frmMsgbox.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"

namespace {

const QString crLf = QStringLiteral("\r\n");

class RequestResultMessagesTest : public InboundFixture
{
protected:
    // Empty unless the message box is found and visible, so a caption left in a hidden box reads
    // as nothing shown.
    QString notice()
    {
        const frmMsgbox *window = forms.registry().find<frmMsgbox>();
        return window && window->Visible() ? window->txtMsg->Caption() : QString();
    }

    bool newOrderEnabled() const { return mainWindow->menus->Enabled(QStringLiteral("mnuAddNewOrder")); }

    SimMessageBuilder builder {SimCodePage()};
};

TEST_F(RequestResultMessagesTest, DealAndOrderResultsAreWordedAndAnAcceptedOrderEnablesNewOrder)
{
    // One answer: the message it arrives as, its raw body, the caption expected, and whether the
    // new-order menu should end up enabled.
    struct Case
    {
        MessageId id;
        QByteArray body;
        QString text;
        bool enablesNewOrder;
    };
    // Each result kind is tried both as the lone byte "S" and as the whole body from
    // requestResult. A lowercase 's' over a whole body gets the refusal wording with an empty
    // reason, so only uppercase 'S' counts as accepted. The reason is trimmed: "  Contract
    // suspended " shows as "Contract suspended".
    const Case cases[] = {
        {MessageId::AddNewOrderResult, "S", QStringLiteral("M127") + crLf + QStringLiteral("M145"), true},
        {MessageId::AddNewOrderResult, PackedBody(51).bytes(0, "Fno margin").data(),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 no margin"), false},
        {MessageId::AddNewOrderResult, PackedBody(51, ' ').bytes(0, "F").data(),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 "), false},
        {MessageId::AddNewOrderResult, "s" + QByteArray(50, '\0'),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 "), false},
        {MessageId::AddNewOrderResult, builder.requestResult('S', QString()),
            QStringLiteral("M127") + crLf + QStringLiteral("M145"), true},
        {MessageId::AddNewTradeResult, "S", QStringLiteral("M127") + crLf + QStringLiteral("M143"), false},
        {MessageId::AddNewTradeResult, builder.requestResult('S', QString()),
            QStringLiteral("M127") + crLf + QStringLiteral("M143"), false},
        {MessageId::AddNewTradeResult, builder.requestResult('F', QStringLiteral("  Contract suspended ")),
            QStringLiteral("M127") + crLf + QStringLiteral("M144 Contract suspended"), false},
    };
    for (const Case &c : cases) {
        // Disabled before each case, so an enabled menu afterwards can only come from this answer;
        // only accepted order results enable it, never trade results.
        mainWindow->menus->setEnabled(QStringLiteral("mnuAddNewOrder"), false);
        receive(c.id, c.body);
        // The body's hex is printed on failure to tell the cases apart.
        EXPECT_EQ(notice(), c.text) << c.body.toHex().toStdString();
        EXPECT_EQ(newOrderEnabled(), c.enablesNewOrder) << c.body.toHex().toStdString();
    }
    EXPECT_EQ(takeLinkBreaks(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// The server answers in one arrival: the acceptance, in either form, then the new trade or
// order. The reader stays in step on the one link, and both reach their windows.
TEST_F(RequestResultMessagesTest, BothFormsOfAnAcceptanceAndTheRecordBehindThemGoThroughTheReader)
{
    // Needed before NewOrder and NewTrade units arrive, since they are counted in g_ActiveOrdersRS
    // and g_ActiveTradesRS.
    CAction::Act_Init_AllRecordSet();
    int number = 0;
    // One pass with the one-byte acceptance and one with the whole body. number counts passes, so
    // after pass n each record set holds n records and no record number repeats.
    for (const QByteArray &accepted : {QByteArray("S"), builder.requestResult('S', QString())}) {
        SCOPED_TRACE(accepted.size());
        mainWindow->menus->setEnabled(QStringLiteral("mnuAddNewOrder"), false);
        ++number;
        // Both units come in one feed. If the reader took the wrong length for the acceptance, the
        // NewOrder unit behind it would be misread.
        socket.feed(unitBytes(int(MessageId::AddNewOrderResult), accepted)
            + unitBytes(int(MessageId::NewOrder),
                builder.packedOrder({{"OrderNum", 40000 + number}, {"ContractFx", "EURUSD"}, {"BSCode", "B"},
                    {"Lots", 1.0}, {"OrderStatus", "Placed"}})));
        EXPECT_TRUE(newOrderEnabled());
        EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), number);
        // The NewOrder notice replaces the acceptance notice and names order 40000 + number, e.g.
        // 40001 on the first pass.
        EXPECT_TRUE(notice().contains(QStringLiteral("M136 %1 M132").arg(40000 + number))) << notice().toStdString();

        socket.feed(unitBytes(int(MessageId::AddNewTradeResult), accepted)
            + unitBytes(int(MessageId::NewTrade),
                builder.packedTrade({{"TradeNum", 50000 + number}, {"ContractFx", "EURUSD"}, {"BSCode", "B"},
                    {"Lots", 1.0}, {"TradeStatus", "Executed"}})));
        EXPECT_EQ(g_ActiveTradesRS->RecordCount(), number);
        EXPECT_TRUE(notice().contains(QStringLiteral("M131 %1 M132").arg(50000 + number))) << notice().toStdString();
    }
    EXPECT_EQ(takeLinkBreaks(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// An answer comes whole or, accepted, as its status byte alone. Any other size breaks the
// link; a lone status byte that is not an acceptance lacks its reason, which the dispatcher
// reports, on the same link.
TEST_F(RequestResultMessagesTest, AnAnswerOfAnotherSizeBreaksTheLinkAndALoneRefusalIsReported)
{
    receive(MessageId::AddNewTradeResult, builder.requestResult('S', QString()));
    const QString accepted = notice();
    const QByteArray refusal = builder.requestResult('F', QStringLiteral("no margin"));
    // Four sizes that are neither the lone byte nor the whole 51-byte body PackedBody(51) builds:
    // empty, two bytes, one short and one long. Each is sent as both result kinds, so 4 × 2 = 8
    // link breaks.
    for (const QByteArray &body : {QByteArray(), QByteArray("SS"), refusal.left(50), refusal + 'x'}) {
        receive(MessageId::AddNewTradeResult, body);
        receive(MessageId::AddNewOrderResult, body);
    }
    EXPECT_EQ(takeLinkBreaks(), 8);
    EXPECT_EQ(boxes.count(), 0);

    mainWindow->menus->setEnabled(QStringLiteral("mnuAddNewOrder"), false);
    // A lone 'F' and a lone lowercase 's' have the right size but are not acceptances. Each raises
    // one dispatcher box, breaks nothing and leaves the notice and the menu alone.
    receive(MessageId::AddNewTradeResult, "F");
    receive(MessageId::AddNewOrderResult, "s");
    EXPECT_EQ(takeLinkBreaks(), 0);
    EXPECT_EQ(boxes.texts(),
        (QStringList {
            dispatcherBox(int(MessageId::AddNewTradeResult)), dispatcherBox(int(MessageId::AddNewOrderResult))}));
    EXPECT_EQ(notice(), accepted) << "the earlier answer stays";
    EXPECT_FALSE(newOrderEnabled());
}

TEST_F(RequestResultMessagesTest, ACancelResultNamesTheOrderOrTradeAndTheOutcome)
{
    // One cancel answer's fields as the builder packs them, with the caption expected.
    struct Case
    {
        qint32 refCode;
        char ticketType;
        char status;
        QString remark;
        QString text;
    };
    // Only uppercase 'O' as ticket type takes the first wording, and only uppercase 'S' the
    // success wording; '\0', 'o' and 's' get the other wording. The reference code prints signed,
    // e.g. -5, and an empty remark leaves a trailing blank.
    const Case cases[] = {
        {4711, 'O', 'S', QStringLiteral("Cancelled"),
            QStringLiteral("M127") + crLf + QStringLiteral("M128 M123 # 4711 M129 M125.") + crLf
                + QStringLiteral("M130 Cancelled")},
        {-5, 'O', 'F', QStringLiteral("No working order"),
            QStringLiteral("M127") + crLf + QStringLiteral("M128 M123 # -5 M129 M126.") + crLf
                + QStringLiteral("M130 No working order")},
        {12, '\0', 'S', QString(),
            QStringLiteral("M127") + crLf + QStringLiteral("M128 M124 # 12 M129 M125.") + crLf
                + QStringLiteral("M130 ")},
        {13, 'o', 's', QStringLiteral("x"),
            QStringLiteral("M127") + crLf + QStringLiteral("M128 M124 # 13 M129 M126.") + crLf
                + QStringLiteral("M130 x")},
    };
    for (const Case &c : cases) {
        receive(MessageId::CancelOrderTradeResult, builder.cancelResult(c.refCode, c.ticketType, c.status, c.remark));
        EXPECT_EQ(notice(), c.text) << c.refCode;
    }

    // A byte short: the stream is out of step, so the link breaks and nothing is shown.
    const QString shown = notice();
    receive(MessageId::CancelOrderTradeResult, builder.cancelResult(1, 'O', 'S', QString()).left(105));
    EXPECT_EQ(takeLinkBreaks(), 1);
    // The caption saved before the short body is still shown, so the broken unit reached no
    // handler.
    EXPECT_EQ(notice(), shown);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
