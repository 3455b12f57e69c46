/*
 * Keeps the kind beside the text that what() returns, converted to UTF-8.
 */
#include "RuntimeError.h"

RuntimeError::RuntimeError(Kind kind, const QString &what)
    : std::runtime_error(what.toStdString())
    , m_kind(kind)
{ }
