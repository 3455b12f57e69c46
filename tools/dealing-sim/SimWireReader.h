#pragma once

#include "SimCodePage.h"

#include <QByteArray>
#include <QDateTime>

// Reads a request body at fixed offsets. Reads past the end throw std::out_of_range;
// the decoder checks the body length first, so that only guards against our own mistakes.
class SimWireReader
{
public:
    SimWireReader(const QByteArray &data, const SimCodePage &codePage);

    int size() const { return static_cast<int>(m_data.size()); }
    quint8 byteAt(int offset) const;
    qint32 int32At(int offset) const;
    double doubleAt(int offset) const;
    QDateTime dateAt(int offset) const;
    QByteArray bytesAt(int offset, int count) const;
    // A fixed-width field without its NUL padding, decoded through the code page.
    QString textAt(int offset, int width) const;
    bool isZeroAt(int offset, int count) const;

private:
    void check(int offset, int count) const;

    QByteArray m_data;
    SimCodePage m_codePage;
};
