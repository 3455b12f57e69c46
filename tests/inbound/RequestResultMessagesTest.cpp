#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "SimMessageBuilder.h"
#include "connection/frmMsgbox.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"

namespace {

const QString crLf = QStringLiteral("\r\n");

class RequestResultMessagesTest : public InboundFixture
{
protected:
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
    struct Case
    {
        MessageId id;
        QByteArray body;
        QString text;
        bool enablesNewOrder;
    };
    const Case cases[] = {
        {MessageId::AddNewOrderResult, "S", QStringLiteral("M127") + crLf + QStringLiteral("M145"), true},
        {MessageId::AddNewOrderResult, PackedBody(51).bytes(0, "Fno margin").data(),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 no margin"), false},
        {MessageId::AddNewOrderResult, PackedBody(51, ' ').bytes(0, "F").data(),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 "), false},
        {MessageId::AddNewOrderResult, "s" + QByteArray(50, '\0'),
            QStringLiteral("M127") + crLf + QStringLiteral("M146 "), false},
        {MessageId::AddNewTradeResult, "S", QStringLiteral("M127") + crLf + QStringLiteral("M143"), false},
        {MessageId::AddNewTradeResult, builder.requestResult('F', QStringLiteral("  Contract suspended ")),
            QStringLiteral("M127") + crLf + QStringLiteral("M144 Contract suspended"), false},
    };
    for (const Case &c : cases) {
        mainWindow->menus->setEnabled(QStringLiteral("mnuAddNewOrder"), false);
        receive(c.id, c.body);
        EXPECT_EQ(notice(), c.text) << c.body.toHex().toStdString();
        EXPECT_EQ(newOrderEnabled(), c.enablesNewOrder) << c.body.toHex().toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RequestResultMessagesTest, ARefusalTooShortForItsReasonIsDroppedWithTheDispatchersBox)
{
    receive(MessageId::AddNewTradeResult, builder.requestResult('S', QString()));
    receive(MessageId::AddNewTradeResult, QByteArray("F too short"));
    EXPECT_EQ(boxes.last(), dispatcherBox(int(MessageId::AddNewTradeResult)));
    EXPECT_EQ(notice(), QStringLiteral("M127") + crLf + QStringLiteral("M143")) << "the earlier answer stays";
}

TEST_F(RequestResultMessagesTest, ACancelResultNamesTheOrderOrTradeAndTheOutcome)
{
    struct Case
    {
        qint32 refCode;
        char ticketType;
        char status;
        QString remark;
        QString text;
    };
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

    receive(MessageId::CancelOrderTradeResult, builder.cancelResult(1, 'O', 'S', QString()).left(105));
    EXPECT_EQ(boxes.last(), dispatcherBox(int(MessageId::CancelOrderTradeResult)));
}

} // namespace
