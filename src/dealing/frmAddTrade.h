#pragma once

#include <QString>

#include "platform/Form.h"

class PlainLabel;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Timer;

// The deal ticket: asks the server for a quote on one contract and deals at the quoted bid
// or ask, or closes one or several open positions. One ticket at a time; its variables
// describe the ticket of one opening, as it is loaded fresh every time.
class frmAddTrade : public Form
{
    Q_OBJECT

public:
    frmAddTrade();

    // Height of the liquidation frame, which a ticket for several positions brings into view.
    static constexpr int LiquidationFrameHeight = 1935;

    QString l_Contract; // the ticket's contract, cleaned
    QString l_Request = QStringLiteral("S"); // "A" while its quote request runs, "S" stopped
    QString l_TradeBuySell; // side of the trade, set when a price button is pressed
    QString l_BoContract; // the contract's back-office code, sent with every trade
    QString l_IsOpenPos; // "N" a new trade, "Y" the liquidation of open positions
    QString l_RefNum; // the position closed by a liquidation of one position
    double l_RefLots = 0; // and its lots
    QString l_QuoteRef; // quote reference of the quote shown, sent back with every trade
    double l_RollingPriceOutTime = 0; // time-out of an automatic quote, milliseconds
    bool l_MultiLiquidation = false; // the ticket closes the listed positions

    // Controls, owned by the window; object names are the controls' names.
    PlainLabel *lblTitle;
    QGroupBox *Frame2;
    PlainLabel *lblClient;
    PlainLabel *lblClientNo;
    PlainLabel *lblLots;
    QLineEdit *txtLots;
    PlainLabel *lblKg;
    QLineEdit *txtKg;
    PlainLabel *lblLockTrade;
    QCheckBox *chkLock;
    QPushButton *btnRequest;
    QPushButton *btnCancel;
    QGroupBox *Frame3;
    PlainLabel *lblContract;
    PlainLabel *lblMessage;
    QPushButton *btnBid;
    QPushButton *btnAsk;
    QPushButton *btnBuySellLiquidation;
    PlainLabel *lblBid;
    PlainLabel *lblAsk;
    QListWidget *listBid;
    QListWidget *listAsk;
    PlainLabel *lblError;
    QPushButton *btnClose;
    Timer *trmAddTrade;
    QGroupBox *frmLiquidationTrade;
    PlainLabel *lblOSBuyList;
    QListWidget *lstOpenPositionBuy;
    PlainLabel *lblOSSellList;
    QListWidget *lstOpenPositionSell;

    // Which answers of the server the ticket waits for: a quote answer reaches only a ticket
    // whose request runs, on its contract, and that has no quote of the other kind in force.
    bool takesAutomaticQuote(const QString &contract) const;
    bool takesNoQuoteManager() const;
    bool takesDealerReply(const QString &contract) const;

    // Event procedures; each traps its errors with the box naming this window.
    void btnRequest_Click();
    void btnCancel_Click();
    void btnClose_Click();
    void btnBid_Click();
    void btnAsk_Click();
    void btnBuySellLiquidation_Click();
    // No trap of its own: an error ends the tick silently.
    void trmAddTrade_Timer();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    enum class PriceButton { Bid, Ask };

    void dealAt(PriceButton button);
    // False when nothing or not everything went out; the ticket then stays open.
    bool SendNewTrade(const QString &isLockTrade, double Rate);

    QListWidget *list(QWidget *parent, const char *name, const QRect &place);
    QGroupBox *frame(const char *name, const QRect &place);
};
