#include "app/flow_row.h"

#include <algorithm>

#include <QWidget>

namespace cw {

FlowRow::FlowRow(QWidget* parent, int spacing) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

FlowRow::~FlowRow()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRow::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* FlowRow::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowRow::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as the widest item, which then stands alone on its line.
QSize FlowRow::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Everything on one line.
QSize FlowRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int line_height = 0;
    QList<QLayoutItem*> line;
    const auto finish_line = [&] {
        // Items of one line share its height and are centred in it.
        if (place)
            for (QLayoutItem* item : line) {
                const QSize size = item->sizeHint();
                const QRect current = item->geometry();
                item->setGeometry(QRect(QPoint(current.x(), y + (line_height - size.height()) / 2), size));
            }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        if (!line.isEmpty() && x + size.width() > area.right() + 1) {
            finish_line();
            x = area.x();
            y += line_height + spacing();
            line_height = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        line.append(item);
        x += size.width() + spacing();
        line_height = std::max(line_height, size.height());
    }
    finish_line();
    const QMargins margins = contentsMargins();
    return y + line_height - rect.y() + margins.bottom();
}

}  // namespace cw
