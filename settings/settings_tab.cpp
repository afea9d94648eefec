#include "settings/settings_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/app.h"
#include "app/dialogs.h"
#include "app/size_presets.h"
#include "app/tips_box.h"
#include "app/window_controls.h"
#include "overlays/overlay_labels.h"
#include "style/border_color.h"

namespace cw {
namespace {

const QString tips_heading = QStringLiteral("Product Controls");
const QStringList tips_lines = {
    QStringLiteral("<b>Pin</b> stops accidental dragging."),
    QStringLiteral("Default uses the built-in background image for the branded look."),
    QStringLiteral("Solid Background lets users swap to a plain color for cleaner readability."),
    QStringLiteral("<b>Theme</b> swaps the visual style instantly."),
    QStringLiteral("<b>Size</b> lets users switch between Small, Medium, and Large."),
    QStringLiteral("<b>RGB Border</b> can be turned on or off here."),
    QStringLiteral("<b>Lightweight Mode</b> removes the animated border and branded background for lower-end PCs."),
    QStringLiteral("<b>FPS / Ping Overlay</b> gives you a tiny draggable stats box while you play."),
    QStringLiteral("<b>Export / Import</b> lets customers back up their setup."),
    QStringLiteral("F10 still hides / unhides the main menu globally."),
};

const QString help_title = QStringLiteral("Cinderwatch Help");
const QStringList help_lines = {
    QStringLiteral("F10 hides / unhides the main menu globally."),
    QStringLiteral("Type an item name in Search."),
    QStringLiteral("Use the Amount box under Search to scale calculations."),
    QStringLiteral("Legacy typing like: c4 2 still works too."),
    QStringLiteral("Recent stores your latest searches."),
    QStringLiteral("Pin stops accidental dragging."),
    QStringLiteral("Notes save automatically."),
    QStringLiteral("Timer tab gives you quick crate countdowns."),
    QStringLiteral("Damage filter shows weapon / ammo damage and explosive damage when available."),
    QStringLiteral("Include HV controls whether high velocity options are considered in Cheapest mode."),
    QStringLiteral("Eco Raid adds soft-side melee options like spears, metal pickaxe, machete, longsword, and "
                   "Eoka shell counts where supported."),
    QStringLiteral("RGB Border can be turned off for simpler PCs."),
    QStringLiteral("Lightweight Mode removes the branded background and RGB effects."),
    QStringLiteral("FPS / Ping Overlay is a small draggable box you can toggle on in Settings."),
    QStringLiteral("Custom crosshair works best with a transparent 125x125 PNG."),
};

constexpr int opacity_minimum = 20;
constexpr int opacity_maximum = 100;

QHBoxLayout* make_row(std::initializer_list<QWidget*> items, bool end_with_stretch = true)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (QWidget* item : items)
        row->addWidget(item);
    if (end_with_stretch)
        row->addStretch();
    return row;
}

QStringList theme_names()
{
    QStringList names;
    for (const auto& [name, theme] : THEMES())
        names << QString::fromStdString(name);
    return names;
}

QStringList size_preset_names()
{
    QStringList names;
    for (const SizePreset& preset : SIZE_PRESETS)
        names << QString::fromLatin1(preset.name);
    return names;
}

}  // namespace

QString settings_tips_html()
{
    return tips_html(tips_heading, tips_lines);
}

QString help_text()
{
    QString text = QStringLiteral("Quick Controls\n");
    for (const QString& line : help_lines)
        text += QStringLiteral("\n\u2022 ") + line;
    return text;
}

QString opacity_value_text(int percent)
{
    return QString::number(percent) + u'%';
}

void App::build_settings_tab()
{
    QWidget* page = settings_tab;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    // Every control gets its entries and value before it is connected, so building the tab
    // runs no handler and saves nothing; the restore makes the first calls.
    theme_combo = new QComboBox(page);
    theme_combo->addItems(theme_names());
    size_combo = new QComboBox(page);
    size_combo->addItems(size_preset_names());
    layout->addLayout(make_row({new QLabel(QStringLiteral("Theme"), page), theme_combo,
                                new QLabel(QStringLiteral("Size"), page), size_combo}));

    rgb_button = new QPushButton(rgb_border_label(true), page);
    always_on_top_checkbox = new QCheckBox(QStringLiteral("Always On Top"), page);
    always_on_top_checkbox->setChecked(true);
    layout->addLayout(make_row({rgb_button, always_on_top_checkbox}));

    bg_opacity_slider = new QSlider(Qt::Horizontal, page);
    bg_opacity_slider->setRange(opacity_minimum, opacity_maximum);
    bg_opacity_slider->setValue(opacity_maximum);
    bg_opacity_value = new QLabel(opacity_value_text(opacity_maximum), page);
    QHBoxLayout* opacity_row =
        make_row({new QLabel(QStringLiteral("Background Opacity"), page), bg_opacity_slider, bg_opacity_value},
                 false);
    opacity_row->setStretchFactor(bg_opacity_slider, 1);
    layout->addLayout(opacity_row);

    solid_background_button = new QPushButton(solid_background_button_text(false), page);
    solid_background_color_button = new QPushButton(QStringLiteral("Pick Solid Color"), page);
    solid_background_color_button->setStyleSheet(solid_color_button_style(appearance.solid_background_color));
    layout->addLayout(make_row({solid_background_button, solid_background_color_button}));

    export_button = new QPushButton(QStringLiteral("Export Settings"), page);
    import_button = new QPushButton(QStringLiteral("Import Settings"), page);
    layout->addLayout(make_row({export_button, import_button}));

    stats_overlay_button = new QPushButton(stats_button_text(false), page);
    layout->addLayout(make_row({stats_overlay_button}));

    layout->addWidget(make_tips_box(tips_heading, tips_lines, page));

    lightweight_toggle = new QPushButton(lightweight_mode_label(false), page);
    layout->addStretch();
    layout->addWidget(lightweight_toggle);
    layout->addStretch();

    connect(theme_combo, &QComboBox::currentTextChanged, this, &App::change_theme);
    connect(size_combo, &QComboBox::currentTextChanged, this, &App::change_size_preset);
    connect(rgb_button, &QPushButton::clicked, this, &App::toggle_rgb_mode);
    connect(always_on_top_checkbox, &QCheckBox::stateChanged, this, &App::toggle_always_on_top);
    connect(bg_opacity_slider, &QSlider::valueChanged, this, &App::change_opacity);
    connect(solid_background_button, &QPushButton::clicked, this, &App::toggle_solid_background);
    connect(solid_background_color_button, &QPushButton::clicked, this, &App::pick_solid_background_color);
    connect(export_button, &QPushButton::clicked, this, &App::export_settings);
    connect(import_button, &QPushButton::clicked, this, &App::import_settings);
    connect(stats_overlay_button, &QPushButton::clicked, this, &App::toggle_stats_overlay);
    connect(lightweight_toggle, &QPushButton::clicked, this, &App::toggle_lightweight_mode);
}

void App::show_help()
{
    world.dialogs.information(this, help_title, help_text());
}

}  // namespace cw
