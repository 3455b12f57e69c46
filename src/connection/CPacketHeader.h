#pragma once

#include <QtGlobal>

// The 4-byte unit header as the request builders fill it: pk_id, then pk_len, both
// 16-bit little-endian on the wire.
class CPacketHeader
{
public:
    static constexpr int Size() { return 4; }

    qint16 pk_len() const { return m_pk_len; }
    void setPk_len(qint16 value) { m_pk_len = value; }

    qint16 pk_id() const { return m_pk_id; }
    void setPk_id(qint16 value) { m_pk_id = value; }

private:
    qint16 m_pk_id = 0;
    qint16 m_pk_len = 0;
};
