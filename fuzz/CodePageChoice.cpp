/*
 * Picks one of three logon languages' code pages from a byte, switching only on change.
 */
#include "CodePageChoice.h"

#include <QString>

#include "platform/AnsiCodec.h"

void useCodePageOf(std::uint8_t choice)
{
    static const QString languages[] = {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("T")};
    // -1 makes the first call switch.
    static int current = -1;
    const int wanted = choice % 3;
    if (wanted == current)
        return;
    AnsiCodec::setLanguage(languages[wanted]);
    current = wanted;
}
