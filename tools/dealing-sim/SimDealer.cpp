/*
 * Plays the dealing server: it loads a JSON scenario, answers each decoded client request with a
 * list of framed reply units, and keeps the scenario's rates, trades, orders, positions and
 * accounts as the live state those answers read and change. answer() handles the proxy logon,
 * logons and heartbeats at any time, but everything else only on a logged-on link with a body long
 * enough to decode, and then dispatches by message id. Records without a ClientCode belong to
 * every user and carry the caller's code on the way out.
 */
#include "SimDealer.h"

#include "SimDayRange.h"
#include "SimEnquiry.h"
#include "SimHistory.h"
#include "SimMessageId.h"
#include "SimOrderDistance.h"
#include "SimRequestDecoder.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

const QString isoFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Tolerance for lot sums: a remainder at or below 1e-9 lots counts as nothing, so closing 0.1 and
// then 0.2 against 0.3 lots leaves no stray open position.
constexpr double lotEpsilon = 1e-9;

// Fixed-width fields arrive NUL-padded, so NULs become blanks before trimming; "EUR\0\0" becomes
// "EUR".
QString cleaned(QString text)
{
    return text.replace(QChar(u'\0'), QChar(u' ')).trimmed();
}

QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

double num(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toDouble();
}

// Rounds half away from zero at the given decimals: rounded(1.23456, 4) gives 1.2346 and
// rounded(-12.345, 2) gives about -12.35.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QByteArray unit(int id, const QByteArray &body = QByteArray())
{
    return SimMessageBuilder::unit(id, body);
}

// Only orders in one of these three statuses count as working, and only working orders can be
// cancelled.
bool isWorking(const QJsonObject &order)
{
    const QString status = cleaned(str(order, "OrderStatus"));
    return status == QLatin1String("Placed") || status == QLatin1String("Pending")
        || status == QLatin1String("Waiting");
}

// Reads the key through toVariant so that numbers and numeric strings both count; a value that
// doesn't parse counts as 0, and so does an empty list, so numbering then starts at 1.
int highest(const QList<QJsonObject> &records, const char *key)
{
    int result = 0;
    for (const QJsonObject &record : records)
        result = std::max(result, cleaned(record.value(QLatin1String(key)).toVariant().toString()).toInt());
    return result;
}

} // namespace

// The builder starts on the default code page; loadScenario replaces it once the scenario's code
// page has been checked.
SimDealer::SimDealer()
    : m_builder(SimCodePage())
{ }

// Returns an empty string on success, otherwise the reason; all counters and day ranges are set
// only after the scenario and its code page are accepted.
QString SimDealer::loadScenario(const QJsonObject &root)
{
    const QString error = m_scenario.load(root);
    if (!error.isEmpty())
        return error;
    if (!codePage().isValid())
        return QStringLiteral("unknown code page %1").arg(QString::fromLatin1(m_scenario.codePage));
    // The builder is rebuilt only after the code page checks valid, so an unknown name leaves the
    // earlier builder in place.
    m_builder = SimMessageBuilder(codePage());
    SimHistory::bringForward(m_scenario, serverTime().date());
    // Seeding from the scenario makes the price walk and the random contract choices repeat for
    // the same scenario.
    m_random.seed(m_scenario.seed);
    for (QJsonObject &rate : m_scenario.rates)
        SimDayRange::settle(rate);
    // New numbers follow the highest in both the active and the inactive lists: trades numbered up
    // to 105 and 98 give 106 as the next trade.
    m_nextTradeNum
        = std::max(highest(m_scenario.trades, "TradeNum"), highest(m_scenario.inactiveTrades, "TradeNum")) + 1;
    m_nextOrderNum
        = std::max(highest(m_scenario.orders, "OrderNum"), highest(m_scenario.inactiveOrders, "OrderNum")) + 1;
    // New position references follow the highest existing one but never start below 70001.
    m_nextPositionRef = std::max(highest(m_scenario.openPositions, "ReferenceID") + 1, 70001);
    return QString();
}

// A valid clock in the scenario fixes server time, so dates in replies don't move between runs;
// otherwise the wall clock is used.
QDateTime SimDealer::serverTime() const
{
    return m_scenario.serverClock.isValid() ? m_scenario.serverClock : QDateTime::currentDateTime();
}

// Returns the SHA-1 of the code-page bytes as 40 upper-case hex characters, the form
// changePassword stores and compares.
QString SimDealer::passwordDigest(const QString &password, const SimCodePage &codePage)
{
    // The client hashes the password followed by one blank.
    return QString::fromLatin1(
        QCryptographicHash::hash(codePage.encode(password + QLatin1Char(' ')), QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
}

QList<QByteArray> SimDealer::answer(const SimRequest &request, SimLinkState &link)
{
    using namespace SimMessageId;
    // The proxy answer is a bare text reply, not a framed unit.
    if (request.id == ProxyLogon)
        return {m_scenario.proxyRefuses ? QByteArrayLiteral("-no") : QByteArrayLiteral("+ok")};
    if (request.id == LogonToServer)
        return logon(request, link, LogonAccepted, LogonFailed);
    if (request.id == ReLogonToServer)
        return logon(request, link, ReLogonAccepted, ReLogonFailed);
    // While heartbeats are stalled the request gets no reply at all.
    if (request.id == HeartBeat)
        return m_heartbeatStalled ? QList<QByteArray>() : QList<QByteArray> {unit(HeartBeatReply)};
    // This gate comes after the logon and heartbeat cases so that those are answered before a
    // logon too.
    if (!link.loggedOn || request.body.size() < SimRequestDecoder::bodyLength(request.id))
        return {}; // nothing is answered before the logon, nor a request too short to read

    switch (request.id) {
    case ContractInfoRequest: {
        QList<QByteArray> bodies;
        for (const QJsonObject &contract : std::as_const(m_scenario.contracts))
            bodies << m_builder.contractInfoRecord(contract);
        return list(ContractInfoRecord, ContractInfoListEnd, bodies);
    }
    case FxPriceRequest: {
        QList<QByteArray> bodies;
        for (const QJsonObject &rate : std::as_const(m_scenario.rates))
            bodies << m_builder.priceRecord(rate);
        // Rate and system info lists open with a begin unit; the contract list and the recovery
        // lists have only records and an end unit.
        return QList<QByteArray> {unit(FxRateListBegin)} + list(FxRateRecord, FxRateListEnd, bodies);
    }
    case SystemInfoRequest: {
        QList<QByteArray> bodies;
        for (const auto &parameter : std::as_const(m_scenario.systemInfo))
            bodies << m_builder.systemInfoRecord(parameter.first, parameter.second);
        return QList<QByteArray> {unit(SystemInfoListBegin)} + list(SystemInfoRecord, SystemInfoListEnd, bodies);
    }
    case ActiveTradeRecoveryRequest: {
        QList<QByteArray> bodies;
        for (const QJsonObject &trade : std::as_const(m_scenario.trades)) {
            if (belongsTo(trade, link))
                bodies << m_builder.packedTrade(withClient(trade, link));
        }
        return list(ActiveTradeRecord, ActiveTradeListEnd, bodies);
    }
    case ActiveOrderRecoveryRequest: {
        QList<QByteArray> bodies;
        for (const QJsonObject &order : std::as_const(m_scenario.orders)) {
            if (belongsTo(order, link))
                bodies << m_builder.packedOrder(withClient(order, link));
        }
        return list(ActiveOrderRecord, ActiveOrderListEnd, bodies);
    }
    case OpenPositionsRecoveryRequest: {
        QList<QByteArray> bodies;
        // The loop takes references because refreshPosition writes the current rate and floating
        // P&L into the stored position as it is listed.
        for (QJsonObject &position : m_scenario.openPositions) {
            if (belongsTo(position, link))
                bodies << m_builder.openPosition(withClient(refreshPosition(position), link));
        }
        return list(OpenPositionRecord, OpenPositionListEnd, bodies);
    }
    // The dealer keeps no orders awaiting approval, so only the end of the list is sent.
    case OrderApprovalRequest:
        return {unit(OrderApprovalListEnd)};
    case SystemDayRequest:
        return {unit(SystemDayReply, m_builder.systemDayReply(serverTime()))};
    case QuoteRequest:
        return quote(request, link);
    case AddNewTradeRequest:
        return deal(request, link);
    case AddNewOrderRequest:
        return placeOrder(request, link);
    case CancelOrderTradeRequest:
        return cancelOrder(request, link);
    case InactiveOrderRecoveryRequest:
        return orderHistory(request, link);
    case InactiveTradeRecoveryRequest:
        return tradeHistory(request, link);
    case ClientEnquiryRequest:
        return enquiry(link);
    case ChangePasswordRequest:
        return changePassword(request, link);
    default:
        return {}; // the cancel of a quote and anything unknown need no answer
    }
}

QList<QByteArray> SimDealer::list(int recordId, int endId, const QList<QByteArray> &bodies) const
{
    QList<QByteArray> units;
    for (const QByteArray &body : bodies)
        units << unit(recordId, body);
    units << unit(endId);
    return units;
}

QList<QByteArray> SimDealer::logon(const SimRequest &request, SimLinkState &link, int acceptedId, int failedId)
{
    const QString user = cleaned(request.text(QStringLiteral("UserName")));
    const int index = m_scenario.indexOfAccount(user);
    // The 10 password bytes sit at offset 15 of the body; an unknown user, a short body or a wrong
    // password all get the same failure unit and leave the link logged off.
    if (index < 0 || request.body.size() < 25
        || !passwordMatches(m_scenario.accounts.at(index), request.body.mid(15, 10))) {
        link.loggedOn = false;
        return {unit(failedId)};
    }
    link.user = user;
    link.loggedOn = true;
    return {unit(acceptedId)};
}

bool SimDealer::passwordMatches(const QJsonObject &account, const QByteArray &passwordBytes) const
{
    const SimCodePage page = codePage();
    // A plain password is compared byte for byte in the logon's own form; an account holding only
    // a digest is compared after hashing what was typed.
    if (account.contains(QLatin1String("password"))) {
        // Compare as the logon carries it: cut to 10 bytes, blanks turned into NUL.
        QByteArray expected = page.encodeFixed(str(account, "password"), 10);
        // Blanks become NUL on this side too, so the password "ab c" matches a logon carrying a,
        // b, NUL, c and six NULs of padding.
        expected.replace(' ', '\0');
        return expected == passwordBytes;
    }
    // After a change only the digest is known; the logon's NULs stand for blanks.
    QByteArray typed = passwordBytes;
    // Trailing NULs are padding and go first; the NULs left inside stand for blanks and are turned
    // back before hashing, so "ab c" hashes as typed.
    while (!typed.isEmpty() && typed.back() == '\0')
        typed.chop(1);
    typed.replace('\0', ' ');
    return passwordDigest(page.decode(typed), page) == str(account, "passwordDigest");
}

QList<QByteArray> SimDealer::changePassword(const SimRequest &request, const SimLinkState &link)
{
    using namespace SimMessageId;
    const QString code = cleaned(request.text(QStringLiteral("ClientCode")));
    // The request's code is checked against the first ten characters of the logged-on user; on a
    // match the full user name is looked up, otherwise the code itself.
    const int index = m_scenario.indexOfAccount(link.user.left(10) == code ? link.user : code);
    if (index < 0)
        return {unit(ChangePasswordResult, m_builder.changePasswordResult('F', QStringLiteral("Unknown client")))};
    QJsonObject &account = m_scenario.accounts[index];
    // OldPass is compared as a digest, so a plain password is hashed with the account's code page
    // for the comparison.
    const QString current = account.contains(QLatin1String("password"))
        ? passwordDigest(str(account, "password"), codePage())
        : str(account, "passwordDigest");
    // A request the decoder had any problem with is refused as a wrong old password, and the
    // account stays as it was.
    if (request.text(QStringLiteral("OldPass")) != current || !request.problems.isEmpty())
        return {
            unit(ChangePasswordResult, m_builder.changePasswordResult('F', QStringLiteral("Old password is wrong")))};
    // Once changed, only the NewPass text from the request is kept as the digest, so later logons
    // take the digest path in passwordMatches.
    account.remove(QLatin1String("password"));
    account.insert(QLatin1String("passwordDigest"), request.text(QStringLiteral("NewPass")));
    return {unit(ChangePasswordResult, m_builder.changePasswordResult('T', QStringLiteral("Password changed")))};
}

QList<QByteArray> SimDealer::quote(const SimRequest &request, const SimLinkState &link)
{
    using namespace SimMessageId;
    const QString code = cleaned(request.text(QStringLiteral("ContractFx")));
    const int index = m_scenario.indexOfRate(code);
    // An unknown contract gives an empty rate, whose Bid and Ask read as 0 in the dealer-accepts
    // reply.
    const QJsonObject rate = index >= 0 ? m_scenario.rates.at(index) : QJsonObject();
    switch (m_quoteAnswer) {
    case QuoteAnswer::Automatic:
        return {unit(
            AutoQuoteReply, m_builder.autoQuoteReply(code, request.number(QStringLiteral("ClientLot")), link.user))};
    case QuoteAnswer::NoQuoteManager:
        return {unit(NoQuoteManager)};
    case QuoteAnswer::DealerAccepts:
        return {unit(QMQuoteReply, m_builder.qmQuoteReply(link.user, code, 'A', num(rate, "Bid"), num(rate, "Ask")))};
    case QuoteAnswer::DealerRefuses:
        return {unit(QMQuoteReply, m_builder.qmQuoteReply(link.user, code, 'R', 0.0, 0.0))};
    }
    return {};
}

QList<QByteArray> SimDealer::deal(const SimRequest &request, const SimLinkState &link)
{
    using namespace SimMessageId;
    const QString code = cleaned(request.text(QStringLiteral("ContractFx")));
    const QString side = request.text(QStringLiteral("BuySellCode"));
    const double lots = request.number(QStringLiteral("Lots"));
    const double rate = request.number(QStringLiteral("Rate"));
    const int rateIndex = m_scenario.indexOfRate(code);
    const auto refuse = [this](const QString &reason) {
        return QList<QByteArray> {unit(AddNewTradeResult, m_builder.requestResult('F', reason))};
    };
    if (rateIndex < 0)
        return refuse(QStringLiteral("Unknown contract"));
    // Only a rate whose ActiveOrSuspend is "A" can be dealt; "S" or a missing field refuses.
    if (str(m_scenario.rates.at(rateIndex), "ActiveOrSuspend") != QLatin1String("A"))
        return refuse(QStringLiteral("Contract suspended"));
    if (side != QLatin1String("B") && side != QLatin1String("S"))
        return refuse(QStringLiteral("Invalid side"));
    // Written as !(x > 0) so that a NaN, a zero or a negative all refuse.
    if (!(lots > 0) || !(rate > 0))
        return refuse(QStringLiteral("Invalid lots or rate"));

    QList<QByteArray> positionUnits;
    double remaining = lots;
    const QString opposite = side == QLatin1String("B") ? QStringLiteral("S") : QStringLiteral("B");
    const QString refNum = cleaned(request.text(QStringLiteral("RefNum")));
    // Positions are offset when a reference is named or the deal isn't a lock trade; a lock trade
    // with no reference always opens a new position beside any opposite ones.
    const bool offsets = !refNum.isEmpty() || request.text(QStringLiteral("isLockTrade")) == QLatin1String("N");
    if (offsets) {
        // A named position is closed; an unlocked deal closes the oldest opposite positions first.
        QList<int> candidates;
        for (int i = 0; i < m_scenario.openPositions.size(); ++i) {
            const QJsonObject &p = m_scenario.openPositions.at(i);
            if (belongsTo(p, link) && cleaned(str(p, "ContractFx")) == code && str(p, "BuySellCode") == opposite
                && (refNum.isEmpty() || cleaned(str(p, "ReferenceID")) == refNum))
                candidates << i;
        }
        // References are compared as text, so "70002" comes before "70010" and the lower reference
        // is closed first.
        std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
            return cleaned(str(m_scenario.openPositions.at(a), "ReferenceID"))
                < cleaned(str(m_scenario.openPositions.at(b), "ReferenceID"));
        });
        QList<int> closed;
        for (int index : std::as_const(candidates)) {
            // Once the deal is absorbed, later candidates are left untouched.
            if (remaining <= lotEpsilon)
                break;
            closePosition(index, rate, remaining, link, positionUnits);
            closed << index;
        }
        // Remove from the back so that the other indexes stay valid.
        std::sort(closed.begin(), closed.end(), std::greater<int>());
        for (int index : std::as_const(closed)) {
            // Only fully closed positions are removed; a partly closed one stays with its reduced
            // Lots.
            if (num(m_scenario.openPositions.at(index), "Lots") <= lotEpsilon)
                m_scenario.openPositions.removeAt(index);
        }
    }

    const QDateTime now = serverTime();
    const QJsonObject contract = m_scenario.contracts.at(m_scenario.indexOfContract(code));
    // Lots not absorbed by closes open a new position on the deal's side: buying 5 against a sold
    // position of 3 closes it and opens 2 bought, valued two days after the trade date.
    if (remaining > lotEpsilon) {
        QJsonObject position {{"ReferenceID", QString::number(m_nextPositionRef++)}, {"ClientCode", link.user},
            {"ContractFx", code}, {"BuySellCode", side}, {"Lots", remaining}, {"Rate", rate},
            {"TradeDate", now.date().toString(QStringLiteral("yyyyMMdd"))},
            {"ValueDate", now.date().addDays(2).toString(QStringLiteral("yyyyMMdd"))}};
        refreshPosition(position);
        m_scenario.openPositions << position;
        positionUnits << unit(NewOpenPosition, m_builder.openPosition(position));
    }

    // Buying 2 lots of a 100000 contract at 1.1 gives CCY1Amt 200000 and CCY2Amt -220000; a sale
    // flips both signs.
    const double sign = side == QLatin1String("B") ? 1.0 : -1.0;
    const double ccy1 = sign * lots * num(contract, "ContractSize");
    // The trade is marked Square when any of its lots closed a position, and Open when all of them
    // opened one.
    QJsonObject trade {{"TradeNum", m_nextTradeNum++}, {"ClientCode", link.user}, {"ContractFx", code},
        {"BSCode", side}, {"Lots", lots}, {"ExecutedLots", lots}, {"Rate", rate},
        {"EntryDate", now.toString(isoFormat)}, {"TradeStatus", "Executed"},
        {"isLockTrade", request.text(QStringLiteral("isLockTrade"))}, {"TradeType", "Direct Dealing"},
        {"TradeDate", QDateTime(now.date(), QTime(0, 0)).toString(isoFormat)},
        {"ValueDate", QDateTime(now.date().addDays(2), QTime(0, 0)).toString(isoFormat)}, {"ReferenceRate", rate},
        {"CCY1Amt", ccy1}, {"CCY2Amt", -ccy1 * rate}, {"AcceptedBy", "AUTO"},
        {"OpenSquareIndicator", remaining < lots - lotEpsilon ? "Square" : "Open"}};
    m_scenario.trades << trade;
    // The acceptance comes first, then the new trade, then each position close and open in the
    // order they happened.
    return QList<QByteArray> {accepted(AddNewTradeResult), unit(NewTrade, m_builder.packedTrade(trade))}
    + positionUnits;
}

QByteArray SimDealer::accepted(int resultId) const
{
    // With short acceptance on, the result body comes from shortAcceptance() instead of a full 'S'
    // result.
    return unit(resultId, m_shortAcceptance ? m_builder.shortAcceptance() : m_builder.requestResult('S', QString()));
}

void SimDealer::closePosition(
    int index, double rate, double &remaining, const SimLinkState &link, QList<QByteArray> &units)
{
    using namespace SimMessageId;
    QJsonObject &position = m_scenario.openPositions[index];
    const double held = num(position, "Lots");
    // A close takes no more than the position holds: remaining 5 against 3 held closes 3 and
    // leaves remaining 2 for the next candidate.
    const double closed = std::min(remaining, held);
    remaining -= closed;
    // The close realizes its part of the position's result, which the enquiry then shows.
    QJsonObject part = position;
    // The copy carries only the closed lots, so the realized P&L covers just that part, priced at
    // the deal's rate.
    part.insert(QLatin1String("Lots"), closed);
    const double sign = str(position, "BuySellCode") == QLatin1String("B") ? 1.0 : -1.0;
    // The liquidation's Lots is signed, positive when a bought position is closed and negative for
    // a sold one, and its P&L is rounded to two decimals.
    m_scenario.liquidations << QJsonObject {{"ClientCode", link.user}, {"ContractFx", str(position, "ContractFx")},
        {"Lots", sign * closed}, {"Rate", num(position, "Rate")}, {"Reveal", rate},
        {"ProfitLoss", rounded(SimEnquiry(m_builder, m_scenario).profitLoss(part, rate), 2)}};
    // The client always hears that the position closed; a remainder is sent again as a new open
    // position with its P&L refreshed.
    units << unit(OpenPositionClosed, m_builder.openPositionClosed(str(position, "ReferenceID")));
    position.insert(QLatin1String("Lots"), held - closed);
    if (held - closed > lotEpsilon)
        units << unit(NewOpenPosition, m_builder.openPosition(refreshPosition(position))); // the rest stays open
}

QList<QByteArray> SimDealer::placeOrder(const SimRequest &request, const SimLinkState &link)
{
    using namespace SimMessageId;
    const QString code = cleaned(request.text(QStringLiteral("ContractFx")));
    const QString type = request.text(QStringLiteral("OrderTypeCode"));
    const QString side = request.text(QStringLiteral("BuySellCode"));
    const double lots = request.number(QStringLiteral("Lots"));
    const double rate = request.number(QStringLiteral("Rate"));
    const auto refuse = [this](const QString &reason) {
        return QList<QByteArray> {unit(AddNewOrderResult, m_builder.requestResult('F', reason))};
    };
    const int rateIndex = m_scenario.indexOfRate(code);
    if (rateIndex < 0)
        return refuse(QStringLiteral("Unknown contract"));
    // Only the order type codes L, S and O are taken.
    if (type != QLatin1String("L") && type != QLatin1String("S") && type != QLatin1String("O"))
        return refuse(QStringLiteral("Invalid order type"));
    if (side != QLatin1String("B") && side != QLatin1String("S"))
        return refuse(QStringLiteral("Invalid side"));
    if (!(lots > 0) || !(rate > 0))
        return refuse(QStringLiteral("Invalid lots or rate"));
    const QString tooNear
        = SimOrderDistance::refusal(m_scenario, code, side, type, rate, request.number(QStringLiteral("OcoStopRate")));
    // A non-empty reason from SimOrderDistance refuses the order with that text.
    if (!tooNear.isEmpty())
        return refuse(tooNear);

    const QDateTime now = serverTime();
    const QJsonObject &market = m_scenario.rates.at(rateIndex);
    const QJsonObject contract = m_scenario.contracts.at(m_scenario.indexOfContract(code));
    const double ccy1 = (side == QLatin1String("B") ? 1.0 : -1.0) * lots * num(contract, "ContractSize");
    const QDateTime expiry = request.dateTime(QStringLiteral("ExpiryDate"));
    // A buy order's reference rate is the market ask and a sell's the bid; TriggerOrder is
    // truncated to an int.
    QJsonObject order {{"OrderNum", m_nextOrderNum++}, {"ClientCode", link.user}, {"ContractFx", code},
        {"BSCode", side}, {"Lots", lots}, {"Rate", rate}, {"OrderDate", now.toString(isoFormat)},
        {"OrderStatus", "Placed"}, {"isLockTrade", request.text(QStringLiteral("isLockTrade"))},
        {"ExpiryMode", request.text(QStringLiteral("ExpiryMode"))}, {"ExpiryDate", expiry.toString(isoFormat)},
        {"OrderType", type}, {"ReferenceRate", side == QLatin1String("B") ? num(market, "Ask") : num(market, "Bid")},
        {"CCY1Amt", ccy1}, {"CCY2Amt", -ccy1 * rate}, {"AcceptedBy", "AUTO"}, {"Creator", link.user},
        {"LastModifiedBy", link.user}, {"LastModifiedDate", now.toString(isoFormat)},
        {"ClosingPosition", cleaned(request.text(QStringLiteral("RefNum")))},
        {"TriggerOrderNum", static_cast<int>(request.number(QStringLiteral("TriggerOrder")))}};
    m_scenario.orders << order;
    return {accepted(AddNewOrderResult), unit(NewOrder, m_builder.packedOrder(order))};
}

QList<QByteArray> SimDealer::cancelOrder(const SimRequest &request, const SimLinkState &link)
{
    using namespace SimMessageId;
    // RefCode is read as a number and cast to qint32 to match OrderNum.
    const qint32 number = static_cast<qint32>(request.number(QStringLiteral("RefCode")));
    const QString ticketType = request.text(QStringLiteral("TicketType"));
    // Only the ticket type's first character is echoed back in a failure; an empty ticket type
    // sends NUL.
    const char typeByte = ticketType.isEmpty() ? '\0' : ticketType.at(0).toLatin1();
    if (ticketType == QLatin1String("O")) {
        for (int i = 0; i < m_scenario.orders.size(); ++i) {
            // The loop works on a copy, so the stored order is changed only by moving it to the
            // inactive list.
            QJsonObject order = m_scenario.orders.at(i);
            if (order.value(QLatin1String("OrderNum")).toInt() != number || !belongsTo(order, link)
                || !isWorking(order))
                continue;
            const QString now = serverTime().toString(isoFormat);
            order.insert(QLatin1String("OrderStatus"), QStringLiteral("Cancelled"));
            order.insert(QLatin1String("LastModifiedBy"), link.user);
            order.insert(QLatin1String("LastModifiedDate"), now);
            order.insert(QLatin1String("Remarks"), request.text(QStringLiteral("Reason")));
            // Cancelling moves the order out of the working list, so a second cancel of the same
            // number fails.
            m_scenario.orders.removeAt(i);
            m_scenario.inactiveOrders << order;
            return {unit(CancelOrderTradeResult, m_builder.cancelResult(number, 'O', 'S', QStringLiteral("Cancelled"))),
                unit(OrderStatusUpdate, m_builder.orderStatusUpdate(order))};
        }
        return {unit(CancelOrderTradeResult,
            m_builder.cancelResult(number, 'O', 'F', QStringLiteral("No working order of that number")))};
    }
    // Any ticket type other than "O" is refused, including trades.
    return {unit(CancelOrderTradeResult,
        m_builder.cancelResult(number, typeByte, 'F', QStringLiteral("Only orders can be cancelled")))};
}

QList<QByteArray> SimDealer::orderHistory(const SimRequest &request, const SimLinkState &link) const
{
    using namespace SimMessageId;
    // Both ends of the date range are inclusive, and only the date part of each stamp is compared.
    const QDate start = request.dateTime(QStringLiteral("StartDate")).date();
    const QDate end = request.dateTime(QStringLiteral("EndDate")).date();
    QList<QByteArray> bodies;
    for (const QJsonObject &order : std::as_const(m_scenario.inactiveOrders)) {
        const QDate day = SimMessageBuilder::dateOf(order, QStringLiteral("OrderDate")).date();
        if (belongsTo(order, link) && day >= start && day <= end)
            bodies << m_builder.packedOrder(withClient(order, link));
    }
    return QList<QByteArray> {unit(InactiveOrderListBegin)} + list(InactiveOrderRecord, InactiveOrderListEnd, bodies);
}

QList<QByteArray> SimDealer::tradeHistory(const SimRequest &request, const SimLinkState &link) const
{
    using namespace SimMessageId;
    const QDate start = request.dateTime(QStringLiteral("StartDate")).date();
    const QDate end = request.dateTime(QStringLiteral("EndDate")).date();
    QList<QByteArray> bodies;
    for (const QJsonObject &trade : std::as_const(m_scenario.inactiveTrades)) {
        const QDate day = SimMessageBuilder::dateOf(trade, QStringLiteral("TradeDate")).date();
        if (belongsTo(trade, link) && day >= start && day <= end)
            bodies << m_builder.packedTrade(withClient(trade, link));
    }
    return QList<QByteArray> {unit(InactiveTradeListBegin)} + list(InactiveTradeRecord, InactiveTradeListEnd, bodies);
}

QList<QByteArray> SimDealer::enquiry(const SimLinkState &link) const
{
    // The enquiry is built from the live scenario, so it includes liquidations made by deals in
    // this run.
    return SimEnquiry(m_builder, m_scenario).answer(link.user, serverTime().date());
}

QByteArray SimDealer::priceTick(const QString &contract)
{
    const int index = m_scenario.indexOfRate(contract);
    if (index < 0)
        return QByteArray();
    QJsonObject &rate = m_scenario.rates[index];
    const int decimals = rate.value(QLatin1String("PriceDecimalPlace")).toInt();
    // A random walk of up to three points either way, the spread kept.
    const double step = static_cast<double>(m_random.bounded(-3, 4)) * std::pow(10.0, -decimals);
    // Rounding to the rate's decimals keeps floating-point drift out of the stored prices after
    // many steps.
    const double bid = rounded(num(rate, "Bid") + step, decimals);
    const double ask = rounded(num(rate, "Ask") + step, decimals);
    rate.insert(QLatin1String("Bid"), bid);
    rate.insert(QLatin1String("Ask"), ask);
    SimDayRange::widen(rate, bid, ask);
    rate.insert(QLatin1String("LastUpdated"), serverTime().toString(isoFormat));
    // The quote counter runs across all contracts and is zero-padded to eight digits, as in
    // "EURUSD-00000012".
    rate.insert(
        QLatin1String("QuoteRef"), QStringLiteral("%1-%2").arg(contract).arg(++m_quoteCount, 8, 10, QLatin1Char('0')));
    // An unknown contract returns an empty array; the tick carries the whole updated rate record.
    return unit(SimMessageId::PriceTick, m_builder.priceRecord(rate));
}

QString SimDealer::randomActiveContract()
{
    QStringList active;
    for (const QJsonObject &rate : std::as_const(m_scenario.rates)) {
        if (str(rate, "ActiveOrSuspend") == QLatin1String("A"))
            active << str(rate, "ContractID");
    }
    // Returns an empty string when no contract is active, and draws from the generator only when
    // one is.
    return active.isEmpty() ? QString()
                            : active.at(static_cast<int>(m_random.bounded(static_cast<int>(active.size()))));
}

QByteArray SimDealer::setContractActive(const QString &contract, bool active)
{
    const int index = m_scenario.indexOfRate(contract);
    if (index < 0)
        return QByteArray();
    QJsonObject &rate = m_scenario.rates[index];
    rate.insert(QLatin1String("ActiveOrSuspend"), active ? QStringLiteral("A") : QStringLiteral("S"));
    rate.insert(QLatin1String("LastUpdated"), serverTime().toString(isoFormat));
    // The status change is sent as a full rate record, and an unknown contract returns an empty
    // array.
    return unit(SimMessageId::ContractStatusUpdate, m_builder.priceRecord(rate));
}

QJsonObject &SimDealer::refreshPosition(QJsonObject &position) const
{
    // Current rate and floating P&L at the price the position would close at now.
    const QString code = cleaned(str(position, "ContractFx"));
    const int rateIndex = m_scenario.indexOfRate(code);
    const int contractIndex = m_scenario.indexOfContract(code);
    if (rateIndex < 0 || contractIndex < 0)
        return position;
    const QJsonObject &rate = m_scenario.rates.at(rateIndex);
    const bool bought = str(position, "BuySellCode") == QLatin1String("B");
    // A bought position would close by selling at the bid, a sold one by buying at the ask.
    const double current = bought ? num(rate, "Bid") : num(rate, "Ask");
    const double size = num(m_scenario.contracts.at(contractIndex), "ContractSize");
    // Bought 2 lots at 1.1000 with size 100000 and bid 1.1050 gives 0.0050 × 2 × 100000 = 1000; a
    // sold position flips the sign.
    const double pl = (current - num(position, "Rate")) * num(position, "Lots") * size * (bought ? 1.0 : -1.0);
    position.insert(QLatin1String("CurrentRate"), current);
    position.insert(QLatin1String("FloatingPL"), rounded(pl, 2));
    return position;
}

bool SimDealer::belongsTo(const QJsonObject &record, const SimLinkState &link) const
{
    const QString owner = str(record, "ClientCode");
    // A record with no owner is shared, so it is listed to every logged-on user.
    return owner.isEmpty() || owner == link.user;
}

QJsonObject SimDealer::withClient(QJsonObject record, const SimLinkState &link) const
{
    // Only empty owners are filled in; the copy goes out and the stored record keeps its empty
    // ClientCode.
    if (str(record, "ClientCode").isEmpty())
        record.insert(QLatin1String("ClientCode"), link.user);
    return record;
}
