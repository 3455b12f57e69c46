/*
 * Exercises the process-wide ANSI code page: setLanguage picks windows-1252, GBK or Big5 from a
 * one-letter language, setOverride replaces that choice while it names a known code page, and
 * encode, decode, canEncode and encodeFixed all work through whichever page is in force. Because
 * the page is global state, the fixture's TearDown restores it after every test, and each test
 * sets its language before encoding.
 */
#include <gtest/gtest.h>

#include "platform/AnsiCodec.h"

namespace {

// Leaves the process-wide code page as the other tests expect it.
class AnsiCodecTest : public ::testing::Test
{
protected:
    // The override is cleared as well as the language, because an override wins over any language
    // and would otherwise leak into later tests.
    void TearDown() override
    {
        AnsiCodec::setOverride({});
        AnsiCodec::setLanguage(QStringLiteral("E"));
    }
};

QByteArray hex(const char *digits)
{
    // Lets expected byte sequences be written as hex digit pairs, two digits per byte.
    return QByteArray::fromHex(digits);
}

} // namespace

TEST_F(AnsiCodecTest, LanguageChoosesTheCodePageAndAnOverrideWins)
{
    const struct
    {
        const char *language;
        const char *codePage;
    } cases[] = {{"E", "windows-1252"}, {"S", "GBK"}, {"T", "Big5"}, {"X", "windows-1252"}};
    // An unknown letter such as X falls back to windows-1252, the same page as E.
    for (const auto &c : cases) {
        AnsiCodec::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(AnsiCodec::codePage(), c.codePage) << c.language;
    }

    AnsiCodec::setOverride("Big5");
    AnsiCodec::setLanguage(QStringLiteral("S"));
    EXPECT_EQ(AnsiCodec::codePage(), "Big5");
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("中")), hex("a4a4"));

    // A name with no known code page is ignored, so the earlier Big5 override stays in force.
    AnsiCodec::setOverride("no-such-code-page");
    EXPECT_EQ(AnsiCodec::codePage(), "Big5");

    // With the override cleared, the page follows the language again, which is still S, so GBK.
    AnsiCodec::setOverride({});
    EXPECT_EQ(AnsiCodec::codePage(), "GBK");
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("中")), hex("d6d0"));
}

TEST_F(AnsiCodecTest, CanEncodeTellsWhetherTheLanguagesCodePageHoldsTheText)
{
    const struct
    {
        const char *language;
        QString text;
        bool holds;
    } cases[] = {
        {"E", QStringLiteral("王小明"), false},
        {"E", QStringLiteral("José Ünal"), true},
        {"E", QString(), true},
        {"S", QStringLiteral("王小明"), true},
        {"T", QStringLiteral("王小明"), true},
        {"T", QStringLiteral("简体"), false},
    };
    // canEncode is given the language to check against, so the loop never calls setLanguage; the
    // empty string counts as encodable in any page.
    for (const auto &c : cases)
        EXPECT_EQ(AnsiCodec::canEncode(c.text, QString::fromLatin1(c.language)), c.holds) << c.language;

    AnsiCodec::setOverride("GBK");
    EXPECT_TRUE(AnsiCodec::canEncode(QStringLiteral("王小明"), QStringLiteral("E"))) << "the override wins";
    EXPECT_EQ(AnsiCodec::codePage(), "GBK") << "asking changes nothing";
}

TEST_F(AnsiCodecTest, DoubleByteCodePagesRoundTrip)
{
    const struct
    {
        const char *language;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"S", QStringLiteral("中文 EUR/USD"), hex("d6d0cec420") + "EUR/USD"},
        {"S", QStringLiteral("简体"), hex("bcf2cce5")},
        {"T", QStringLiteral("中文 EUR/USD"), hex("a4a4a4e520") + "EUR/USD"},
        {"T", QStringLiteral("繁體"), hex("c163c5e9")},
    };
    for (const auto &c : cases) {
        AnsiCodec::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(AnsiCodec::encode(c.text), c.bytes) << c.language;
        EXPECT_EQ(AnsiCodec::decode(c.bytes), c.text) << c.language;
    }
}

TEST_F(AnsiCodecTest, Windows1252HighBytesRoundTrip)
{
    EXPECT_EQ(AnsiCodec::encode(QStringLiteral("€Œé ÿ")), hex("808ce920ff"));
    // Every byte that windows-1252 defines comes back as the same byte.
    const QByteArray undefined = hex("818d8f909d");
    // Walks all 128 high bytes, skipping the five listed as undefined; each remaining byte must
    // decode to exactly one character and encode back to itself.
    for (int b = 0x80; b <= 0xff; ++b) {
        const QByteArray byte(1, char(b));
        if (undefined.contains(char(b)))
            continue;
        const QString text = AnsiCodec::decode(byte);
        EXPECT_EQ(text.size(), 1) << b;
        EXPECT_EQ(AnsiCodec::encode(text), byte) << b;
    }
}

TEST_F(AnsiCodecTest, DecodeKeepsNulsAndBlanks)
{
    // The length 5 is passed explicitly because the literal holds NULs; decode keeps all five
    // characters rather than stopping at the first NUL.
    const QString text = AnsiCodec::decode(QByteArrayView("AB\0 \0", 5));
    EXPECT_EQ(text, QString::fromUtf16(u"AB\0 \0", 5));
}

TEST_F(AnsiCodecTest, EncodeFixedCutsByBytesNeverSplittingACharacter)
{
    const struct
    {
        const char *language;
        QString text;
        int width;
        QByteArray bytes;
    } cases[] = {
        {"E", QStringLiteral("EURUSD"), 10, QByteArray("EURUSD\0\0\0\0", 10)},
        {"E", QStringLiteral("EURUSD"), 3, "EUR"},
        {"E", QStringLiteral("é"), 2, hex("e900")},
        {"E", QString(), 3, QByteArray(3, '\0')},
        {"E", QStringLiteral("abc"), 0, QByteArray()},
        {"S", QStringLiteral("中文"), 4, hex("d6d0cec4")},
        {"S", QStringLiteral("中文"), 3, hex("d6d000")},
        {"S", QStringLiteral("a中"), 2, hex("6100")},
        {"S", QStringLiteral("a中b"), 4, hex("61d6d062")},
        // Eight double-byte characters into a 15-byte field: seven of them and a NUL.
        {"T", QStringLiteral("中中中中中中中中"), 15, hex("a4a4a4a4a4a4a4a4a4a4a4a4a4a400")},
    };
    // Traced cases: in GBK width 3 holds the first two-byte character and one NUL, since the
    // second character needs two bytes; "a中" at width 2 gives "a" and a NUL; shorter text is
    // padded with NULs, and width 0 gives no bytes at all.
    for (const auto &c : cases) {
        AnsiCodec::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(AnsiCodec::encodeFixed(c.text, c.width).toHex(), c.bytes.toHex())
            << c.language << " " << c.text.toStdString() << " " << c.width;
    }
}
