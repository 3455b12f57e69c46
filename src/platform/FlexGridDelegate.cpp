/*
 * Paints each grid cell straight from the model's Cell: the background, then the picture, then one
 * line of text clipped to its area. Fixed cells get button colors and never show selection. A
 * picture and a text shown beside each other are placed by the static layOutBesideText, which
 * splits the cell into two rectangles; otherwise the picture is aligned in the whole cell and the
 * text drawn over it. sizeHint measures the text in the cell's font.
 */
#include "FlexGridDelegate.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>

#include "platform/FlexGridModel.h"

namespace {
// The inset of the text from the left and right edges of the cell.
constexpr int TextMargin = 2;
// The space between a picture and the text beside it.
constexpr int PictureGap = 3;

// The direction is fixed to left-to-right, so alignments are never mirrored in a right-to-left
// layout.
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
    // An index the model does not map to a cell paints nothing.
    if (!m_model->isValidCell(row, col))
        return;
    const FlexGridModel::Cell &cell = m_model->cell(row, col);
    const bool fixed = m_model->isFixedCell(row, col);
    const bool selected = !fixed && (option.state & QStyle::State_Selected);

    // The selection highlight wins, then the cell's own color, then the button color of a fixed
    // cell; otherwise nothing is filled and the view's background shows.
    QColor back = cell.backColor;
    if (selected)
        back = option.palette.color(QPalette::Highlight);
    else if (!back.isValid() && fixed)
        back = option.palette.color(QPalette::Button);
    if (back.isValid())
        painter->fillRect(option.rect, back);

    const bool beside
        = !cell.picture.isNull() && !cell.text.isEmpty() && cell.pictureLayout == FlexPictureLayout::BesideText;
    QRect textArea = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    if (!cell.picture.isNull()) {
        // The device-independent size keeps a high-DPI pixmap at its logical size.
        const QSize size = cell.picture.deviceIndependentSize().toSize();
        const Qt::Alignment alignment = FlexGridModel::toQtAlignment(cell.pictureAlignment, false);
        if (beside) {
            const QFontMetrics metrics(m_model->cellFont(cell));
            const BesideText block
                = layOutBesideText(option.rect, size, metrics.horizontalAdvance(cell.text), alignment);
            painter->drawPixmap(block.picture, cell.picture);
            textArea = block.text;
        } else {
            painter->drawPixmap(alignedRect(option.rect, size, alignment), cell.picture);
        }
    }

    // The text is skipped as well when a beside layout left no room for it.
    if (cell.text.isEmpty() || textArea.isEmpty())
        return;
    QColor fore = cell.foreColor;
    if (selected)
        fore = option.palette.color(QPalette::HighlightedText);
    else if (!fore.isValid())
        fore = option.palette.color(fixed ? QPalette::ButtonText : QPalette::Text);
    // A disabled grid draws every text in the disabled color, over the selection and the cell's
    // own color.
    if (!option.state.testFlag(QStyle::State_Enabled))
        fore = option.palette.color(QPalette::Disabled, QPalette::Text);

    const FlexAlignment alignment = m_model->effectiveAlignment(row, col);
    // With General alignment, a text that parses as a number is right-aligned and any other text
    // left-aligned.
    const bool numeric = alignment == FlexAlignment::General && FlexGridModel::isNumericText(cell.text);

    // Font, pen and clip are saved and restored, so the next cell starts from the view's painter
    // state.
    painter->save();
    painter->setFont(m_model->cellFont(cell));
    painter->setPen(fore);
    painter->setClipRect(textArea, Qt::IntersectClip);
    // Beside a picture the text always starts at its area's left, as the block has already been
    // placed by the picture alignment.
    const Qt::Alignment textAlignment
        = beside ? Qt::AlignLeft | Qt::AlignVCenter : FlexGridModel::toQtAlignment(alignment, numeric);
    painter->drawText(textArea, textAlignment | Qt::TextSingleLine, cell.text);
    painter->restore();
}

FlexGridDelegate::BesideText FlexGridDelegate::layOutBesideText(
    const QRect &cell, const QSize &picture, int textWidth, Qt::Alignment alignment)
{
    const QRect area = cell.adjusted(TextMargin, 0, -TextMargin, 0);
    // With an area 100 wide, a 16-pixel picture and text 40 wide, the block is 16 + 3 + 40 = 59;
    // with text 200 wide it is capped at 100, so it starts at the area's left.
    const int blockWidth = std::min(picture.width() + PictureGap + std::max(textWidth, 0), std::max(area.width(), 0));
    // Only the horizontal part of the alignment places the block, left by default; the vertical
    // part only places the picture in its column.
    const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
    const QRect block
        = alignedRect(area, QSize(blockWidth, area.height()), (across ? across : Qt::AlignLeft) | Qt::AlignVCenter);
    const Qt::Alignment down = alignment & Qt::AlignVertical_Mask;
    const QRect pictureColumn(block.left(), area.top(), picture.width(), area.height());
    BesideText result;
    result.picture = alignedRect(pictureColumn, picture, Qt::AlignLeft | (down ? down : Qt::AlignVCenter));
    const int textLeft = block.left() + picture.width() + PictureGap;
    // The text runs to the area's right edge, not just its measured width, so the clip cuts it
    // there.
    result.text = QRect(QPoint(textLeft, area.top()), QPoint(area.right(), area.bottom()));
    // A picture as wide as the area leaves no text room, and the empty rectangle makes paint skip
    // the text.
    if (result.text.width() <= 0)
        result.text = QRect();
    return result;
}

QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = m_model->gridRowOf(index);
    if (!m_model->isValidCell(row, index.column()))
        return {};
    const QFontMetrics metrics(m_model->cellFont(m_model->cell(row, index.column())));
    Q_UNUSED(option);
    // The width is the text plus both margins and the height one line of the cell's font; the
    // picture and the option are not counted.
    return {metrics.horizontalAdvance(m_model->cell(row, index.column()).text) + 2 * TextMargin, metrics.height()};
}
