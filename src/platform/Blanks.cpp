/*
 * Trims spaces, and nothing else, from both ends of a text.
 */
#include "platform/Blanks.h"

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString trimBlanks(const QString &text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    // The trimmed view's offset within the string gives mid its start; an empty string skips the
    // pointer arithmetic.
    const qsizetype first = text.isEmpty() ? 0 : trimmed.data() - text.constData();
    return text.mid(first, trimmed.size());
}
