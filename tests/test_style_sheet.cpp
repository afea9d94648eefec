#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/app.h"
#include "app/search_tab.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_tab.h"
#include "style/style_sheet.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Rules = std::vector<std::pair<QString, QString>>;

// The sheet as (selector, declarations) in the order written.
Rules parse_rules(const QString& sheet)
{
    Rules rules;
    static const QRegularExpression rule(QStringLiteral(R"(([^{}]+)\{([^{}]*)\})"));
    for (auto it = rule.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        rules.emplace_back(match.captured(1).trimmed(), match.captured(2).trimmed());
    }
    return rules;
}

QString body_of(const Rules& rules, const QString& selector)
{
    for (const auto& [name, body] : rules)
        if (name == selector)
            return body;
    ADD_FAILURE() << "no rule " << selector.toStdString();
    return {};
}

const Theme& green() { return *find_theme("Tactical Green"); }

QString green_bg(int alpha) { return QStringLiteral("rgba(7, 14, 10, %1)").arg(alpha); }

TEST(StyleSheet, AlphasFollowTheBaseAlphaOrTheLightweightValues)
{
    struct Case {
        int bg_alpha;
        bool lightweight;
        WidgetAlphas expected;
    };
    const Case cases[] = {
        {0, false, {0, 20, 12, 10, 130}},
        {165, false, {165, 185, 177, 175, 155}},
        {250, false, {250, 255, 255, 255, 240}},
        {100, false, {100, 120, 112, 110, 130}},
        {0, true, {245, 252, 248, 250, 238}},
        {165, true, {245, 252, 248, 250, 238}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widget_alphas(c.bg_alpha, c.lightweight), c.expected)
            << "bg_alpha " << c.bg_alpha << " lightweight " << c.lightweight;
}

TEST(StyleSheet, RulesComeInTheirOrderAndParseCleanly)
{
    const Rules rules = parse_rules(build_style_sheet(green(), 0, false));
    const QStringList expected = {
        "QWidget", "QLabel", "QLabel#LogoBadge", "QLabel#BrandLabel", "QLabel#SubLabel",
        "QLabel#MutedInfoLabel", "QLabel#TimerHeaderLabel", "QLabel#TimerDisplayLabel",
        "QLabel#TimerStatusLabel", "QLabel#TimerDisplayLabel[flash=\"true\"]",
        "QLabel#TimerStatusLabel[flash=\"true\"]", "QLineEdit, QSpinBox", "QLineEdit:focus, QSpinBox:focus",
        "QPushButton", "QPushButton:hover", "QCheckBox", "QCheckBox::indicator",
        "QCheckBox::indicator:unchecked", "QCheckBox::indicator:checked", "QComboBox",
        "QComboBox:hover", "QComboBox QAbstractItemView, QAbstractItemView",
        "QTextEdit, QPlainTextEdit", "QTabWidget::pane", "QTabBar::tab", "QTabBar::tab:selected",
        "QSlider::groove:horizontal", "QSlider::handle:horizontal"};
    QStringList selectors;
    for (const auto& [selector, body] : rules)
        selectors << selector;
    EXPECT_EQ(selectors.mid(0, expected.size()), expected);
    // Then what the platform style would otherwise draw in its own light colours.
    const QStringList finishing = selectors.mid(expected.size());
    for (const char* selector : {"QScrollBar:vertical", "QSpinBox::up-arrow", "QComboBox::down-arrow", "QToolTip",
                                 "QMenu", "QDialog", "QHeaderView, QDialog QHeaderView"})
        EXPECT_TRUE(finishing.contains(QLatin1String(selector))) << selector;
    // No font family anywhere: the system font is used.
    EXPECT_FALSE(build_style_sheet(green(), 0, false).contains(QStringLiteral("font-family")));
}

// Each widget group's background, in normal mode with the running program's base alpha of 0
// and in lightweight mode; the fixed alphas (hover 110, badge 170, lists 245) hold in both.
TEST(StyleSheet, WidgetBackgroundsInBothModes)
{
    struct Expect {
        const char* selector;
        int normal;
        int lightweight;
    };
    const Expect expectations[] = {
        {"QTextEdit, QPlainTextEdit", 0, 245},
        {"QLabel#TimerDisplayLabel", 0, 245},
        {"QLineEdit, QSpinBox", 20, 252},
        {"QPushButton", 12, 248},
        {"QCheckBox::indicator:unchecked", 12, 248},
        {"QComboBox", 10, 250},
        {"QTabBar::tab", 130, 238},
        {"QPushButton:hover", 110, 110},
        {"QLabel#LogoBadge", 170, 170},
        {"QComboBox QAbstractItemView, QAbstractItemView", 245, 245},
    };
    const Rules normal = parse_rules(build_style_sheet(green(), 0, false));
    const Rules lightweight = parse_rules(build_style_sheet(green(), 0, true));
    for (const Expect& e : expectations) {
        const QString selector = QString::fromLatin1(e.selector);
        EXPECT_TRUE(body_of(normal, selector).contains(QStringLiteral("background: ") + green_bg(e.normal)))
            << e.selector << ": " << body_of(normal, selector).toStdString();
        EXPECT_TRUE(
            body_of(lightweight, selector).contains(QStringLiteral("background: ") + green_bg(e.lightweight)))
            << e.selector << ": " << body_of(lightweight, selector).toStdString();
    }
}

TEST(StyleSheet, ThemeColoursReachEveryRule)
{
    const Theme& neon = *find_theme("Neon");
    const Rules rules = parse_rules(build_style_sheet(neon, 0, false));
    EXPECT_EQ(body_of(rules, "QTabBar::tab:selected"), "border: 1px solid #22c55e; color: #ffffff;");
    EXPECT_EQ(body_of(rules, "QComboBox QAbstractItemView, QAbstractItemView"),
              "background: rgba(8, 12, 22, 245); color: #f8fafc; border: 1px solid #22d3ee; "
              "selection-background-color: #7c3aed; selection-color: #ffffff; padding: 6px; "
              "border-radius: 10px; font-size: 14px;");
    EXPECT_EQ(body_of(rules, "QSlider::handle:horizontal"),
              "background: #22d3ee; border: 1px solid #7c3aed; width: 18px; margin: -6px 0px; "
              "border-radius: 9px;");
    EXPECT_EQ(body_of(rules, "QLineEdit, QSpinBox"),
              "background: rgba(8, 12, 22, 20); color: #f8fafc; border: 1px solid rgba(255, 255, 255, 0.10); "
              "border-radius: 13px; padding: 12px 14px; font-size: 15px; font-weight: 700; "
              "selection-background-color: #7c3aed;");
}

std::vector<QString> qt_warnings;

void record_warnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        qt_warnings.push_back(message);
}

TEST(StyleSheet, AppliedToTheMainWindowAndRefreshedOnThemeChange)
{
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());

    qt_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(record_warnings);
    window.appearance.theme_name = QStringLiteral("Neon");
    window.appearance.bg_alpha = 0;
    window.apply_styles();
    window.brand_label->ensurePolished();
    qInstallMessageHandler(previous);

    EXPECT_EQ(window.styleSheet(), build_style_sheet(*find_theme("Neon"), 0, false));
    for (const QString& warning : qt_warnings)
        EXPECT_FALSE(warning.contains(QStringLiteral("parse"), Qt::CaseInsensitive)) << warning.toStdString();
    // The label really takes the theme's text colour from the sheet.
    EXPECT_EQ(window.brand_label->palette().color(QPalette::WindowText), QColor("#f8fafc"));
    // The colour button's own sheet is refreshed with the window's.
    EXPECT_TRUE(window.settings_tab->solid_background_color_button->styleSheet().contains("rgb(0, 0, 0)"));

    window.appearance.lightweight_mode = true;
    window.apply_styles();
    EXPECT_EQ(window.styleSheet(), build_style_sheet(*find_theme("Neon"), 0, true));
}

// The suggestion list is a window of its own: it gets the theme's sheet with the window's,
// and a theme change recolours it too.
TEST(StyleSheet, SuggestionListFollowsTheTheme)
{
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    QWidget* suggestions = window.search_tab->completer->popup();
    ASSERT_EQ(suggestions->parentWidget(), nullptr);  // out of reach of the window's sheet
    EXPECT_EQ(suggestions->styleSheet(), build_suggestion_popup_style_sheet(*find_theme(DEFAULT_THEME_NAME)));

    window.settings_tab->change_theme(QStringLiteral("Clean"));
    EXPECT_EQ(suggestions->styleSheet(), build_suggestion_popup_style_sheet(*find_theme("Clean")));
    EXPECT_TRUE(suggestions->styleSheet().contains(QStringLiteral("border: 1px solid #38bdf8")));
}

// As the brand image fades, every widget group keeps a backdrop that rises in steps of 10 %;
// lightweight mode and a solid background, both opaque, need none.
TEST(StyleSheet, FaintBackgroundGivesTheWidgetsABackdrop)
{
    struct Case {
        int opacity;
        int backdrop;
    };
    for (const Case c : {Case{100, 0}, Case{95, 0}, Case{90, 20}, Case{55, 80}, Case{20, 160}, Case{5, 160}})
        EXPECT_EQ(legibility_backdrop(c.opacity), c.backdrop) << c.opacity;
    EXPECT_EQ(widget_alphas(0, false, 160), (WidgetAlphas{160, 160, 160, 160, 160}));
    EXPECT_EQ(widget_alphas(0, false, 20), (WidgetAlphas{20, 20, 20, 20, 130}));
    EXPECT_EQ(widget_alphas(0, true, 160), widget_alphas(0, true));

    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    const Theme& theme = window.appearance.current_theme();
    window.appearance.bg_alpha = 0;  // as every restore leaves it
    window.settings_tab->change_opacity(20);
    EXPECT_EQ(window.styleSheet(), build_style_sheet(theme, 0, false, 160));
    EXPECT_TRUE(body_of(parse_rules(window.styleSheet()), "QTextEdit, QPlainTextEdit")
                    .contains(QStringLiteral("rgba(%1, %2, %3, 160)").arg(theme.bg[0]).arg(theme.bg[1]).arg(theme.bg[2])));
    window.settings_tab->toggle_solid_background();
    EXPECT_EQ(window.styleSheet(), build_style_sheet(theme, 0, false));
}

}  // namespace
}  // namespace cw
