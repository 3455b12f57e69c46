#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/MsgBox.h"

// While alive, every MsgBox::Show is recorded and answered at once instead of shown.
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder &) = delete;
    MsgBoxRecorder &operator=(const MsgBoxRecorder &) = delete;

    const QStringList &texts() const { return m_texts; }
    const QStringList &titles() const { return m_titles; }
    int count() const { return m_texts.size(); }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear();

    // Called while the box is "open", before it returns (to test re-entrancy).
    void onShow(std::function<void(const QString &)> hook) { m_hook = std::move(hook); }

private:
    QStringList m_texts;
    QStringList m_titles;
    std::function<void(const QString &)> m_hook;
};
