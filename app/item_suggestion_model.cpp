#include "app/item_suggestion_model.h"

#include <QUrl>

#include "calc/item_icons.h"
#include "calc/item_text.h"

namespace cw {

void ItemSuggestionModel::set_typed_text(const QString& text)
{
    beginResetModel();
    items_.clear();
    for (const std::string& item : suggestions_.matches(text.toStdString()))
        items_.append(QString::fromStdString(item));
    endResetModel();
}

int ItemSuggestionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ItemSuggestionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    const QString& item = items_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(pretty_name(item.toStdString()));
    case Qt::DecorationRole:
        return icon_of(item);
    case ItemKeyRole:
        return item;
    default:
        return {};
    }
}

void ItemSuggestionModel::prepare_icon(const QString& item, const QSize& size) const { icon_of(item).pixmap(size); }

QIcon ItemSuggestionModel::icon_of(const QString& item) const
{
    auto found = icons_.constFind(item);
    if (found == icons_.constEnd()) {
        const QUrl file(QString::fromStdString(get_item_icon_path(item.toStdString())));
        found = icons_.insert(item, file.isLocalFile() ? QIcon(file.toLocalFile()) : QIcon());
    }
    return *found;
}

}  // namespace cw
