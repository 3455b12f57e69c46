/*
 * Swaps the message-box presenter for one that stores text and title, then calls the hook, and the
 * destructor restores the default.
 */
#include "support/MsgBoxRecorder.h"

MsgBoxRecorder::MsgBoxRecorder()
{
    MsgBox::setPresenter([this](const QString &text, const QString &title) {
        m_texts << text;
        m_titles << title;
        if (m_hook)
            m_hook(text);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    MsgBox::resetPresenter();
}

void MsgBoxRecorder::clear()
{
    m_texts.clear();
    m_titles.clear();
}
