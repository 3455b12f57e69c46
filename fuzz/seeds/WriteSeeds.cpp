// Writes the seed corpora of the fuzz targets with the test server's own encoders, from the
// demo scenario: velmora-fuzz-seeds DATA_FOLDER CORPUS_FOLDER. Each seed is one valid input.
#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "SimCodePage.h"
#include "SimDealer.h"
#include "SimMessageBuilder.h"
#include "SimMessageId.h"

namespace {

using namespace SimMessageId;

// A short name for the builder's framing of an id and a body. The body is empty by default, as it
// is for list ends and plain replies.
QByteArray unit(int id, const QByteArray &body = QByteArray())
{
    return SimMessageBuilder::unit(id, body);
}

// Puts each seed under a folder named after its target, inside the corpus root. A failed open or a
// short write is reported and remembered but does not stop the run, so every seed is tried and
// main's exit code shows whether any failed.
class SeedWriter
{
public:
    explicit SeedWriter(const QString &root)
        : m_root(root)
    { }

    void write(const QString &target, const QString &name, const QByteArray &bytes)
    {
        const QDir dir(m_root + QLatin1Char('/') + target);
        // mkpath also makes any missing parent folders and succeeds when the folder already
        // exists. Its result is not checked, so a folder that cannot be made shows up as a failed
        // open below.
        QDir().mkpath(dir.path());
        QFile file(dir.filePath(name));
        // A write that stores fewer bytes than the seed holds counts as a failure, just as a
        // failed open does.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            m_failed = true;
        }
    }
    bool failed() const { return m_failed; }

private:
    QString m_root;
    bool m_failed = false;
};

// A file that is missing or cannot be read gives an empty array, so its seed is still written, but
// empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives one unit per record, each body made by encode, and then the end unit when endId is
// non-zero. With three rates and an end id the result is four units. With endId 0, as for price
// ticks, no end unit is added.
template<typename Encode> QByteArray list(int recordId, int endId, const QList<QJsonObject> &records, Encode encode)
{
    QByteArray units;
    for (const QJsonObject &record : records)
        units += unit(recordId, encode(record));
    return endId ? units + unit(endId) : units;
}

void writeInbound(SeedWriter &out, const SimScenario &s, const SimMessageBuilder &b)
{
    const auto contract = [&](const QJsonObject &r) { return b.contractInfoRecord(r); };
    const auto rate = [&](const QJsonObject &r) { return b.priceRecord(r); };
    const auto order = [&](const QJsonObject &r) { return b.packedOrder(r); };
    const auto trade = [&](const QJsonObject &r) { return b.packedTrade(r); };
    const auto position = [&](const QJsonObject &r) { return b.openPosition(r); };
    // value(0) on an empty list gives an empty object, so these seeds are still written for a
    // scenario without orders, trades or positions, with bodies built from empty objects.
    const QJsonObject firstOrder = s.orders.value(0);
    const QJsonObject firstTrade = s.trades.value(0);
    const QJsonObject firstPosition = s.openPositions.value(0);
    // The first contract's code and the first account's user name are reused by the quote,
    // position-change and enquiry seeds.
    const QString contractCode = s.contracts.value(0).value(QLatin1String("ContractFx")).toString();
    const QString client = s.accounts.value(0).value(QLatin1String("user")).toString();

    out.write("inbound", "contract-list", list(ContractInfoRecord, ContractInfoListEnd, s.contracts, contract));
    // The rate list opens with its own begin unit, which the contract list above does not have.
    out.write("inbound", "rate-list", unit(FxRateListBegin) + list(FxRateRecord, FxRateListEnd, s.rates, rate));
    // The same rate records, framed as ticks and without any end unit.
    out.write("inbound", "price-ticks", list(PriceTick, 0, s.rates, rate));
    // One system-info record is made per name/value pair of the scenario, between the begin unit
    // and the end unit.
    QByteArray systemInfo = unit(SystemInfoListBegin);
    for (const auto &[name, value] : s.systemInfo)
        systemInfo += unit(SystemInfoRecord, b.systemInfoRecord(name, value));
    out.write("inbound", "system-info-list", systemInfo + unit(SystemInfoListEnd));
    out.write("inbound", "active-trade-list", list(ActiveTradeRecord, ActiveTradeListEnd, s.trades, trade));
    out.write("inbound", "active-order-list", list(ActiveOrderRecord, ActiveOrderListEnd, s.orders, order));
    out.write(
        "inbound", "open-position-list", list(OpenPositionRecord, OpenPositionListEnd, s.openPositions, position));
    // A fixed date and time make this seed the same on every run.
    out.write("inbound", "download-ends",
        unit(OrderApprovalListEnd)
            + unit(SystemDayReply, b.systemDayReply(QDateTime(QDate(2024, 3, 5), QTime(9, 30)))));
    out.write("inbound", "inactive-trade-list",
        unit(InactiveTradeListBegin) + list(InactiveTradeRecord, InactiveTradeListEnd, s.inactiveTrades, trade));
    out.write("inbound", "inactive-order-list",
        unit(InactiveOrderListBegin) + list(InactiveOrderRecord, InactiveOrderListEnd, s.inactiveOrders, order));
    out.write("inbound", "new-trade-and-order",
        unit(NewOrder, order(firstOrder)) + unit(NewTrade, trade(firstTrade))
            + unit(NewOpenPosition, position(firstPosition)));
    out.write("inbound", "status-updates",
        unit(OrderStatusUpdate, b.orderStatusUpdate(firstOrder))
            + unit(TradeStatusUpdate, b.tradeStatusUpdate(firstTrade)));
    out.write("inbound", "position-closed",
        unit(OpenPositionClosed, b.openPositionClosed(firstPosition.value(QLatin1String("ReferenceID")).toString())));
    out.write("inbound", "contract-status",
        unit(ContractStatusUpdate, b.priceRecord(s.rates.value(0))) + unit(HeartBeatReply));
    out.write("inbound", "quotes",
        unit(AutoQuoteReply, b.autoQuoteReply(contractCode, 1.0, client)) + unit(NoQuoteManager)
            + unit(QMQuoteReply, b.qmQuoteReply(client, contractCode, 'A', 1.0852, 1.0855)));
    out.write(
        "inbound", "position-change", unit(PosChangeReminder, b.posChangeReminder(client, contractCode, "BO1", 40001)));
    out.write("inbound", "request-results",
        unit(AddNewTradeResult, b.requestResult('T', "done")) + unit(AddNewOrderResult, b.requestResult('F', "refused"))
            + unit(CancelOrderTradeResult, b.cancelResult(40001, 'O', 'T', "cancelled")));
    out.write("inbound", "password-results",
        unit(ChangePasswordResult, b.changePasswordResult('T', "changed"))
            + unit(ChangePasswordResult, b.changePasswordResult('F', "refused")));
    // Three units with empty bodies, one after another.
    out.write("inbound", "logon-answers", unit(LogonFailed) + unit(ReLogonFailed) + unit(ReLogonAccepted));
    // Units arriving while the client's re-logon and reload run (the inbound target's first
    // bytes 0xFE 0xED, then the turns of the event loop before they arrive): before the
    // re-logon is answered, and in the middle of the download.
    out.write("inbound", "during-relogon",
        QByteArray("\xFE\xED\x01", 3) + unit(HeartBeatReply) + list(PriceTick, 0, s.rates, rate));
    // The third byte 0x0C asks for twelve turns of the event loop; the target reduces it modulo
    // 16. The seed above asks for one turn.
    out.write("inbound", "during-reload", QByteArray("\xFE\xED\x0C", 3) + list(PriceTick, 0, s.rates, rate));
    // The same row object is passed to each of the five enquiry record builders below.
    const QJsonObject row {{"ClientCode", client}, {"ContractFx", contractCode}, {"CCY", "USD"}, {"Lots", 1.0},
        {"Amount", 1000.0}, {"Balance", 1000.0}};
    out.write("inbound", "enquiry",
        unit(ClientEnquiryBegin) + unit(ClientInfoRecord, b.clientInfoRecord(s.accounts.value(0)))
            + unit(DayTradeRecord, b.dayTradeRecord(row)) + unit(DayTradeListEnd)
            + unit(DailyLiquidationRecord, b.dailyLiquidationRecord(row)) + unit(DailyLiquidationListEnd)
            + unit(OutstandingPositionRecord, b.outstandingPositionRecord(row)) + unit(OutstandingPositionListEnd)
            + unit(DepositInOutRecord, b.depositInOutRecord(row)) + unit(DepositInOutListEnd)
            + unit(CCYBalanceRecord, b.ccyBalanceRecord(row)) + unit(CCYBalanceListEnd) + unit(ClientEnquiryEnd));
}

// These bodies are the packed records alone, without unit framing, because the packed targets
// decode the raw input. The last byte of each also chooses the code page in the target. Every
// active order and trade gets a seed, but at most three inactive ones of each kind do.
void writePacked(SeedWriter &out, const SimScenario &s, const SimMessageBuilder &b)
{
    for (int i = 0; i < s.orders.size(); ++i)
        out.write("packed_order", QStringLiteral("order-%1").arg(i), b.packedOrder(s.orders.at(i)));
    for (int i = 0; i < s.inactiveOrders.size() && i < 3; ++i)
        out.write("packed_order", QStringLiteral("inactive-order-%1").arg(i), b.packedOrder(s.inactiveOrders.at(i)));
    for (int i = 0; i < s.trades.size(); ++i)
        out.write("packed_trade", QStringLiteral("trade-%1").arg(i), b.packedTrade(s.trades.at(i)));
    for (int i = 0; i < s.inactiveTrades.size() && i < 3; ++i)
        out.write("packed_trade", QStringLiteral("inactive-trade-%1").arg(i), b.packedTrade(s.inactiveTrades.at(i)));
}

// Each seed starts with a code-page byte and then a decoder byte. Index 0 is left empty because
// decoder 0 selects the single-field readings, which are written separately below.
void writeFixedLayouts(SeedWriter &out, const SimScenario &s, const SimMessageBuilder &b)
{
    const QString contractCode = s.contracts.value(0).value(QLatin1String("ContractFx")).toString();
    const QString client = s.accounts.value(0).value(QLatin1String("user")).toString();
    // The decoders in the target's order, after the single-field readings (0).
    const QByteArray bodies[] = {
        QByteArray(),
        b.priceRecord(s.rates.value(0)),
        b.priceRecord(s.rates.value(1)),
        b.autoQuoteReply(contractCode, 2.0, client),
        b.posChangeReminder(client, contractCode, "BO1", 40001),
        b.qmQuoteReply(client, contractCode, 'A', 1.0852, 1.0855),
        b.openPosition(s.openPositions.value(0)),
        b.orderStatusUpdate(s.orders.value(0)),
        b.tradeStatusUpdate(s.trades.value(0)),
    };
    // Code pages 0 to 2 each get the 8 decoder seeds and the 9 field kinds, which makes 3 × (8 +
    // 9) = 51 seeds.
    for (char language = 0; language < 3; ++language) {
        for (int decoder = 1; decoder < int(std::size(bodies)); ++decoder) {
            out.write("fixed_layouts", QStringLiteral("decoder-%1-codepage-%2").arg(decoder).arg(int(language)),
                QByteArray(1, language) + char(decoder) + bodies[decoder]);
        }
        // One reading of each kind: kind, offset, width, then the bytes of a price record.
        for (char kind = 0; kind < 9; ++kind) {
            // Kind 8 reads from offset 0 and every other kind from offset 10, each 20 bytes wide,
            // over the first rate's price record.
            out.write("fixed_layouts", QStringLiteral("field-%1-codepage-%2").arg(int(kind)).arg(int(language)),
                QByteArray(1, language) + char(0) + kind + char(kind == 8 ? 0 : 10) + char(20) + bodies[1]);
        }
    }
}

void writeFiles(SeedWriter &out, const QString &data)
{
    // The settings seeds are the data folder's own files, copied byte for byte; a file that is
    // missing gives an empty seed.
    for (const char *name : {"login.txt", "Preference.ini", "RateMonitor.ini"})
        out.write("settings_file", QString::fromLatin1(name), readFile(data + QLatin1Char('/') + QLatin1String(name)));
    const char *const words[] = {"DefinEng.dat", "DefinChi.dat", "DefinTB.dat"};
    // The leading byte 0, 1 or 2 selects DefinEng, DefinChi or DefinTB in the word-file target,
    // which takes the byte modulo 4. This matches the file the bytes come from, and Other.dat gets
    // no seed.
    for (char file = 0; file < 3; ++file) {
        const QString name = QString::fromLatin1(words[int(file)]);
        out.write("word_file", name, QByteArray(1, file) + readFile(data + QStringLiteral("/lang/") + name));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 for a scenario that will not load or any seed not written,
    // and 0 otherwise.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    SimDealer dealer;
    const QString problem
        = dealer.loadScenario(QJsonDocument::fromJson(readFile(data + QStringLiteral("/demo-scenario.json"))).object());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "demo scenario: %s\n", qPrintable(problem));
        return 1;
    }
    const SimMessageBuilder builder(dealer.codePage());
    SeedWriter out(QString::fromLocal8Bit(argv[2]));
    // Each writer runs even after an earlier write has failed. failed() reports any failure at the
    // end.
    writeInbound(out, dealer.scenario(), builder);
    writePacked(out, dealer.scenario(), builder);
    writeFixedLayouts(out, dealer.scenario(), builder);
    writeFiles(out, data);
    return out.failed() ? 1 : 0;
}
