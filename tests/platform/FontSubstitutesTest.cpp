#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/FontSubstitutes.h"

namespace {

// The test program installs the substitutes at start-up, as the program does.
TEST(FontSubstitutesTest, ArialResolvesToAFamilyWithArialsWidths)
{
    const QString standIn = FontSubstitutes::arialStandIn();
    ASSERT_FALSE(standIn.isEmpty()) << "no Arial-compatible font installed (Debian: fonts-liberation2)";
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(1000);
    EXPECT_EQ(QFontInfo(arial).family(), standIn);
    // Arial's advance widths in thousandths of an em.
    const QFontMetrics metrics(arial);
    for (const auto &[text, width] : {std::pair {"0", 556}, std::pair {"M", 833}, std::pair {" ", 278}}) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(metrics.horizontalAdvance(QString::fromLatin1(text)), width, 1);
    }
}

} // namespace
