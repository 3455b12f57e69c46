/*
 * Keeps pictures in append order and numbers them from 1, so picture n is list element n-1; a
 * number outside 1..count() throws.
 */
#include "ImageList.h"

#include "platform/PictureFile.h"
#include "platform/RuntimeError.h"

ImageList::ImageList(QObject *parent)
    : QObject(parent)
{ }

int ImageList::add(const QPixmap &picture)
{
    m_pictures.append(picture);
    // The size after appending is the new picture's number, so the first add returns 1.
    return m_pictures.size();
}

int ImageList::addFile(const QString &path)
{
    return add(QPixmap::fromImage(PictureFile::read(path)));
}

QPixmap ImageList::picture(int number) const
{
    if (number < 1 || number > m_pictures.size())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("No picture %1").arg(number));
    return m_pictures[number - 1];
}

QIcon ImageList::icon(int number) const
{
    return QIcon(picture(number));
}
