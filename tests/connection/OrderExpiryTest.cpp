/*
 * Checks OrderExpiry::Calculate, which returns an OLE date one second before the end of a trading
 * day. Mode "D" ends the current trading day, mode "G" ends the trading day that falls on the
 * coming Saturday, and other modes give 0.0. A trading day opens at the day end's hour and minute,
 * and seconds in the day end are ignored, as the "4:30:45" case shows. A day end that cannot be
 * read throws BadDate.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "connection/OrderExpiry.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"

namespace {

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute)); // 2024-01-10 is a Wednesday
}

// This overload carries seconds, so expected expiries such as 03:59:59 can be written.
QDateTime at(int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

TEST(OrderExpiryTest, ExpiresTheSecondBeforeTheDayEnd)
{
    const struct
    {
        const char *mode;
        QDateTime serverTime;
        const char *dayEnd;
        QDateTime expiry;
    } cases[] = {
        // The day end 04:00 of the worked examples.
        {"D", at(10, 2, 30), "04:00", at(10, 3, 59, 59)},
        {"G", at(10, 2, 30), "04:00", at(13, 3, 59, 59)},
        {"D", at(10, 10), "04:00", at(11, 3, 59, 59)},
        {"G", at(10, 10), "04:00", at(13, 3, 59, 59)},
        {"D", at(10, 4), "04:00", at(11, 3, 59, 59)},
        {"G", at(12, 23), "04:00", at(13, 3, 59, 59)},
        // Only the hour opens the trading day: before a 04:30 day end, 04:10 belongs to the
        // new day already and 03:59 to the one before.
        {"D", at(10, 4, 10), "04:30", at(11, 4, 29, 59)},
        {"D", at(10, 3, 59), "04:30", at(10, 4, 29, 59)},
        {"D", at(10, 4, 30), "04:30", at(11, 4, 29, 59)},
        {"D", at(10, 10), "4:30:45", at(11, 4, 29, 59)},
        // A Saturday trading day runs to the following Saturday, never into the past.
        {"G", at(13, 10), "04:00", at(20, 3, 59, 59)},
        {"G", at(13, 4, 10), "04:30", at(20, 4, 29, 59)},
        {"G", at(14, 2), "04:00", at(20, 3, 59, 59)},
        {"G", at(14, 10), "04:00", at(20, 3, 59, 59)},
        {"D", at(13, 10), "04:00", at(14, 3, 59, 59)},
        // A midnight day end.
        {"D", at(10, 10), "00:00", at(10, 23, 59, 59)},
    };
    // For example, with "D" at Wednesday 10:00 and a 04:00 day end, the trading day opened
    // Wednesday at 04:00, so it expires Thursday at 03:59:59. At Wednesday 02:30, the time still
    // belongs to Tuesday's trading day, so it expires Wednesday at 03:59:59.
    for (const auto &c : cases) {
        const double expiry
            = OrderExpiry::Calculate(QString::fromLatin1(c.mode), c.serverTime, QString::fromLatin1(c.dayEnd));
        // Both sides are OLE date numbers, so equal instants give equal doubles. The message names
        // the failing case.
        EXPECT_DOUBLE_EQ(expiry, OleDate::fromDateTime(c.expiry))
            << c.mode << " at " << c.serverTime.toString(Qt::ISODate).toStdString() << " day end " << c.dayEnd;
    }
}

TEST(OrderExpiryTest, OtherModesHaveNoExpiry)
{
    // Only "D" and "G", exactly as written, are modes; lowercase letters, doubled letters and
    // empty strings all give 0.0.
    for (const char *mode : {"C", "U", "", "d", "g", "DD"})
        EXPECT_EQ(OrderExpiry::Calculate(QString::fromLatin1(mode), at(10, 10), QStringLiteral("04:00")), 0.0) << mode;
}

TEST(OrderExpiryTest, AnUnreadableDayEndIsAnError)
{
    // Each day end must throw a RuntimeError of kind BadDate: an empty string, a word, an hour
    // past 23, and an hour without minutes. ADD_FAILURE catches a case that returns normally.
    for (const char *dayEnd : {"", "later", "25:00", "4"}) {
        try {
            OrderExpiry::Calculate(QStringLiteral("D"), at(10, 10), QString::fromLatin1(dayEnd));
            ADD_FAILURE() << "accepted " << dayEnd;
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::BadDate);
        }
    }
}

} // namespace
