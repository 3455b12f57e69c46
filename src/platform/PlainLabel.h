#pragma once

#include <QLabel>

// A label for text that may come from the server: always plain text (never rich text or
// links), kept up to its first NUL as the fixed-width fields pad with NULs.
class PlainLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlainLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
};
