#pragma once

#include <QImage>
#include <QString>

namespace PictureFile {

// The picture in the file; raises RuntimeError(Io), naming the file and the reader's reason,
// when it cannot be read.
QImage read(const QString &path);

} // namespace PictureFile
