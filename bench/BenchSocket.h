#pragma once

#include <QByteArray>

#include "platform/SocketControl.h"

// A connected socket whose arriving bytes the benchmark supplies.
class BenchSocket : public SocketControl
{
    Q_OBJECT

public:
    explicit BenchSocket(QObject *parent = nullptr);

    void Connect() override { }
    void Close() override { m_input.clear(); }
    int State() const override { return ConnectedState; }
    void SendData(QByteArrayView) override { }
    int BytesReceived() const override { return int(m_input.size() - m_read); }
    QByteArray GetData(int maxLength) override;

    // Appends bytes and raises the data-arrival event at once.
    void feed(const QByteArray &bytes);

private:
    QByteArray m_input;
    qsizetype m_read = 0;
};
