#pragma once

#include <QAbstractItemDelegate>
#include <QRect>

class FlexGridModel;

// Paints a grid cell as the grid shows it: background, the cell's picture at its picture
// alignment, then the text over it. Reads the cell straight from the model, so a repaint
// costs no variant conversions and no style sheet.
class FlexGridDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit FlexGridDelegate(const FlexGridModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A picture beside its text: both as one block, the picture first, placed in the cell's
    // text area by the picture alignment; a block wider than the area starts at its left and
    // the text is cut at the right edge. The two rectangles never overlap.
    struct BesideText
    {
        QRect picture;
        QRect text;
    };
    static BesideText layOutBesideText(const QRect &cell, const QSize &picture, int textWidth, Qt::Alignment alignment);

private:
    const FlexGridModel *m_model;
};
