/*
 * Makes a label show plain, non-interactive text without external links, and shows captions only
 * up to their first NUL.
 */
#include "PlainLabel.h"

PlainLabel::PlainLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
}

void PlainLabel::setCaption(const QString &caption)
{
    const qsizetype nul = caption.indexOf(QChar(u'\0'));
    setText(nul < 0 ? caption : caption.left(nul));
}
