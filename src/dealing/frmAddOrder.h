#pragma once

#include <QString>

#include "platform/Form.h"

class ComboBox;
class PlainLabel;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The order form: a limit, stop or one-cancels-other order for any contract, or a closing
// order for one open position. The window keeps the state that the order procedures and the
// price board read; the work is done by the CAction order-form procedures.
class frmAddOrder : public Form
{
    Q_OBJECT

public:
    frmAddOrder();

    // State of the order being entered; one-letter codes unless said otherwise.
    QString l_Contract; // the chosen contract, trimmed
    QString l_BuySell; // "B" buy, "S" sell
    QString l_OrderType; // "L" limit, "S" stop, "O" one-cancels-other
    QString l_AllowUpdate = QStringLiteral("S"); // "A" while the form takes streamed prices
    QString l_ComparisonRate; // the advice's reference price: "A" ask, "B" bid
    QString l_ComparisonAction; // "<" or ">": how the rate must compare with the advice
    QString l_ComparisonOCOAction; // the same for the one-cancels-other stop rate
    QString l_RefNum; // the position that a closing order closes; empty for a new order
    QString l_IsOpenPos; // "N" new order, "Y" closing order
    double l_RefNumLots = 0; // the most lots a closing order may carry
    double l_ConvRate = 0; // lots per kilogram of the last contract taken; 0 until one is

    // Controls, owned by the window; the frames hold the controls placed within them.
    QFrame *fraOrder;
    PlainLabel *lblTrade;
    PlainLabel *lblBid;
    PlainLabel *lblContractDis;
    PlainLabel *lblAsk;
    QFrame *fraChoice;
    PlainLabel *lblContractCode;
    ComboBox *comboContract;
    PlainLabel *lblOrderType;
    ComboBox *comboOrderType;
    PlainLabel *lblBuySell;
    ComboBox *comboBuySell;
    QRadioButton *optDO;
    QRadioButton *optGTF;
    QRadioButton *optGTC;
    QRadioButton *optGTNYC;
    QCheckBox *chkLockOrder;
    PlainLabel *lblMessage;
    QPushButton *btnClose;
    QFrame *fraEntry;
    PlainLabel *lblLots;
    QLineEdit *txtLots;
    PlainLabel *lblRate;
    QLineEdit *txtRate;
    PlainLabel *lblComparisionAction;
    PlainLabel *lblAdviceRate;
    PlainLabel *lblAskBid;
    PlainLabel *lblocoRate;
    QLineEdit *txtocoRate;
    PlainLabel *lblComparisionOCOAction;
    PlainLabel *lblAdviceOCORate;
    PlainLabel *lblOCOAskBid;
    PlainLabel *lblKg;
    QLineEdit *txtKg;
    QPushButton *btnSubmit;

    // Event procedures; each runs from its control's event.
    void btnClose_Click();
    void btnSubmit_Click();
    void comboContract_Click();
    void comboOrderType_Click();
    void comboBuySell_Click();
    // The lots and kilogram entries follow each other by the contract's factor.
    void comboContract_LostFocus();
    void txtLots_LostFocus();
    void txtKg_LostFocus();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *frame(QWidget *parent, const char *name, const QRect &place);
    ComboBox *list(QWidget *parent, const char *name, const QRect &place, void (frmAddOrder::*click)());
    QLineEdit *entry(QWidget *parent, const char *name, const QRect &place);
    QRadioButton *option(const char *name, int left, int top);
    void setCaptions();
};
