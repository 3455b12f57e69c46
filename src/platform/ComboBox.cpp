#include "platform/ComboBox.h"

#include <QSignalBlocker>

#include "platform/RuntimeError.h"

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Only the user's pick comes from Qt; a choice made in code raises Click itself.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
}

void ComboBox::AddItem(const QString &text)
{
    const QSignalBlocker quiet(this);
    const int chosen = currentIndex();
    addItem(text);
    // Qt chooses the first entry added to an empty list; this control chooses nothing.
    setCurrentIndex(chosen);
}

void ComboBox::Clear()
{
    const QSignalBlocker quiet(this);
    clear();
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Invalid list index %1").arg(index));
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    if (index >= 0)
        emit Click();
}
