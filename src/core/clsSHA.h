#pragma once

#include <QString>

// SHA-1 digests of the password texts for the change of password.
class clsSHA
{
public:
    // 40 upper-case hexadecimal digits of the SHA-1 of the text in the ANSI code page.
    QString SHA1(const QString &text) const;
};
