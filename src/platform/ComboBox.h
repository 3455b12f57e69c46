#pragma once

#include <QComboBox>

// A drop-down list with the life of the original control: adding entries selects none, and
// choosing an entry, whether the user picks it or code sets ListIndex, raises Click once,
// at once, before the setter returns, so a procedure that selects an entry can rely on the
// choice's own work having run.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    void AddItem(const QString &text);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    // -1 while nothing is chosen.
    int ListIndex() const { return currentIndex(); }
    // Chooses the entry and raises Click, even when it was already chosen; -1 chooses none
    // and raises nothing. An index outside the list throws RuntimeError(InvalidArgument).
    void setListIndex(int index);
    // The chosen entry's text, empty while nothing is chosen.
    QString Text() const { return currentText(); }

signals:
    void Click();
};
