#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>

// A list of pictures numbered from 1, as windows take them for grid cells and panels.
class ImageList : public QObject
{
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    // Appends a picture; returns its number.
    int add(const QPixmap &picture);
    // Appends the picture of a file; raises RuntimeError(Io) when it cannot be read.
    int addFile(const QString &path);
    int count() const { return m_pictures.size(); }
    // Raise RuntimeError(InvalidArgument) for a number outside 1..count().
    QPixmap picture(int number) const;
    QIcon icon(int number) const;
    void clear() { m_pictures.clear(); }

private:
    QList<QPixmap> m_pictures;
};
