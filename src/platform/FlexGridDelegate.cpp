#include "FlexGridDelegate.h"

#include <QPainter>
#include <QStyle>

#include "platform/FlexGridModel.h"

namespace {
constexpr int TextMargin = 2;

QRect alignedRect(const QRect &area, const QSize &size, Qt::Alignment alignment)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
}
} // namespace

FlexGridDelegate::FlexGridDelegate(const FlexGridModel *model, QObject *parent)
    : QAbstractItemDelegate(parent)
    , m_model(model)
{ }

void FlexGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = m_model->gridRowOf(index);
    const int col = index.column();
    if (!m_model->isValidCell(row, col))
        return;
    const FlexGridModel::Cell &cell = m_model->cell(row, col);
    const bool fixed = m_model->isFixedCell(row, col);
    const bool selected = !fixed && (option.state & QStyle::State_Selected);

    QColor back = cell.backColor;
    if (selected)
        back = option.palette.color(QPalette::Highlight);
    else if (!back.isValid() && fixed)
        back = option.palette.color(QPalette::Button);
    if (back.isValid())
        painter->fillRect(option.rect, back);

    if (!cell.picture.isNull()) {
        const QSize size = cell.picture.deviceIndependentSize().toSize();
        const Qt::Alignment alignment = FlexGridModel::toQtAlignment(cell.pictureAlignment, false);
        painter->drawPixmap(alignedRect(option.rect, size, alignment), cell.picture);
    }

    if (cell.text.isEmpty())
        return;
    QColor fore = cell.foreColor;
    if (selected)
        fore = option.palette.color(QPalette::HighlightedText);
    else if (!fore.isValid())
        fore = option.palette.color(fixed ? QPalette::ButtonText : QPalette::Text);
    if (!option.state.testFlag(QStyle::State_Enabled))
        fore = option.palette.color(QPalette::Disabled, QPalette::Text);

    bool numeric = false;
    const FlexAlignment alignment = m_model->effectiveAlignment(row, col);
    if (alignment == FlexAlignment::General)
        numeric = FlexGridModel::isNumberText(cell.text);

    painter->save();
    painter->setFont(m_model->cellFont(cell));
    painter->setPen(fore);
    const QRect textRect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    painter->drawText(textRect, FlexGridModel::toQtAlignment(alignment, numeric) | Qt::TextSingleLine, cell.text);
    painter->restore();
}

QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = m_model->gridRowOf(index);
    if (!m_model->isValidCell(row, index.column()))
        return {};
    const QFontMetrics metrics(m_model->cellFont(m_model->cell(row, index.column())));
    Q_UNUSED(option);
    return {metrics.horizontalAdvance(m_model->cell(row, index.column()).text) + 2 * TextMargin, metrics.height()};
}
