#include "SimCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

SimCodePage::SimCodePage(const QByteArray &name)
    : m_name(name)
{ }

bool SimCodePage::isValid() const
{
    return QStringEncoder(m_name.constData()).isValid() && QStringDecoder(m_name.constData()).isValid();
}

QByteArray SimCodePage::encode(const QString &text) const
{
    QStringEncoder encoder(m_name.constData());
    return encoder.encode(text);
}

QString SimCodePage::decode(QByteArrayView bytes) const
{
    QStringDecoder decoder(m_name.constData());
    return decoder.decode(bytes);
}

QByteArray SimCodePage::encodeFixed(const QString &text, int width) const
{
    QByteArray bytes = encode(text);
    if (bytes.size() > width) {
        // Drop whole characters from the end until the rest fits.
        QString cut = text;
        while (!cut.isEmpty() && bytes.size() > width) {
            cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
            bytes = encode(cut);
        }
    }
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}
