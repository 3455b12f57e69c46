/*
 * Hashes the text's ANSI code-page bytes with SHA-1 and returns the digest as upper-case hex.
 */
#include "core/clsSHA.h"

#include <QCryptographicHash>

#include "platform/AnsiCodec.h"

QString clsSHA::SHA1(const QString &text) const
{
    const QByteArray digest = QCryptographicHash::hash(AnsiCodec::encode(text), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex().toUpper());
}
