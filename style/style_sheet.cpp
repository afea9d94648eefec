#include "style/style_sheet.h"

#include <algorithm>

#include <QStringList>

#include "style/popup_rules.h"
#include "style/sheet_rules.h"

namespace cw {

using namespace sheet;

namespace {

// Hover keeps one alpha in both modes, so a hovered button stands out either way.
constexpr int button_hover_alpha = 110;
constexpr int logo_badge_alpha = 170;

}  // namespace

WidgetAlphas widget_alphas(int bg_alpha, bool lightweight_mode, int backdrop)
{
    if (lightweight_mode)
        return {245, 252, 248, 250, 238};
    const auto at_least_backdrop = [backdrop](int alpha) { return std::max(alpha, backdrop); };
    return {at_least_backdrop(bg_alpha), at_least_backdrop(std::min(bg_alpha + 20, 255)),
            at_least_backdrop(std::min(bg_alpha + 12, 255)), at_least_backdrop(std::min(bg_alpha + 10, 255)),
            at_least_backdrop(std::max(bg_alpha - 10, 130))};
}

int legibility_backdrop(int brand_image_opacity)
{
    constexpr int alpha_per_step = 20;  // 160 at 20 %
    const int opacity = std::clamp(brand_image_opacity, 20, 100);
    return (100 - opacity) / 10 * alpha_per_step;
}

QString build_style_sheet(const Theme& theme, int bg_alpha, bool lightweight_mode, int backdrop)
{
    const WidgetAlphas alpha = widget_alphas(bg_alpha, lightweight_mode, backdrop);
    const QString text = hex(theme.text);
    const QString muted = hex(theme.muted);
    const QString accent = hex(theme.accent);
    const QString accent2 = hex(theme.accent2);
    const QString success = hex(theme.success);
    const QString thin_frame = QStringLiteral("border: 1px solid ") + white("0.10");

    QString sheet;
    sheet += rule(QStringLiteral("QWidget"), {QStringLiteral("background: transparent"),
                                              QStringLiteral("border: none")});
    sheet += rule(QStringLiteral("QLabel"),
                  {colour(text), QStringLiteral("font-size: 14px"), QStringLiteral("font-weight: 700"),
                   QStringLiteral("background: transparent"), QStringLiteral("border: none")});
    sheet += rule(QStringLiteral("QLabel#LogoBadge"),
                  {colour(success), QStringLiteral("font-size: 22px"), QStringLiteral("font-weight: 900"),
                   thin_frame, QStringLiteral("border-radius: 14px"),
                   background(bg(theme, logo_badge_alpha)), QStringLiteral("padding: 4px")});
    sheet += rule(QStringLiteral("QLabel#BrandLabel"),
                  {colour(text), QStringLiteral("font-size: 24px"), QStringLiteral("font-weight: 900"),
                   QStringLiteral("letter-spacing: 0.8px")});
    sheet += rule(QStringLiteral("QLabel#SubLabel"),
                  {colour(muted), QStringLiteral("font-size: 12px"), QStringLiteral("font-weight: 700")});
    sheet += rule(QStringLiteral("QLabel#MutedInfoLabel"),
                  {colour(muted), QStringLiteral("font-size: 12px"), QStringLiteral("font-weight: 600")});
    sheet += rule(QStringLiteral("QLabel#TimerHeaderLabel"),
                  {colour(text), QStringLiteral("font-size: 18px"), QStringLiteral("font-weight: 900"),
                   QStringLiteral("padding: 4px 0px")});
    sheet += rule(QStringLiteral("QLabel#TimerDisplayLabel"),
                  {colour(accent2), QStringLiteral("font-size: 56px"), QStringLiteral("font-weight: 900"),
                   border(accent), QStringLiteral("border-radius: 16px"), background(bg(theme, alpha.card)),
                   QStringLiteral("padding: 18px")});
    sheet += rule(QStringLiteral("QLabel#TimerStatusLabel"),
                  {colour(muted), QStringLiteral("font-size: 16px"), QStringLiteral("font-weight: 800"),
                   QStringLiteral("padding: 4px")});
    // A finished countdown blinks: the display filled with the accent, the status in it.
    const QString lit = QStringLiteral("[%1=\"true\"]").arg(QLatin1String(TIMER_FLASH_PROPERTY));
    sheet += rule(QStringLiteral("QLabel#TimerDisplayLabel") + lit,
                  {colour(bg(theme, 255)), background(accent), border(accent2)});
    sheet += rule(QStringLiteral("QLabel#TimerStatusLabel") + lit, {colour(accent)});
    sheet += rule(QStringLiteral("QLineEdit, QSpinBox"),
                  {background(bg(theme, alpha.input)), colour(text), thin_frame,
                   QStringLiteral("border-radius: 13px"), QStringLiteral("padding: 12px 14px"),
                   QStringLiteral("font-size: 15px"), QStringLiteral("font-weight: 700"),
                   QStringLiteral("selection-background-color: ") + accent});
    sheet += rule(QStringLiteral("QLineEdit:focus, QSpinBox:focus"), {border(success)});
    sheet += rule(QStringLiteral("QPushButton"),
                  {background(bg(theme, alpha.button)), colour(text), thin_frame,
                   QStringLiteral("border-radius: 12px"), QStringLiteral("padding: 10px 14px"),
                   QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 800")});
    sheet += rule(QStringLiteral("QPushButton:hover"),
                  {border(success), background(bg(theme, button_hover_alpha))});
    sheet += rule(QStringLiteral("QCheckBox"),
                  {colour(text), QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 700"),
                   QStringLiteral("spacing: 8px"), QStringLiteral("background: transparent"),
                   QStringLiteral("border: none")});
    sheet += rule(QStringLiteral("QCheckBox::indicator"),
                  {QStringLiteral("width: 16px"), QStringLiteral("height: 16px")});
    sheet += rule(QStringLiteral("QCheckBox::indicator:unchecked"),
                  {QStringLiteral("border: 2px solid #64748b"), background(bg(theme, alpha.button)),
                   QStringLiteral("border-radius: 4px")});
    sheet += rule(QStringLiteral("QCheckBox::indicator:checked"),
                  {QStringLiteral("border: 2px solid ") + success, background(success),
                   QStringLiteral("border-radius: 4px")});
    sheet += rule(QStringLiteral("QComboBox"),
                  {background(bg(theme, alpha.combo)), colour(text), thin_frame,
                   QStringLiteral("border-radius: 10px"), QStringLiteral("padding: 8px 12px"),
                   QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 700"),
                   QStringLiteral("min-width: 150px")});
    sheet += rule(QStringLiteral("QComboBox:hover"), {border(success)});
    sheet += item_view_rule(QStringLiteral("QComboBox QAbstractItemView, QAbstractItemView"), theme);
    sheet += rule(QStringLiteral("QTextEdit, QPlainTextEdit"),
                  {background(bg(theme, alpha.card)), colour(text),
                   QStringLiteral("border: 1px solid ") + white("0.08"), QStringLiteral("border-radius: 14px"),
                   QStringLiteral("padding: 12px"), QStringLiteral("font-size: 14px")});
    sheet += rule(QStringLiteral("QTabWidget::pane"),
                  {QStringLiteral("border: none"), QStringLiteral("background: transparent"),
                   QStringLiteral("top: 0px")});
    sheet += rule(QStringLiteral("QTabBar::tab"),
                  {background(bg(theme, alpha.tab)), colour(text),
                   QStringLiteral("border: 1px solid ") + white("0.06"),
                   QStringLiteral("border-top-left-radius: 10px"),
                   QStringLiteral("border-top-right-radius: 10px"), QStringLiteral("padding: 9px 15px"),
                   QStringLiteral("margin-right: 4px"), QStringLiteral("font-weight: 800")});
    sheet += rule(QStringLiteral("QTabBar::tab:selected"),
                  {border(success), QStringLiteral("color: #ffffff")});
    sheet += rule(QStringLiteral("QSlider::groove:horizontal"),
                  {QStringLiteral("border: none"), QStringLiteral("height: 8px"),
                   QStringLiteral("border-radius: 4px"), background(white("0.12"))});
    sheet += rule(QStringLiteral("QSlider::handle:horizontal"),
                  {background(accent2), border(accent), QStringLiteral("width: 18px"),
                   QStringLiteral("margin: -6px 0px"), QStringLiteral("border-radius: 9px")});
    sheet += build_finishing_rules(theme);
    return sheet;
}

QString build_suggestion_popup_style_sheet(const Theme& theme)
{
    const QString text = hex(theme.text);
    QString sheet;
    sheet += rule(QStringLiteral("QListView"),
                  {QStringLiteral("background: ") + bg(theme, 255), QStringLiteral("color: ") + text,
                   QStringLiteral("border: 1px solid ") + hex(theme.accent2),
                   QStringLiteral("font-size: 14px"), QStringLiteral("font-weight: 700"), QStringLiteral("outline: 0")});
    sheet += rule(QStringLiteral("QListView::item"),
                  {QStringLiteral("padding: 4px 6px"), QStringLiteral("border-radius: 6px")});
    sheet += rule(QStringLiteral("QListView::item:hover"), {QStringLiteral("background: ") + white("0.08")});
    sheet += rule(QStringLiteral("QListView::item:selected"),
                  {QStringLiteral("background: ") + hex(theme.accent), QStringLiteral("color: #ffffff")});
    sheet += rule(QStringLiteral("QScrollBar:vertical"),
                  {QStringLiteral("background: transparent"), QStringLiteral("width: 10px"),
                   QStringLiteral("margin: 0px")});
    sheet += rule(QStringLiteral("QScrollBar::handle:vertical"),
                  {QStringLiteral("background: ") + white("0.18"), QStringLiteral("border-radius: 4px"),
                   QStringLiteral("min-height: 20px")});
    sheet += rule(QStringLiteral("QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical, "
                                 "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"),
                  {QStringLiteral("background: transparent"), QStringLiteral("border: none"),
                   QStringLiteral("height: 0px")});
    return sheet;
}

}  // namespace cw
