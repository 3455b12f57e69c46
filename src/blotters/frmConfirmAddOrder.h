#pragma once

#include <optional>

#include <QString>

#include "platform/Form.h"

class PlainLabel;
class QPushButton;

// Asks the client to confirm the cancellation of one working order; OK sends the cancel
// request. Not modal, and not closed by a lost link or by Disconnect.
class frmConfirmAddOrder : public Form
{
    Q_OBJECT

public:
    frmConfirmAddOrder();

    PlainLabel *lblDisplay;
    QPushButton *btnOk;
    QPushButton *btnCancal;

    QString l_RefNum; // the number of the order to cancel
    QString l_Reason; // sent with the request
    // The client logged on when the question was asked: OK never cancels for another one.
    QString l_ClientCode;

    // The question for the order in l_RefNum.
    void showQuestion();

    void btnOK_Click();
    void btnCancal_Click();

    // The order number of a cancel request: a decimal whole number in 32 bits, digits only
    // after an optional minus; anything else is none.
    static std::optional<qint32> orderNumber(const QString &text);

protected:
    void Form_Load() override;
};
