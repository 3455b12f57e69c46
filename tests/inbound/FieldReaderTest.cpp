/*
 * Checks `FieldReader`, which reads typed fields at byte offsets from a message body: raw and
 * cleaned single-byte text, multi-byte text in the current code page, little-endian int32, double
 * and OLE date, and date text. A read that fails throws a `RuntimeError`, and `failureOf` turns
 * that error into its `Kind` so a test can compare it.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QByteArray>

#include "core/CoreTestSupport.h"
#include "inbound/FieldReader.h"
#include "platform/RuntimeError.h"

namespace {

RuntimeError::Kind failureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const RuntimeError &error) {
        return error.kind();
    }
    // A read that does not throw is recorded as a test failure, and `InvalidState` is returned so
    // that the caller's comparison fails as well.
    ADD_FAILURE() << "the read did not fail";
    return RuntimeError::Kind::InvalidState;
}

// Every encoding, read from a body that lacks the field's last byte, fails; with that
// byte it reads. The bodies are led by 3 bytes so that the offset counts.
TEST(FieldReaderTest, AFieldReachingOneByteBeyondTheBodyFails)
{
    struct Case
    {
        const char *encoding;
        QByteArray field;
        std::function<void(const FieldReader &)> read;
    };
    // The fields take 4 bytes for text and `I4`, 8 for `F8` and `D8`, and 10 for `Y10`. The "xx"
    // after the eight date digits does not stop the date from reading.
    const Case cases[] = {
        {"An", "ABCD", [](const FieldReader &r) { r.fixedText(3, 4); }},
        {"An*", "AB  ", [](const FieldReader &r) { r.cleanText(3, 4); }},
        {"Mn", "ABCD", [](const FieldReader &r) { r.multiByteText(3, 4); }},
        {"Mn*", QByteArray("AB\0\0", 4), [](const FieldReader &r) { r.cleanMultiByteText(3, 4); }},
        {"I4", QByteArray(4, '\x01'), [](const FieldReader &r) { r.int32(3); }},
        {"F8", QByteArray(8, '\0'), [](const FieldReader &r) { r.real(3); }},
        {"D8", QByteArray(8, '\0'), [](const FieldReader &r) { r.oleDate(3); }},
        {"Y10", "20240131xx", [](const FieldReader &r) { r.dateText(3); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        const QByteArray whole = QByteArray(3, 'x') + c.field;
        // Dropping the last byte leaves the field ending one byte past the body.
        const QByteArray cut = whole.chopped(1);
        EXPECT_EQ(failureOf([&] { c.read(FieldReader(cut)); }), RuntimeError::Kind::ShortBody);
        EXPECT_NO_THROW(c.read(FieldReader(whole)));
    }
}

TEST(FieldReaderTest, NumbersAndDatesAreLittleEndian)
{
    // The three values are 4, 8 and 8 bytes long, at offsets 0, 4 and 12.
    const QByteArray body = QByteArray::fromHex("feffffff"
                                                "000000000000f83f"
                                                "00000000901de640");
    const FieldReader reader(body);
    EXPECT_EQ(reader.int32(0), -2);
    EXPECT_EQ(reader.real(4), 1.5);
    // 45292.5 days is 2024-01-01, and the half day gives 12:00.
    EXPECT_EQ(reader.oleDate(12), QDateTime(QDate(2024, 1, 1), QTime(12, 0))); // 45292.5
}

TEST(FieldReaderTest, CleanedTextTurnsNulIntoBlankAndTrimsBlanksOnly)
{
    const QByteArray body("\0 A\0B\t \0", 8);
    const FieldReader reader(body);
    EXPECT_EQ(reader.fixedText(0, 8), QString::fromLatin1("\0 A\0B\t \0", 8));
    // NULs become blanks, giving " A B\t  ". Only blanks are then trimmed, so the tab stays: "A
    // B\t".
    EXPECT_EQ(reader.cleanText(0, 8), QStringLiteral("A B\t"));
    EXPECT_EQ(reader.cleanMultiByteText(0, 8), QStringLiteral("A B\t"));
}

// Fixed text takes one byte at a time; multi-byte text decodes a double-byte character
// of the code page as one character.
TEST(FieldReaderTest, OnlyMultiByteTextJoinsDoubleByteCharacters)
{
    const CodePageScope chinese(QStringLiteral("S"));
    const QByteArray body = QByteArray("\xD6\xD0", 2) + "AB";
    const FieldReader reader(body);
    EXPECT_EQ(reader.multiByteText(0, 4), QString::fromUtf8("\xE4\xB8\xAD") + QStringLiteral("AB"));
    const QString fixed = reader.fixedText(0, 4);
    // Without joining, each of the 4 bytes gives its own character.
    EXPECT_EQ(fixed.size(), 4);
    EXPECT_EQ(fixed.right(2), QStringLiteral("AB"));
}

TEST(FieldReaderTest, DateTextIsTheCalendarDayAtMidnight)
{
    const QByteArray leapDay("20240229\0\0", 10);
    EXPECT_EQ(FieldReader(leapDay).dateText(0), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    // The bad cases are a day that does not exist in 2023, month 13, a letter among the digits,
    // and blanks where the digits should be.
    for (const char *bad : {"20230229  ", "20241301  ", "2024013A  ", "        ab"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(failureOf([&] { FieldReader(QByteArray(bad)).dateText(0); }), RuntimeError::Kind::BadDate);
    }
}

TEST(FieldReaderTest, CutTextTakesOnlyTheBytesThatAreThere)
{
    const QByteArray body("0123456789");
    const FieldReader reader(body);
    // From offset 4, only 6 of the 20 bytes asked for are there, and those 6 are returned.
    EXPECT_EQ(reader.cleanMultiByteTextCut(4, 20), QStringLiteral("456789"));
    // An offset at or past the end gives an empty string, where the other reads fail with
    // `ShortBody`.
    EXPECT_EQ(reader.cleanMultiByteTextCut(10, 20), QString());
    EXPECT_EQ(reader.cleanMultiByteTextCut(30, 20), QString());
    EXPECT_EQ(FieldReader(QByteArray()).cleanMultiByteTextCut(0, 30), QString());
}

} // namespace
