/*
 * Loads an image file through QImageReader and throws an Io RuntimeError naming the path and the
 * reader's error text when the image comes back null.
 */
#include "platform/PictureFile.h"

#include <QImageReader>

#include "platform/RuntimeError.h"

namespace PictureFile {

QImage read(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(
            RuntimeError::Kind::Io, QStringLiteral("Cannot load picture %1: %2").arg(path, reader.errorString()));
    return image;
}

} // namespace PictureFile
