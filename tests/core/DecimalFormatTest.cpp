/*
 * Tests DecimalFormat::fixed and plain against hand-written expectations and against a slow
 * string-based reference. The reference takes the shortest decimal text of the value, rounds those
 * digits half away from zero, and drops the sign when the result is all zeros. Hand-picked cases
 * pin the blotter's two patterns, while a seeded random sweep across magnitudes and values just
 * around each half cent check the same agreement. NaN, infinity, more than 30 places or a negative
 * place count give empty text, and no test may show a message box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <QLocale>

#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "support/MsgBoxRecorder.h"

namespace {

using Grouping = DecimalFormat::Grouping;

// Adds one unit in the last place of a string of decimal digits.
QString incrementDigits(QString digits)
{
    // Walks left from the last digit, turning each 9 into 0 and carrying: "199" becomes "200". If
    // every digit was 9, a leading 1 is added, so "99" becomes "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// The rounding written the slow, obvious way on strings: the shortest decimal form of the
// value, rounded half away from zero, no minus sign on a value that rounds to zero.
QString referenceText(double value, int places)
{
    // Rounding the shortest text rather than the binary value makes 2.675 round to 2.68 as
    // written, although the stored double is slightly below it. The sign is dealt with separately,
    // on the absolute value.
    const QString shortest = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? shortest : shortest.left(point);
    QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    if (fraction.size() > places) {
        // Only the first dropped digit decides: 5 or more rounds the magnitude up, so halves go
        // away from zero for both signs.
        const bool roundUp = fraction[places] >= QLatin1Char('5');
        fraction.truncate(places);
        if (roundUp) {
            // Whole and fraction digits are incremented together so a carry can cross the point:
            // 9.995 at 2 places becomes "999" plus one, "1000", which splits into whole "10" and
            // fraction "00".
            const QString digits = incrementDigits(whole + fraction);
            whole = digits.left(digits.size() - places);
            fraction = digits.right(places);
        }
    }
    // A short fraction is padded with zeros: 1.2 at 6 places gives 1.200000.
    fraction = fraction.leftJustified(places, QLatin1Char('0'));
    // The text counts as zero only when every digit is '0'; then a negative input such as
    // -0.0000004 gets no sign.
    const bool isZero = (whole + fraction).count(QLatin1Char('0')) == whole.size() + fraction.size();
    const QString sign = value < 0 && !isZero ? QStringLiteral("-") : QString();
    return sign + whole + QLatin1Char('.') + fraction;
}

// The pattern "#,###,###,##0.00" the obvious way: the reference text, then commas.
QString groupedByInsertion(double value)
{
    QString text = referenceText(value, 2);
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Inserts a comma every three digits going left from the point and stops before the first
    // digit, so no comma follows a minus sign: "-1234.50" becomes "-1,234.50".
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

void expectSameAsReference(double value)
{
    // Each value is checked at 6 places, at 2 places, and at 2 places with thousands grouping.
    EXPECT_EQ(DecimalFormat::fixed(value, 6), referenceText(value, 6)) << value;
    EXPECT_EQ(DecimalFormat::fixed(value, 2), referenceText(value, 2)) << value;
    EXPECT_EQ(DecimalFormat::fixed(value, 2, Grouping::Thousands), groupedByInsertion(value)) << value;
}

TEST(DecimalFormatTest, TheTwoPatternsOfTheBlotter)
{
    struct Case
    {
        double value;
        const char *sixDecimals;
        const char *grouped;
    };
    const Case cases[] = {
        {0.0, "0.000000", "0.00"},
        {-0.0, "0.000000", "0.00"},
        {1.2053, "1.205300", "1.21"},
        {-1234.5, "-1234.500000", "-1,234.50"},
        {1000.0000000000231, "1000.000000", "1,000.00"},
        {2.675, "2.675000", "2.68"}, // a half as the user reads it, whatever the binary value
        {-2.675, "-2.675000", "-2.68"},
        {0.0000005, "0.000001", "0.00"},
        {-0.0000004, "0.000000", "0.00"}, // rounds to zero: no sign
        {-0.004, "-0.004000", "0.00"},
        {999.995, "999.995000", "1,000.00"}, // the carry makes a new group
        {-999999.995, "-999999.995000", "-1,000,000.00"},
        {123456789012.345, "123456789012.345000", "123,456,789,012.35"},
        {1e21, "1000000000000000000000.000000", "1,000,000,000,000,000,000,000.00"},
        {100.0, "100.000000", "100.00"},
        {-12.0, "-12.000000", "-12.00"},
    };
    MsgBoxRecorder boxes;
    for (const Case &c : cases) {
        EXPECT_EQ(DecimalFormat::fixed(c.value, 6), QString::fromLatin1(c.sixDecimals)) << c.value;
        EXPECT_EQ(DecimalFormat::fixed(c.value, 2, Grouping::Thousands), QString::fromLatin1(c.grouped)) << c.value;
        expectSameAsReference(c.value);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(DecimalFormatTest, SameTextAsTheReferenceAcrossMagnitudes)
{
    MsgBoxRecorder boxes;
    // The fixed seed makes the 20000 values identical in every run; their magnitudes range up to
    // about 1e16, with both signs.
    std::mt19937_64 random(20240305);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-9, 15);
    for (int i = 0; i < 20000; ++i)
        expectSameAsReference(mantissa(random) * std::pow(10.0, exponent(random)));
    // Prices and amounts a few units in the last place either side of a half.
    for (int cents = -20000; cents <= 20000; cents += 7) {
        // cents / 100 + 0.005 lies at a half in the third place (cents 6 gives 0.065). nextafter
        // adds the adjacent double toward zero and the adjacent double toward larger values.
        const double half = cents / 100.0 + 0.005;
        expectSameAsReference(half);
        expectSameAsReference(std::nextafter(half, 0.0));
        expectSameAsReference(std::nextafter(half, 1e9));
    }
    // The largest double has a 309-digit whole part; the smallest denormal rounds to zero at every
    // place count used.
    expectSameAsReference(std::numeric_limits<double>::max());
    expectSameAsReference(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(boxes.count(), 0);
}

TEST(DecimalFormatTest, RefusesWhatNumberFormatReportsAsAnError)
{
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // handles reports beforehand whether fixed will succeed; for NaN and infinity, fixed
        // returns empty text.
        EXPECT_FALSE(DecimalFormat::handles(value, 2));
        EXPECT_EQ(DecimalFormat::fixed(value, 2), QString());
    }
    EXPECT_TRUE(DecimalFormat::handles(1.0, 30));
    // 30 places is the most accepted; the digits are padded out with zeros.
    EXPECT_EQ(DecimalFormat::fixed(123.456, 30), QStringLiteral("123.456000000000000000000000000000"));
    EXPECT_FALSE(DecimalFormat::handles(1.0, 31));
    EXPECT_FALSE(DecimalFormat::handles(1.0, -1));
    EXPECT_EQ(DecimalFormat::fixed(1.0, 31), QString());
}

TEST(DecimalFormatTest, PlainTextIsTheShortestAtFifteenSignificantDigits)
{
    // plain rounds to 15 significant digits and drops trailing zeros, so the error in the last
    // place disappears; 1e20 is written out in full.
    EXPECT_EQ(DecimalFormat::plain(1.2345 - 0.0030), QStringLiteral("1.2315")); // 1.2314999999999998
    EXPECT_EQ(DecimalFormat::plain(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(DecimalFormat::plain(1.2), QStringLiteral("1.2"));
    EXPECT_EQ(DecimalFormat::plain(150), QStringLiteral("150"));
    EXPECT_EQ(DecimalFormat::plain(-0.00025), QStringLiteral("-0.00025"));
    EXPECT_EQ(DecimalFormat::plain(1e20), QStringLiteral("100000000000000000000")); // never an exponent
}

} // namespace
