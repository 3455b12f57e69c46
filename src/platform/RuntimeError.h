#pragma once

#include <stdexcept>

#include <QString>

// The errors that the application's procedures raise and trap. The kind tells what went
// wrong; the text is for diagnostics only, never shown in place of the standard boxes.
class RuntimeError : public std::runtime_error
{
public:
    enum class Kind {
        ShortBody, // a body or buffer shorter than its layout
        Overflow, // a value outside its type's range
        DivisionByZero,
        MissingKey, // a dictionary or record-set field that is not there
        NotNumeric,
        BadDate,
        InvalidArgument,
        InvalidState, // e.g. a socket that is not connected
        Io,
    };

    RuntimeError(Kind kind, const QString &what);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
