/*
 * Holds the definition of one contract: its name, trading currency and size, its back-office code
 * and two currency legs, a rate notation code, decimal places and a shortcut key, and the contract
 * and quote method for converting floating profit and loss. After these come the order pip limits,
 * two ten-wide codes, a raw spread, bid and ask spreads, a conversion factor and a value date.
 * Each fixed text setter passes its value to RecordFields::fixedText with the width its field
 * starts at through nulText. The rate notation code is the only text stored exactly as given, and
 * it starts empty. Size therefore changes with that code's length, while the fields from
 * MinOrderPips to ValDt do not count toward it.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// The definition of one contract.
class CContractInfo
{
public:
    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 10); }

    QString TradingCCY() const { return m_TradingCCY; }
    // One character wide, where the CCY fields of the balance records are five wide.
    void setTradingCCY(const QString &value) { m_TradingCCY = RecordFields::fixedText(value, 1); }

    double ContractSize() const { return m_ContractSize; }
    void setContractSize(double value) { m_ContractSize = value; }

    QString BoContractCode() const { return m_BoContractCode; }
    void setBoContractCode(const QString &value) { m_BoContractCode = RecordFields::fixedText(value, 10); }

    QString CCY1() const { return m_CCY1; }
    void setCCY1(const QString &value) { m_CCY1 = RecordFields::fixedText(value, 10); }

    QString CCY2() const { return m_CCY2; }
    void setCCY2(const QString &value) { m_CCY2 = RecordFields::fixedText(value, 10); }

    QString RateDisplayNotationCode() const { return m_RateDisplayNotationCode; }
    // No fixedText here: the code keeps the length it is given, and Size follows it.
    void setRateDisplayNotationCode(const QString &value) { m_RateDisplayNotationCode = value; }

    qint32 DecimalPlace() const { return m_DecimalPlace; }
    void setDecimalPlace(qint32 value) { m_DecimalPlace = value; }

    qint32 ShortCutKey() const { return m_ShortCutKey; }
    void setShortCutKey(qint32 value) { m_ShortCutKey = value; }

    QString FloatingPLConversionContract() const { return m_FloatingPLConversionContract; }
    // Width 10, like ContractFx, CCY1 and CCY2.
    void setFloatingPLConversionContract(const QString &value)
    {
        m_FloatingPLConversionContract = RecordFields::fixedText(value, 10);
    }

    QString FloatingPLConversionContractQuoteMethod() const { return m_FloatingPLConversionContractQuoteMethod; }
    void setFloatingPLConversionContractQuoteMethod(const QString &value)
    {
        // One character wide, like TradingCCY.
        m_FloatingPLConversionContractQuoteMethod = RecordFields::fixedText(value, 1);
    }

    // The pip limits are plain integers with no check that the minimum stays below the maximum.
    qint32 MinOrderPips() const { return m_MinOrderPips; }
    void setMinOrderPips(qint32 value) { m_MinOrderPips = value; }

    qint32 MaxOrderPips() const { return m_MaxOrderPips; }
    void setMaxOrderPips(qint32 value) { m_MaxOrderPips = value; }

    QString Ric() const { return m_Ric; }
    void setRic(const QString &value) { m_Ric = RecordFields::fixedText(value, 10); }

    QString Ubs() const { return m_Ubs; }
    void setUbs(const QString &value) { m_Ubs = RecordFields::fixedText(value, 10); }

    // RawSpread is 16-bit; BidSpread and AskSpread below are doubles.
    qint16 RawSpread() const { return m_RawSpread; }
    void setRawSpread(qint16 value) { m_RawSpread = value; }

    double BidSpread() const { return m_BidSpread; }
    void setBidSpread(double value) { m_BidSpread = value; }

    double AskSpread() const { return m_AskSpread; }
    void setAskSpread(double value) { m_AskSpread = value; }

    double ConvFactor() const { return m_ConvFactor; }
    void setConvFactor(double value) { m_ConvFactor = value; }

    QString ValDt() const { return m_ValDt; }
    // The value date is held as ten-wide text, not as a QDateTime.
    void setValDt(const QString &value) { m_ValDt = RecordFields::fixedText(value, 10); }

    // Widths of ContractFx to FloatingPLConversionContractQuoteMethod: 68 plus the notation code's length.
    qint32 Size() const;

private:
    QString m_ContractFx = RecordFields::nulText(10);
    QString m_TradingCCY = RecordFields::nulText(1);
    double m_ContractSize = 0.0;
    QString m_BoContractCode = RecordFields::nulText(10);
    QString m_CCY1 = RecordFields::nulText(10);
    QString m_CCY2 = RecordFields::nulText(10);
    // Starts as an empty string, so a new record's Size is 68.
    QString m_RateDisplayNotationCode;
    // Integer and double fields start at zero.
    qint32 m_DecimalPlace = 0;
    qint32 m_ShortCutKey = 0;
    QString m_FloatingPLConversionContract = RecordFields::nulText(10);
    QString m_FloatingPLConversionContractQuoteMethod = RecordFields::nulText(1);
    qint32 m_MinOrderPips = 0;
    qint32 m_MaxOrderPips = 0;
    QString m_Ric = RecordFields::nulText(10);
    QString m_Ubs = RecordFields::nulText(10);
    qint16 m_RawSpread = 0;
    double m_BidSpread = 0.0;
    double m_AskSpread = 0.0;
    double m_ConvFactor = 0.0;
    QString m_ValDt = RecordFields::nulText(10);
};
