#include "core/DecimalFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include <QLocale>
#include <QtGlobal>

namespace {

// Room for the longest shortest form of a double in fixed notation (about 330 characters
// for the smallest subnormal), with its rounding carry, separators and sign.
constexpr int BufferSize = 512;

struct Digits
{
    char text[BufferSize];
    int wholeLength = 0;
    int length = 0; // whole digits, then the fraction digits
};

void append(Digits &digits, char digit, bool whole)
{
    digits.text[digits.length++] = digit;
    if (whole)
        ++digits.wholeLength;
}

// The shortest decimal form of |value| (as its scientific form gives it, since a fixed
// form prints every digit of a large value) laid out as whole and fraction digits.
void shortestDigits(double value, Digits &digits)
{
    char form[64];
    const auto [end, error] = std::to_chars(form, form + sizeof form, std::fabs(value), std::chars_format::scientific);
    if (error != std::errc())
        return;
    const char *mark = std::find(form, end, 'e');
    int exponent = 0;
    std::from_chars(mark + 1 + (mark[1] == '+' ? 1 : 0), end, exponent);
    const int wholeLength = std::max(exponent + 1, 1);
    if (exponent < 0) {
        append(digits, '0', true);
        for (int i = 0; i < -exponent - 1; ++i)
            append(digits, '0', false);
    }
    for (const char *c = form; c != mark; ++c) {
        if (*c != '.')
            append(digits, *c, digits.wholeLength < wholeLength && exponent >= 0);
    }
    while (digits.wholeLength < wholeLength)
        append(digits, '0', true);
}

// Adds one unit in the last place; a carry out of the first digit makes a new leading 1.
void increment(Digits &digits)
{
    for (int i = digits.length - 1; i >= 0; --i) {
        if (digits.text[i] != '9') {
            ++digits.text[i];
            return;
        }
        digits.text[i] = '0';
    }
    std::move_backward(digits.text, digits.text + digits.length, digits.text + digits.length + 1);
    digits.text[0] = '1';
    ++digits.length;
    ++digits.wholeLength;
}

void roundTo(Digits &digits, int places)
{
    const int kept = digits.wholeLength + places;
    if (digits.length > kept) {
        const bool up = digits.text[kept] >= '5';
        digits.length = kept;
        if (up)
            increment(digits);
    }
    while (digits.length < kept)
        digits.text[digits.length++] = '0';
}

// The value rounded to `places` decimals, as a whole number of units of the last place,
// when the value lies well away from a half of that unit: then its shortest form, which
// is within a unit in the last place of the double, rounds the same way, and no digits
// need finding. False for the others (and for values too large for the shortcut).
bool roundedUnits(double magnitude, int places, quint64 &units)
{
    static constexpr double powers[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double limit = 1125899906842624.0; // 2^50: the fraction keeps a few bits
    if (places >= int(std::size(powers)))
        return false;
    const double scaled = magnitude * powers[places];
    if (!(scaled < limit))
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The product's own rounding and the distance to the shortest form stay below two
    // units in its last place, and four such units are at most 2^-50 of it.
    const double tolerance = scaled * 0x1p-50;
    if (std::fabs(fraction - 0.5) <= tolerance)
        return false;
    units = quint64(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The digits of a number of units of the last place: at least one whole digit.
void unitDigits(quint64 units, int places, Digits &digits)
{
    char reversed[32];
    int count = 0;
    do {
        reversed[count++] = char('0' + units % 10);
        units /= 10;
    } while (units != 0);
    while (count < places + 1)
        reversed[count++] = '0';
    while (count > 0)
        digits.text[digits.length++] = reversed[--count];
    digits.wholeLength = digits.length - places;
}

// The value's digits rounded to `places` decimals; none when they cannot be had.
Digits roundedDigits(double value, int places)
{
    Digits digits;
    if (quint64 units = 0; roundedUnits(std::fabs(value), places, units)) {
        unitDigits(units, places, digits);
        return digits;
    }
    shortestDigits(value, digits);
    if (digits.length > 0)
        roundTo(digits, places);
    return digits;
}

bool allZero(const Digits &digits)
{
    return std::all_of(digits.text, digits.text + digits.length, [](char c) { return c == '0'; });
}

} // namespace

bool DecimalFormat::handles(double value, int places)
{
    return std::isfinite(value) && places >= 0 && places <= MaxPlaces;
}

QString DecimalFormat::fixed(double value, int places, Grouping grouping)
{
    char text[MaxTextSize];
    const int size = write(text, value, places, grouping);
    return QString::fromLatin1(text, size);
}

int DecimalFormat::write(char (&out)[MaxTextSize], double value, int places, Grouping grouping)
{
    static_assert(MaxTextSize >= BufferSize + BufferSize / 3 + 2);
    if (!handles(value, places))
        return 0;
    const Digits digits = roundedDigits(value, places);
    if (digits.length == 0)
        return 0;

    int size = 0;
    if (value < 0 && !allZero(digits))
        out[size++] = '-';
    for (int i = 0; i < digits.wholeLength; ++i) {
        const int left = digits.wholeLength - i;
        if (grouping == Grouping::Thousands && i > 0 && left % 3 == 0)
            out[size++] = ',';
        out[size++] = digits.text[i];
    }
    out[size++] = '.';
    for (int i = digits.wholeLength; i < digits.length; ++i)
        out[size++] = digits.text[i];
    return size;
}

double DecimalFormat::plainValue(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

QString DecimalFormat::plain(double value)
{
    return QString::number(plainValue(value), 'f', QLocale::FloatingPointShortest);
}
