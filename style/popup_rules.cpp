#include "style/popup_rules.h"

#include "style/sheet_rules.h"
#include "style/style_sheet.h"

namespace cw {

using namespace sheet;

namespace {

constexpr int item_view_alpha = 245;
// Pop-up windows (tool tips, menus, dialogs) are not translucent: a lower alpha would only
// blend the theme's colour with black.
constexpr int window_alpha = 255;

QString item_rules(const Theme& theme)
{
    return rule(QStringLiteral("QAbstractItemView::item"),
                {QStringLiteral("padding: 4px 8px"), QStringLiteral("border-radius: 6px")}) +
           rule(QStringLiteral("QAbstractItemView::item:hover"), {background(white("0.08"))}) +
           rule(QStringLiteral("QAbstractItemView::item:selected"),
                {background(hex(theme.accent)), QStringLiteral("color: #ffffff")});
}

// Slim bars on a clear track, with no arrow buttons: nothing of the platform's light grey is
// left to show through the translucent window.
QString scroll_bar_rules(const Theme& theme)
{
    return rule(QStringLiteral("QScrollBar:vertical"),
                {QStringLiteral("background: transparent"), QStringLiteral("border: none"),
                 QStringLiteral("width: 8px"), QStringLiteral("margin: 2px 0px")}) +
           rule(QStringLiteral("QScrollBar:horizontal"),
                {QStringLiteral("background: transparent"), QStringLiteral("border: none"),
                 QStringLiteral("height: 8px"), QStringLiteral("margin: 0px 2px")}) +
           rule(QStringLiteral("QScrollBar::handle:vertical, QScrollBar::handle:horizontal"),
                {background(white("0.22")), QStringLiteral("border-radius: 4px"),
                 QStringLiteral("min-height: 24px"), QStringLiteral("min-width: 24px")}) +
           rule(QStringLiteral("QScrollBar::handle:vertical:hover, QScrollBar::handle:horizontal:hover"),
                {background(hex(theme.accent2))}) +
           rule(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line"),
                {QStringLiteral("width: 0px"), QStringLiteral("height: 0px"), QStringLiteral("border: none"),
                 QStringLiteral("background: none")}) +
           rule(QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page"), {QStringLiteral("background: none")}) +
           rule(QStringLiteral("QAbstractScrollArea::corner"),
                {QStringLiteral("background: transparent"), QStringLiteral("border: none")});
}

// Drawn at twice the size they are shown, for screens that scale.
QStringList arrow(const char* image)
{
    return {QStringLiteral("image: url(:/style/%1)").arg(QLatin1String(image)), QStringLiteral("width: 10px"),
            QStringLiteral("height: 6px")};
}

QString spin_box_and_combo_rules()
{
    const QString divider = QStringLiteral("border-left: 1px solid ") + white("0.10");
    return rule(QStringLiteral("QSpinBox::up-button, QSpinBox::down-button"),
                {QStringLiteral("subcontrol-origin: border"), QStringLiteral("width: 24px"),
                 background(white("0.04")), QStringLiteral("border: none"), divider}) +
           rule(QStringLiteral("QSpinBox::up-button"),
                {QStringLiteral("subcontrol-position: top right"), QStringLiteral("border-top-right-radius: 13px")}) +
           rule(QStringLiteral("QSpinBox::down-button"),
                {QStringLiteral("subcontrol-position: bottom right"),
                 QStringLiteral("border-bottom-right-radius: 13px")}) +
           rule(QStringLiteral("QSpinBox::up-button:hover, QSpinBox::down-button:hover"), {background(white("0.14"))}) +
           rule(QStringLiteral("QSpinBox::up-arrow"), arrow("arrow_up.png")) +
           rule(QStringLiteral("QSpinBox::down-arrow"), arrow("arrow_down.png")) +
           rule(QStringLiteral("QComboBox::drop-down"),
                {QStringLiteral("subcontrol-origin: padding"), QStringLiteral("subcontrol-position: center right"),
                 QStringLiteral("width: 24px"), QStringLiteral("border: none")}) +
           rule(QStringLiteral("QComboBox::down-arrow"), arrow("arrow_down.png")) +
           // A plain list below the box, not a menu laid over it, whose margins the platform
           // style fills in its own light colour.
           rule(QStringLiteral("QComboBox"), {QStringLiteral("combobox-popup: 0")});
}

// The file dialog's column headers: the item view rules' padding, frame and corners would
// squash them, since a header is an item view too. Written last, to win over the dialogs' rules.
QString header_rules(const Theme& theme)
{
    return rule(QStringLiteral("QHeaderView, QDialog QHeaderView"),
                {background(bg(theme, item_view_alpha)), QStringLiteral("border: none"), QStringLiteral("padding: 0px"),
                 QStringLiteral("border-radius: 0px")}) +
           rule(QStringLiteral("QHeaderView::section"),
                {background(white("0.06")), colour(hex(theme.text)), QStringLiteral("border: none"),
                 QStringLiteral("border-right: 1px solid ") + white("0.10"),
                 QStringLiteral("border-bottom: 1px solid ") + white("0.10"), QStringLiteral("padding: 6px 10px"),
                 QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 700")});
}

QString window_rules(const Theme& theme)
{
    const QString text = hex(theme.text);
    return rule(QStringLiteral("QToolTip"),
                {colour(text), background(bg(theme, window_alpha)), border(hex(theme.accent2)),
                 QStringLiteral("padding: 6px 8px"), QStringLiteral("font-size: 13px"),
                 QStringLiteral("font-weight: 600")}) +
           rule(QStringLiteral("QMenu"),
                {colour(text), background(bg(theme, window_alpha)), border(hex(theme.accent2)),
                 QStringLiteral("padding: 4px")}) +
           rule(QStringLiteral("QMenu::item"), {QStringLiteral("padding: 6px 20px"), QStringLiteral("border-radius: 6px")}) +
           rule(QStringLiteral("QMenu::item:selected"), {background(hex(theme.accent)), QStringLiteral("color: #ffffff")}) +
           rule(QStringLiteral("QMenu::item:disabled"), {colour(hex(theme.muted))}) +
           rule(QStringLiteral("QMenu::separator"),
                {QStringLiteral("height: 1px"), background(white("0.10")), QStringLiteral("margin: 4px 8px")}) +
           rule(QStringLiteral("QDialog"), {background(bg(theme, window_alpha))}) +
           // The window that holds a combo box's list, seen at the list's rounded corners.
           rule(QStringLiteral("QComboBoxPrivateContainer"),
                {background(bg(theme, window_alpha)), QStringLiteral("border: none")}) +
           rule(QStringLiteral("QDialog QPushButton"), {QStringLiteral("min-width: 72px")}) +
           rule(QStringLiteral("QMessageBox QLabel"), {QStringLiteral("font-weight: 600")}) +
           // The dialogs' fields and lists are dense: the main window's roomy paddings would
           // leave the file dialog's name field taller than its list rows.
           rule(QStringLiteral("QDialog QLineEdit, QDialog QSpinBox"),
                {QStringLiteral("padding: 6px 10px"), QStringLiteral("border-radius: 8px"), QStringLiteral("font-size: 14px")}) +
           rule(QStringLiteral("QDialog QComboBox"), {QStringLiteral("padding: 5px 10px"), QStringLiteral("min-width: 120px")}) +
           rule(QStringLiteral("QDialog QAbstractItemView"),
                {QStringLiteral("padding: 2px"), QStringLiteral("border-radius: 6px"), QStringLiteral("font-size: 13px")}) +
           rule(QStringLiteral("QDialog QToolButton"),
                {background(white("0.06")), border(white("0.10")), QStringLiteral("border-radius: 6px"),
                 QStringLiteral("padding: 3px")}) +
           rule(QStringLiteral("QDialog QToolButton:hover"), {border(hex(theme.success))});
}

}  // namespace

QString item_view_rule(const QString& selector, const Theme& theme)
{
    return rule(selector, {background(bg(theme, item_view_alpha)), colour(hex(theme.text)), border(hex(theme.accent2)),
                           QStringLiteral("selection-background-color: ") + hex(theme.accent),
                           QStringLiteral("selection-color: #ffffff"), QStringLiteral("padding: 6px"),
                           QStringLiteral("border-radius: 10px"), QStringLiteral("font-size: 14px")});
}

QString build_finishing_rules(const Theme& theme)
{
    return item_rules(theme) + scroll_bar_rules(theme) + spin_box_and_combo_rules() + window_rules(theme) +
           header_rules(theme);
}

}  // namespace cw
