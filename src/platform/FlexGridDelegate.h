#pragma once

#include <QAbstractItemDelegate>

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

private:
    const FlexGridModel *m_model;
};
