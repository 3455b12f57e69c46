/*
 * Tests cancelling an order from the order blotter. A double-click on a working order's number
 * opens frmConfirmAddOrder with a question, any other status gets a frmMsgbox refusal, and Ok
 * sends a cancel request over the scripted socket. The fixture adds five orders to
 * g_ActiveOrdersRS and shows frmViewOrders; its helpers map order numbers to grid rows, send mouse
 * events and read the open question or notice. frmConfirmAddOrder::orderNumber is tested on its
 * own, and the last test checks that a question left open across a disconnect sends nothing for
 * another client.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include "blotters/frmConfirmAddOrder.h"
#include "blotters/frmViewOrders.h"
#include "connection/frmMsgbox.h"
#include "core/CSTOrderRecord.h"
#include "dealing/DealTicketFixture.h"

namespace {

// The order blotter with five orders, 5 on top down to 1 above the blank row, over a
// connected scripted socket.
class OrderCancellationTest : public DealTicketFixture
{
protected:
    void SetUp() override
    {
        DealTicketFixture::SetUp();
        // Order 2's status carries three NULs, which fromLatin1 keeps only because the length 10
        // is given; with -1 the others stop at their terminator.
        const char *statuses[] = {"Placed", "Pending\0\0\0", "Waiting", "Accepted", "pending"};
        for (int number = 1; number <= 5; ++number) {
            CSTOrderRecord order;
            order.setOrderNum(number);
            order.setContractFx(QStringLiteral("EURUSD"));
            order.setOrderStatus(QString::fromLatin1(statuses[number - 1], number == 2 ? 10 : -1));
            CAction::Act_Add_OrderToRS(order, g_ActiveOrdersRS);
        }
        Forms().show<frmViewOrders>();
    }

    static FlexGrid &orderGrid() { return *Forms().get<frmViewOrders>().gridViewOrders; }
    // Order 5 is added last and shows in row 1, and order 1 in row 5, so the row is 6 minus the
    // number; row 0 is the heading and row 6 the blank row.
    static int rowOfOrder(int number) { return 6 - number; }

    static void doubleClick(int row, int col)
    {
        FlexGrid &grid = orderGrid();
        QWidget *target = grid.viewport();
        // Grid rows count the heading as row 0 but model rows do not, hence row - 1.
        QPoint pos = grid.visualRect(grid.model()->index(row - 1, col)).center();
        if (row == 0) {
            const QHeaderView *heading = grid.horizontalHeader();
            target = heading->viewport();
            // The heading row belongs to the header view, so the click goes to its viewport, 5
            // pixels into the column's section and halfway down.
            pos = {heading->sectionViewportPosition(col) + 5, heading->height() / 2};
        }
        // A click, then press, double-click and release, gives the widget the whole event sequence
        // of a real double click.
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        QTest::mousePress(target, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(target, Qt::LeftButton, {}, pos);
    }
    static void doubleClickOrder(int number) { doubleClick(rowOfOrder(number), 0); }

    static frmConfirmAddOrder *confirmation() { return Forms().find<frmConfirmAddOrder>(); }
    // Empty when no question is loaded, so cases can compare text without checking for null.
    static QString question() { return confirmation() ? confirmation()->lblDisplay->Caption() : QString(); }
    static QString notice()
    {
        const frmMsgbox *box = Forms().find<frmMsgbox>();
        // A hidden box counts as no notice.
        return box && box->Visible() ? box->txtMsg->Caption() : QString();
    }

    static QByteArray cancelUnit(qint32 number)
    {
        QByteArray unit = QByteArray::fromHex("04066900");
        for (int byte = 0; byte < 4; ++byte)
            unit.append(char(quint32(number) >> (8 * byte) & 0xFF));
        // The 13 characters of the reason and 87 NULs fill 100 bytes after the O.
        return unit + "O" + "Client Cancal" + QByteArray(87, '\0');
    }
};

TEST_F(OrderCancellationTest, ADoubleClickAsksOnlyForAWorkingOrdersNumber)
{
    enum class Expect { Question, Refusal, Nothing };
    const struct
    {
        int row;
        int col;
        Expect expect;
        QString text;
    } cases[] = {
        {rowOfOrder(1), 0, Expect::Question, QStringLiteral("M137 1\r\nM138")},
        {rowOfOrder(2), 0, Expect::Question, QStringLiteral("M137 2\r\nM138")}, // status padded with NULs
        {rowOfOrder(3), 0, Expect::Question, QStringLiteral("M137 3\r\nM138")},
        {rowOfOrder(4), 0, Expect::Refusal, QStringLiteral("M120\r\nM121 4\r\nM122 Accepted")},
        {rowOfOrder(5), 0, Expect::Refusal, QStringLiteral("M120\r\nM121 5\r\nM122 pending")}, // case counts
        {rowOfOrder(1), 1, Expect::Nothing, QString()}, {rowOfOrder(1), 7, Expect::Nothing, QString()},
        {0, 0, Expect::Nothing, QString()}, {6, 0, Expect::Nothing, QString()}, // the blank last row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.col);
        // Unloading any notice first keeps one case's refusal from showing up in the next case.
        Forms().unload<frmMsgbox>();
        doubleClickOrder(3); // an earlier question goes, whatever follows
        ASSERT_NE(confirmation(), nullptr);
        doubleClick(c.row, c.col);
        EXPECT_EQ(question(), c.expect == Expect::Question ? c.text : QString());
        if (c.expect == Expect::Question) {
            EXPECT_TRUE(confirmation()->Visible());
            // The reason is always Client Cancal, the text cancelUnit expects in the request.
            EXPECT_EQ(confirmation()->l_Reason, QStringLiteral("Client Cancal"));
        }
        EXPECT_EQ(notice(), c.expect == Expect::Refusal ? c.text : QString());
    }

    // A number the record set no longer holds, or one out of range, only closes the question.
    for (const QString &number : {QStringLiteral("9"), QStringLiteral("99999999999"), QStringLiteral("1.0")}) {
        doubleClickOrder(3);
        // Overwrites the number cell in order 1's row: 9 names no held order, 99999999999 needs
        // more than 32 bits, and 1.0 is not a whole number.
        orderGrid().setTextMatrix(rowOfOrder(1), 0, number);
        doubleClickOrder(1);
        EXPECT_EQ(confirmation(), nullptr) << number.toStdString();
    }
    // None of these double-clicks sends anything or shows a recorded box.
    EXPECT_TRUE(m_socket.sends().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST(OrderNumberText, OnlyADecimalWholeNumberIn32BitsIsAnOrderNumber)
{
    // Only an optional minus and ASCII decimal digits within the qint32 range parse. Both bounds
    // pass and 2147483648 fails; a plus sign, exponent, hex prefix, inner blank or decimal point
    // also fails.
    const std::pair<const char *, std::optional<qint32>> cases[] = {
        {"40001", 40001}, {"0", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"+5", std::nullopt},
        {"1e3", std::nullopt}, {"0x10", std::nullopt}, {"12 3", std::nullopt}, {"1.0", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // a digit of another script
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(frmConfirmAddOrder::orderNumber(QString::fromUtf8(text)), number) << text;
}

TEST_F(OrderCancellationTest, OkSendsTheCancelRequestAndCancalSendsNothing)
{
    frmMsgbox::showMessage(QStringLiteral("an earlier notice"));
    doubleClickOrder(1);
    EXPECT_EQ(Forms().find<frmMsgbox>(), nullptr) << "the question removes the notice";
    doubleClickOrder(3);
    EXPECT_EQ(question(), QStringLiteral("M137 3\r\nM138")) << "the second order's question replaces the first";

    confirmation()->btnOk->click();
    // cancelUnit(3) is 109 bytes: the 4-byte head, the number, O, and the 100-byte reason.
    EXPECT_EQ(m_socket.sent(), cancelUnit(3));
    EXPECT_EQ(confirmation(), nullptr);

    // Clears the earlier send so the check after Cancal sees only what follows.
    m_socket.clearSent();
    doubleClickOrder(2);
    confirmation()->btnCancal->click();
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(m_socket.sends().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(OrderCancellationTest, AQuestionLeftOpenNeverCancelsForAnotherClient)
{
    doubleClickOrder(1);
    // Disconnect leaves the question on screen; the next logon is another client's.
    CAction::Act_DisConnectCloseRSClosefrm_Main();
    g_ClientCode = QStringLiteral("C002");
    ASSERT_NE(confirmation(), nullptr);
    confirmation()->btnOk->click();
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(m_socket.sends().isEmpty());

    // The same client again: the question is still its own.
    g_ClientCode = QStringLiteral("C001");
    // get creates a fresh question while the client code is C001, and its fields are set by hand;
    // order 7 need not be in the record set for Ok to send.
    frmConfirmAddOrder &again = Forms().get<frmConfirmAddOrder>();
    again.l_RefNum = QStringLiteral("7");
    again.l_Reason = QStringLiteral("Client Cancal");
    // Blanks around the client code still let the send go through.
    g_ClientCode = QStringLiteral(" C001 ");
    again.btnOk->click();
    EXPECT_EQ(m_socket.sent(), cancelUnit(7));
}

} // namespace
