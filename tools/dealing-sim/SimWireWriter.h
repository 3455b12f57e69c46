/*
 * Declares the chained body builder, whose little-endian numbers and OLE dates are the layouts
 * SimWireReader reads back.
 */
#pragma once

#include "SimCodePage.h"

#include <QByteArray>
#include <QDateTime>

// Builds a message body: little-endian numbers, OLE dates and fixed-width text.
class SimWireWriter
{
public:
    explicit SimWireWriter(const SimCodePage &codePage);

    SimWireWriter &int32(qint32 value);
    SimWireWriter &real(double value);
    SimWireWriter &date(const QDateTime &value);
    SimWireWriter &text(const QString &value, int width); // NUL-filled
    SimWireWriter &byte(char value);
    SimWireWriter &fill(int count);
    SimWireWriter &bytes(const QByteArray &value);

    const QByteArray &data() const { return m_data; }
    // Also the offset of the next field: after int32 and then real, size is 12.
    int size() const { return static_cast<int>(m_data.size()); }

private:
    SimCodePage m_codePage;
    QByteArray m_data;
};
