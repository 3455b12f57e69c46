/*
 * Pins the little-endian binary layout shared by ByteWriter and ByteReader against one golden
 * buffer: the writer must produce it byte for byte and the reader must recover every field from
 * it. Text fields go through AnsiCodec, so their bytes depend on the current language, and every
 * read that reaches past the body throws a RuntimeError of kind ShortBody.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/AnsiCodec.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/RuntimeError.h"

namespace {

// int16 -2, int32 0x01020304, double 1.5, OLE date -1.25, "EUR" in 5 bytes, byte 'B'.
const QByteArray kGolden = QByteArray::fromHex("feff"
                                               "04030201"
                                               "000000000000f83f"
                                               "000000000000f4bf"
                                               "4555520000"
                                               "42");

} // namespace

TEST(ByteWriter, WritesLittleEndianFields)
{
    ByteWriter writer;
    // Each call returns the writer so fields chain; text pads EUR with NULs to its 5-byte width,
    // giving 2+4+8+8+5+1 = 28 bytes.
    writer.int16(-2).int32(0x01020304).real(1.5).oleDate(-1.25).text(QStringLiteral("EUR"), 5).byte('B');
    EXPECT_EQ(writer.data().toHex(), kGolden.toHex());
    EXPECT_EQ(writer.size(), kGolden.size());

    ByteWriter dates;
    // date takes a QDateTime and must write the same eight bytes that oleDate wrote for -1.25,
    // followed by the two raw bytes unchanged.
    dates.date(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).bytes(QByteArrayView("\x01\x02", 2));
    EXPECT_EQ(dates.data().toHex(), "000000000000f4bf0102");
}

TEST(ByteReader, ReadsLittleEndianFields)
{
    const ByteReader reader(kGolden);
    EXPECT_EQ(reader.size(), kGolden.size());
    // Offsets follow the field sizes of kGolden: 0, 2, 6, 14, 22 and 27.
    EXPECT_EQ(reader.int16At(0), -2);
    EXPECT_EQ(reader.uint16At(0), 0xfffe);
    EXPECT_EQ(reader.int32At(2), 0x01020304);
    EXPECT_EQ(reader.doubleAt(6), 1.5);
    EXPECT_EQ(reader.oleDateAt(14), -1.25);
    EXPECT_EQ(reader.dateAt(14), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // textAt keeps the two padding NULs as characters; cleanTextAt removes them.
    EXPECT_EQ(reader.textAt(22, 5), QString::fromUtf16(u"EUR\0\0", 5));
    EXPECT_EQ(reader.cleanTextAt(22, 5), QStringLiteral("EUR"));
    EXPECT_EQ(reader.bytesAt(27, 1), QByteArrayView("B"));
}

TEST(ByteReader, CleanTextTurnsNulIntoBlankAndTrimsBlanksOnly)
{
    const QByteArray body("\0 A\0B \0\tC\t ", 11);
    const ByteReader reader(body);
    // Bytes 0 to 5 are NUL, blank, A, NUL, B, blank: NULs become blanks and the outer blanks are
    // trimmed, giving "A B"; bytes 6 to 10 keep their tabs, since only blanks are trimmed.
    EXPECT_EQ(reader.cleanTextAt(0, 6), QStringLiteral("A B"));
    EXPECT_EQ(reader.cleanTextAt(6, 5), QStringLiteral("\tC\t"));
}

TEST(ByteReader, TextIsDecodedThroughTheCodePage)
{
    AnsiCodec::setLanguage(QStringLiteral("S"));
    const QByteArray body = QByteArray::fromHex("d6d0cec40000");
    const ByteReader reader(body);
    // Both reads happen while S is in force and the checks run after E is restored, so the strings
    // already hold decoded text; six bytes give four characters, two double-byte ones and two
    // NULs.
    const QString text = reader.textAt(0, 6);
    const QString clean = reader.cleanTextAt(0, 6);
    AnsiCodec::setLanguage(QStringLiteral("E"));
    EXPECT_EQ(text, QString::fromUtf16(u"中文\0\0", 4));
    EXPECT_EQ(clean, QStringLiteral("中文"));
}

TEST(ByteReader, ReadsPastTheEndThrowShortBody)
{
    const QByteArray body(10, 'x');
    const ByteReader reader(body);
    const ByteReader empty {QByteArrayView()};
    const struct
    {
        const char *what;
        std::function<void()> read;
    } cases[] = {
        {"int16 over the end", [&] { reader.int16At(9); }},
        {"uint16 over the end", [&] { reader.uint16At(9); }},
        {"int32 over the end", [&] { reader.int32At(7); }},
        {"double over the end", [&] { reader.doubleAt(3); }},
        {"date over the end", [&] { reader.dateAt(4); }},
        {"bytes after the end", [&] { reader.bytesAt(10, 1); }},
        {"negative offset", [&] { reader.bytesAt(-1, 2); }},
        {"negative count", [&] { reader.bytesAt(2, -1); }},
        {"text wider than the body", [&] { reader.textAt(0, 11); }},
        {"clean text wider than the body", [&] { reader.cleanTextAt(5, 6); }},
        {"offset near INT_MAX", [&] { reader.int32At(2'147'483'646); }},
        {"empty body", [&] { empty.int32At(0); }},
    };
    // Each case reaches at least one byte past the 10-byte body, for example int16At(9) needs
    // bytes 9 and 10; the offset 2'147'483'646 plus four overflows int, yet must still report
    // ShortBody.
    for (const auto &c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.kind(), RuntimeError::Kind::ShortBody) << c.what;
        }
    }
    // Reads that end exactly at the end of the body are allowed, including a zero-length read at
    // offset 10.
    EXPECT_EQ(reader.bytesAt(10, 0).size(), 0);
    EXPECT_EQ(reader.bytesAt(6, 4).size(), 4);
}
