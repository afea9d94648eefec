#pragma once

#include <QString>

#include "style/theme_table.h"

namespace cw {

// The rule of every item view (drop-down lists, suggestions, the dialogs' file lists).
QString item_view_rule(const QString& selector, const Theme& theme);

// What the widget rules leave to the platform style, written after them: item rows, column
// headers, scroll bars, spin box and combo box buttons, tool tips, context menus and the
// dialogs opened over the window.
QString build_finishing_rules(const Theme& theme);

}  // namespace cw
