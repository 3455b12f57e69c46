// The inbound fuzzer's framing of mutated streams: the units it leaves are ones the reader
// takes, so that mutated inputs reach the handlers instead of breaking the link.
#include <gtest/gtest.h>

#include <random>

#include <QFile>
#include <QtEndian>

#include "InboundFraming.h"
#include "inbound/MessageTable.h"

namespace {

QByteArray framed(QByteArray stream)
{
    stream.resize(qsizetype(InboundFraming::frame(reinterpret_cast<std::uint8_t *>(stream.data()), stream.size())));
    return stream;
}

// The first unit the reader would not take, by its offset; -1 when it takes them all.
qsizetype firstUnitNotTaken(const QByteArray &stream)
{
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (!MessageTable::instance().canBe(id, length))
            return at;
        at += 4 + length;
    }
    return at < stream.size() ? at : -1; // a header cut short
}

} // namespace

TEST(InboundFraming, EveryUnitOfAFramedStreamIsOneTheReaderTakes)
{
    std::mt19937 chance(29);
    for (int round = 0; round < 200; ++round) {
        QByteArray stream(qsizetype(chance() % 3000), '\0');
        for (char &byte : stream)
            byte = char(chance());
        // Ids the handlers take, some of the time, with lengths off by a little or a lot.
        if (round % 2 == 0 && stream.size() >= 4)
            qToLittleEndian<quint16>(quint16(50), stream.data());
        const QByteArray result = framed(stream);
        SCOPED_TRACE(round);
        EXPECT_EQ(firstUnitNotTaken(result), -1);
        EXPECT_LE(result.size(), stream.size());
        EXPECT_GE(result.size(), stream.size() - 3);
    }
}

TEST(InboundFraming, AStreamTheServerCouldSendIsLeftAsItIs)
{
    QFile seed(QStringLiteral(VELMORA_FUZZ_DIR "/corpus/inbound/new-trade-and-order"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray stream = seed.readAll();
    ASSERT_EQ(firstUnitNotTaken(stream), -1);
    EXPECT_EQ(framed(stream), stream);
}
