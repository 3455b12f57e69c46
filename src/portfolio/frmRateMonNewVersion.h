#pragma once

#include <limits>

#include <QString>

#include "platform/Form.h"

class PlainLabel;
class QGroupBox;
class QLabel;
class QLineEdit;

// The rate-monitor window of one contract: its bid and ask, each as a small head and a large
// tail of the last three characters, the day's high and low, and a lots box. A double-click
// on either price panel opens the deal ticket for the contract with the typed lots.
// The window is built and refreshed by CMsgHandler::CreateRateMonInstance and
// CAction::UpdateRateMon; the page list shows, hides and unloads it.
class frmRateMonNewVersion : public Form
{
    Q_OBJECT

public:
    frmRateMonNewVersion();

    // A price as NumberFormat shows it with the record's decimal places; empty when the
    // decimal places or the value have no such text.
    static QString priceText(double value, qint32 decimals);
    // All but the last three characters; a shorter text has no head.
    static QString headOf(const QString &text);
    // The last three characters, or the whole of a shorter text.
    static QString tailOf(const QString &text);
    // The bid's text, "/", then the last two characters of the ask's text.
    static QString highLowText(const QString &bidText, const QString &askText);

    // Writes a side's hidden label, head and tail together.
    void showBidSide(const QString &text);
    void showAskSide(const QString &text);
    // The hidden labels' colour: green after a rise of the bid, red otherwise.
    void showBidMove(bool rose);

    // What the window shows, as numbers, so that a refresh compares numbers and rebuilds a
    // text only when its value changed.
    struct Shown
    {
        static constexpr double None = std::numeric_limits<double>::quiet_NaN();
        double bid = None;
        double ask = None;
        double highBid = None;
        double highAsk = None;
        double lowBid = None;
        double lowAsk = None;
        qint32 decimals = -1;
        int move = 0; // 1 rose, -1 otherwise, 0 not coloured yet
    };
    Shown m_Shown;

    // Controls, owned by the window.
    PlainLabel *lblContract;
    QGroupBox *Frame1;
    QLabel *lblLot;
    QLineEdit *txtLots;
    QGroupBox *frameSell;
    QLabel *lblSell;
    QLabel *lblSellHead;
    QLabel *lblSelltail;
    QGroupBox *frameBuy;
    QLabel *lblBuy;
    QLabel *lblBuyHead;
    QLabel *lblBuyTail;
    QGroupBox *fraHigh;
    QLabel *lblHigh;
    QGroupBox *fraLow;
    QLabel *lblLow;
    QLabel *lblBid;
    QLabel *lblAsk;

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pressBuy();
    void cmdSell_Click();
    void openDealTicket();
};
