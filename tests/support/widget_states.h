#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

// A tab's controls in the states it opens with, written as tables: each row names a widget
// and what it must show, and a failure says which row.

namespace cw::test {

struct TextRow {
    const QWidget* widget;
    const char* text;
};

struct ListRow {
    const QComboBox* list;
    QStringList items;
    int current;
};

struct RangeRow {
    const QAbstractSlider* control;
    int minimum;
    int maximum;
    int value;
};

inline QString shown_text(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QStringLiteral("<no text: %1>").arg(QString::fromLatin1(widget->metaObject()->className()));
}

inline void expect_texts(std::initializer_list<TextRow> rows)
{
    for (const TextRow& row : rows)
        EXPECT_EQ(shown_text(row.widget).toStdString(), row.text) << row.widget->objectName().toStdString();
}

inline void expect_lists(std::initializer_list<ListRow> rows)
{
    for (const ListRow& row : rows) {
        QStringList items;
        for (int i = 0; i < row.list->count(); ++i)
            items << row.list->itemText(i);
        EXPECT_EQ(items, row.items);
        EXPECT_EQ(row.list->currentIndex(), row.current) << row.items.join(", ").toStdString();
    }
}

inline void expect_ranges(std::initializer_list<RangeRow> rows)
{
    for (const RangeRow& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(row.control->minimum(), row.minimum);
        EXPECT_EQ(row.control->maximum(), row.maximum);
        EXPECT_EQ(row.control->value(), row.value);
    }
}

}  // namespace cw::test
