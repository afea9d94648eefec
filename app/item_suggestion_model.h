#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QSize>
#include <QStringList>

#include "calc/item_suggestions.h"

namespace cw {

// The search field's suggestion list: the items that match the typed text, best first,
// each shown by its display name and icon and carrying its key.
class ItemSuggestionModel : public QAbstractListModel {
public:
    static constexpr int ItemKeyRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // Replaces the list with the matches of that text.
    void set_typed_text(const QString& text);
    // Every item key shown, in order.
    const QStringList& items() const { return items_; }

    // Reads the item's icon and scales it to that size now, so that the list's first showing
    // of it costs nothing.
    void prepare_icon(const QString& item, const QSize& size) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon icon_of(const QString& item) const;

    ItemSuggestions suggestions_;
    QStringList items_;
    mutable QHash<QString, QIcon> icons_;  // an icon is read once, when first shown
};

}  // namespace cw
