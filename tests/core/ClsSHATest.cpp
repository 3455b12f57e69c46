/*
 * Checks that clsSHA's SHA1 returns the digest as 40 upper-case hex digits. The cases are
 * published test vectors, message lengths on either side of the 64-byte block where padding spills
 * into a second block, a trailing blank, and text that is first turned into bytes through the
 * process code page instead of UTF-8.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/CoreTestSupport.h"
#include "core/clsSHA.h"

TEST(ClsSHA, PublishedVectorsAndBlockBoundariesInUpperCase)
{
    struct Case
    {
        QString text;
        const char *digest;
    };
    // 55 bytes is the longest message whose padding and length still fit in one 64-byte block; 64
    // bytes fill a block, so the padding needs a second one.
    const Case cases[] = {
        {QString(), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {QStringLiteral("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {QString(55, QLatin1Char('a')), "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
        {QString(64, QLatin1Char('a')), "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
        {QStringLiteral("abc "), "EECA658F56CE50A4F36605AAF93E29E87C12009A"},
        {QStringLiteral("café"), "D2F52BC4406898FC722C0B4E314F9B46FC85CDE4"}, // é is one windows-1252 byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(g_SHA.SHA1(c.text), QString::fromLatin1(c.digest)) << c.text.toStdString();
}

TEST(ClsSHA, HashesTheBytesOfTheAnsiCodePage)
{
    // The scope switches the code page for this test only and puts the default back when it ends.
    CodePageScope gbk(QStringLiteral("S"));
    // Two double-byte characters and three digits: seven bytes in GBK, not the UTF-8 form.
    EXPECT_EQ(clsSHA().SHA1(QStringLiteral("密码123")), QStringLiteral("2F6711B7E48D40FDD99A36D0108ABF395E07DB97"));
}
