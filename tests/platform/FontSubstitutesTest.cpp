#include <gtest/gtest.h>

#include <QApplication>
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

// Controls that name no font get the dialog font the windows were sized for, with Arial's
// widths, not the desktop's wider default.
TEST(FontSubstitutesTest, ControlsWithoutAFontGetTheDialogFont)
{
    const QFont font = QApplication::font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_EQ(QFontInfo(font).family(), FontSubstitutes::arialStandIn());
    EXPECT_EQ(QFontInfo(FontSubstitutes::windowsDefault()).family(), FontSubstitutes::arialStandIn());
}

} // namespace
