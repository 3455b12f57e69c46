#pragma once

#include "platform/Form.h"

class FlexGrid;
class PlainLabel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class Timer;

// The client enquiry: the logged-on client's account as the server reports it on request,
// on six pages (summary, currency balances, day trades, daily liquidations, outstanding
// positions, deposits and withdrawals). Loading it and Refresh each send one enquiry; the
// window stays disabled until the answer ends.
class FrmClientEnquiry : public Form
{
    Q_OBJECT

public:
    FrmClientEnquiry();

    // Controls, owned by the window.
    QFrame *fraPortfolio;
    PlainLabel *lblTitle;
    PlainLabel *lblDispaceACNum;
    PlainLabel *lblACNum;
    QPushButton *cmdEnquiry;
    QPushButton *btnClose;
    QTabWidget *tabClientPortfolio;
    Timer *tmrLoading;

    PlainLabel *lblClientName;
    PlainLabel *lblHKID;
    PlainLabel *lblCCY;
    PlainLabel *lblACBalance;
    PlainLabel *lblFPL;
    PlainLabel *lblEquity;
    PlainLabel *lblInitMargin;
    PlainLabel *lblFreeMargin;
    PlainLabel *lblHomeTel;
    PlainLabel *lblCollateral;
    PlainLabel *lblExposure;
    PlainLabel *lblPostDated;
    PlainLabel *lblMaintMargin;
    PlainLabel *lblAvailFund;
    QLineEdit *txtClientName;
    QLineEdit *txtHKID;
    QLineEdit *txtHomeTel;
    QLineEdit *txtCCY;
    QLineEdit *txtBalance;
    QLineEdit *txtCollateral;
    QLineEdit *txtProfitLoss;
    QLineEdit *txtExposure;
    QLineEdit *txtEquity;
    QLineEdit *txtPostDateAmount;
    QLineEdit *txtInitialMargin;
    QLineEdit *txtMaintenanceMargin;
    QLineEdit *txtFreeMargin;
    QLineEdit *txtAvailableFund;

    FlexGrid *grdCCYBalance;
    QPushButton *btnDTSum;
    QPushButton *btnDTDetail;
    FlexGrid *grdDayTradeList;
    QPushButton *btnDLSum;
    QPushButton *btnDLDetail;
    FlexGrid *grdDailyLiquidationList;
    QPushButton *btnOPSum;
    QPushButton *btnOPDetail;
    FlexGrid *grdOutstandingPosition;
    FlexGrid *grdInOut;

    // Shows server text as it stands, up to its first NUL.
    static void setBoxText(QLineEdit &box, const QString &text);
    // The currency-balance grid as designed: the labels and one empty currency column.
    void resetCurrencyColumns();
    // Out of the waiting state: marks stopped, window and buttons usable, g_EnquiryBusy clear.
    void endWaiting();

    void cmdEnquiry_Click();
    void btnClose_Click();
    void tmrLoading_Timer();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    QWidget *page(const QString &name);
    QLineEdit *textBox(QWidget *parent, const char *name, const QRect &place, Qt::Alignment alignment);
    FlexGrid *grid(QWidget *parent, const char *name, const QRect &place, int rows, int cols, double fontSize);
    void loadSteps();
    void startWaiting();
    // Sends the enquiry; a request that could not go out ends the waiting at once.
    void sendEnquiry();
    void placeSummaryLabels();
    QList<QLineEdit *> summaryBoxes() const;
};
