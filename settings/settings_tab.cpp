#include "settings/settings_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "overlays/dialogs.h"
#include "overlays/overlay_labels.h"
#include "overlays/stats_overlay.h"
#include "settings/settings_values.h"
#include "settings/size_presets.h"
#include "settings/window_controls.h"
#include "style/appearance.h"
#include "style/border_color.h"
#include "style/tips_box.h"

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
    QStringLiteral("%1 still hides / unhides the main menu globally."),
    QStringLiteral("<b>Toggle Key</b> picks that key: F1 to F12, with Ctrl, Alt or Shift if you like."),
};

const QString help_title = QStringLiteral("Cinderwatch Help");
const QStringList help_lines = {
    QStringLiteral("%1 hides / unhides the main menu globally."),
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

// The lines with the key's name where they say "%1".
QStringList with_key(const QStringList& lines, const ToggleKey& key)
{
    QStringList named;
    for (const QString& line : lines)
        named << (line.contains(QStringLiteral("%1")) ? line.arg(QString::fromStdString(toggle_key_text(key))) : line);
    return named;
}

const QString capture_prompt = QStringLiteral("Press F1-F12 (Esc: keep the key)");
const QString choose_function_key = QStringLiteral("Choose one of F1 to F12, with Ctrl, Alt or Shift if you like.");

// The key of a press as a toggle key; none for anything but F1 to F12.
std::optional<ToggleKey> pressed_toggle_key(const QKeyEvent& event)
{
    const int key = event.key();
    if (key < Qt::Key_F1 || key > Qt::Key_F12)
        return std::nullopt;
    const Qt::KeyboardModifiers held = event.modifiers();
    return ToggleKey{key - Qt::Key_F1 + 1, held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier),
                     held.testFlag(Qt::ShiftModifier)};
}

}  // namespace

QString settings_tips_html(const ToggleKey& key)
{
    return tips_html(tips_heading, with_key(tips_lines, key));
}

QString help_text(const ToggleKey& key)
{
    QString text = QStringLiteral("Quick Controls\n");
    for (const QString& line : with_key(help_lines, key))
        text += QStringLiteral("\n\u2022 ") + line;
    return text;
}

QString toggle_key_button_text(const ToggleKey& key)
{
    return QStringLiteral("Toggle Key: ") + QString::fromStdString(toggle_key_text(key));
}

QString opacity_value_text(int percent)
{
    return QString::number(percent) + u'%';
}

SettingsTab::SettingsTab(Appearance& appearance, StatsOverlay& stats_overlay, DialogProvider& dialogs,
                         SettingsTabWindow& window, QWidget* parent)
    : QWidget(parent), appearance_(appearance), stats_overlay_(stats_overlay), dialogs_(dialogs), window_(window)
{
    build_settings_tab();
}

void SettingsTab::build_settings_tab()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    // Every control gets its entries and value before it is connected, so building the tab
    // runs no handler and saves nothing; the restore makes the first calls.
    theme_combo = new QComboBox(this);
    theme_combo->addItems(theme_names());
    size_combo = new QComboBox(this);
    size_combo->addItems(size_preset_names());
    layout->addLayout(make_row({new QLabel(QStringLiteral("Theme"), this), theme_combo,
                                new QLabel(QStringLiteral("Size"), this), size_combo}));

    rgb_button = new QPushButton(rgb_border_label(true), this);
    always_on_top_checkbox = new QCheckBox(QStringLiteral("Always On Top"), this);
    always_on_top_checkbox->setChecked(true);
    layout->addLayout(make_row({rgb_button, always_on_top_checkbox}));

    bg_opacity_slider = new QSlider(Qt::Horizontal, this);
    bg_opacity_slider->setRange(BRAND_OPACITY_MIN, BRAND_OPACITY_MAX);
    bg_opacity_slider->setValue(BRAND_OPACITY_MAX);
    bg_opacity_value = new QLabel(opacity_value_text(BRAND_OPACITY_MAX), this);
    QHBoxLayout* opacity_row =
        make_row({new QLabel(QStringLiteral("Background Opacity"), this), bg_opacity_slider, bg_opacity_value},
                 false);
    opacity_row->setStretchFactor(bg_opacity_slider, 1);
    layout->addLayout(opacity_row);

    solid_background_button = new QPushButton(solid_background_button_text(false), this);
    solid_background_color_button = new QPushButton(QStringLiteral("Pick Solid Color"), this);
    solid_background_color_button->setStyleSheet(solid_color_button_style(appearance_.solid_background_color));
    layout->addLayout(make_row({solid_background_button, solid_background_color_button}));

    export_button = new QPushButton(QStringLiteral("Export Settings"), this);
    import_button = new QPushButton(QStringLiteral("Import Settings"), this);
    layout->addLayout(make_row({export_button, import_button}));

    stats_overlay_button = new QPushButton(stats_button_text(false), this);
    layout->addLayout(make_row({stats_overlay_button}));

    toggle_key_button = new QPushButton(toggle_key_button_text(toggle_key_), this);
    toggle_key_button->installEventFilter(this);
    layout->addLayout(make_row({toggle_key_button}));

    tips_box_ = make_tips_box(tips_heading, with_key(tips_lines, toggle_key_), this);
    layout->addWidget(tips_box_);

    lightweight_toggle = new QPushButton(lightweight_mode_label(false), this);
    layout->addStretch();
    layout->addWidget(lightweight_toggle);
    layout->addStretch();

    connect(theme_combo, &QComboBox::currentTextChanged, this, &SettingsTab::change_theme);
    connect(size_combo, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { window_.change_size_preset(name); });
    connect(rgb_button, &QPushButton::clicked, this, &SettingsTab::toggle_rgb_mode);
    connect(always_on_top_checkbox, &QCheckBox::stateChanged, this,
            [this] { window_.toggle_always_on_top(always_on_top_checkbox->isChecked()); });
    connect(bg_opacity_slider, &QSlider::valueChanged, this, &SettingsTab::change_opacity);
    connect(solid_background_button, &QPushButton::clicked, this, &SettingsTab::toggle_solid_background);
    connect(solid_background_color_button, &QPushButton::clicked, this, &SettingsTab::pick_solid_background_color);
    connect(export_button, &QPushButton::clicked, this, [this] { window_.export_settings(); });
    connect(import_button, &QPushButton::clicked, this, [this] { window_.import_settings(); });
    connect(stats_overlay_button, &QPushButton::clicked, this, &SettingsTab::toggle_stats_overlay);
    connect(lightweight_toggle, &QPushButton::clicked, this, &SettingsTab::toggle_lightweight_mode);
    connect(toggle_key_button, &QPushButton::clicked, this, &SettingsTab::start_toggle_key_capture);
}

void SettingsTab::show_help()
{
    dialogs_.information(window(), help_title, help_text(toggle_key_));
}

void SettingsTab::start_toggle_key_capture()
{
    capturing_key_ = true;
    toggle_key_button->setText(capture_prompt);
    toggle_key_button->setFocus();
    // The next key goes to the button even where the system would take it for a shortcut.
    toggle_key_button->grabKeyboard();
}

void SettingsTab::end_toggle_key_capture()
{
    capturing_key_ = false;
    toggle_key_button->releaseKeyboard();
    toggle_key_button->setText(toggle_key_button_text(toggle_key_));
}

bool SettingsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != toggle_key_button || !capturing_key_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        end_toggle_key_capture();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto& press = static_cast<const QKeyEvent&>(*event);
    switch (press.key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
        return true;  // a modifier on its way to the key
    case Qt::Key_Escape:
        end_toggle_key_capture();
        return true;
    default:
        break;
    }
    const std::optional<ToggleKey> chosen = pressed_toggle_key(press);
    end_toggle_key_capture();
    if (!chosen)
        dialogs_.information(window(), QStringLiteral("Toggle Key"), choose_function_key);
    else
        choose_toggle_key(*chosen);
    return true;
}

bool SettingsTab::choose_toggle_key(const ToggleKey& key)
{
    if (key == toggle_key_)
        return true;
#ifdef Q_OS_WIN
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    const std::string refusal = toggle_key_refusal(key, windows);
    if (!refusal.empty()) {
        dialogs_.information(window(), QStringLiteral("Toggle Key"), QString::fromStdString(refusal));
        return false;
    }
    if (!window_.register_toggle_key(key)) {
        dialogs_.information(window(), QStringLiteral("Toggle Key"),
                             QStringLiteral("%1 is taken by another program: the key stays %2.")
                                 .arg(QString::fromStdString(toggle_key_text(key)),
                                      QString::fromStdString(toggle_key_text(toggle_key_))));
        return false;
    }
    set_toggle_key_shown(key);
    emit changed();
    return true;
}

void SettingsTab::set_toggle_key_shown(const ToggleKey& key)
{
    toggle_key_ = key;
    toggle_key_button->setText(toggle_key_button_text(key));
    tips_box_->setHtml(tips_html(tips_heading, with_key(tips_lines, key)));
    window_.show_toggle_key(key);
}

void SettingsTab::restore_toggle_key(const SettingsValues& values)
{
    // The player's choice stays even when the system refuses it now: the program says so on
    // the console and keeps the tray's way back, and a later start may get the key.
    const ToggleKey key = parse_toggle_key(values.toggle_key).value_or(DEFAULT_TOGGLE_KEY);
    restored_key_held_ = window_.register_toggle_key(key);
    set_toggle_key_shown(key);
}

void SettingsTab::change_theme(const QString& name)
{
    if (!find_theme(name.toStdString()))
        return;
    appearance_.theme_name = name;
    // Notes, the stats box and the result cards take the theme at their next re-theming.
    window_.apply_styles();
    emit changed();
}

void SettingsTab::toggle_rgb_mode()
{
    appearance_.rgb_enabled = !appearance_.rgb_enabled;
    rgb_button->setText(rgb_border_label(appearance_.rgb_enabled));
    window_.set_border_animation(appearance_.border_animates());
    window_.repaint_look();
    emit changed();
}

void SettingsTab::toggle_lightweight_mode()
{
    appearance_.lightweight_mode = !appearance_.lightweight_mode;
    if (appearance_.lightweight_mode) {
        // Lightweight mode switches the animation off for good; leaving it does not restore it.
        appearance_.rgb_enabled = false;
        window_.set_border_animation(false);
        window_.set_look_opacity(LIGHTWEIGHT_WINDOW_OPACITY);
    } else {
        // Runs even with the border switched off: its steps then do nothing.
        window_.set_border_animation(true);
        window_.set_look_opacity(1.0);
    }
    lightweight_toggle->setText(lightweight_mode_label(appearance_.lightweight_mode));
    rgb_button->setText(rgb_border_label(appearance_.rgb_enabled));
    window_.apply_styles();
    window_.update_overlay_themes();
    window_.repaint_look();
    emit changed();
}

void SettingsTab::change_opacity(int value)
{
    appearance_.brand_image_opacity = std::clamp(value, BRAND_OPACITY_MIN, BRAND_OPACITY_MAX);
    bg_opacity_value->setText(opacity_value_text(appearance_.brand_image_opacity));
    window_.repaint_look();
    emit changed();
}

void SettingsTab::toggle_solid_background()
{
    appearance_.use_solid_background = !appearance_.use_solid_background;
    update_solid_background_ui();
    window_.repaint_look();
    emit changed();
}

void SettingsTab::pick_solid_background_color()
{
    const QColor picked = dialogs_.pick_color(window(), appearance_.solid_background_color,
                                              QString::fromLatin1(SOLID_COLOR_DIALOG_TITLE), false);
    if (!picked.isValid())
        return;
    appearance_.solid_background_color = QColor(picked.red(), picked.green(), picked.blue());
    update_solid_background_ui();
    window_.repaint_look();
    emit changed();
}

void SettingsTab::update_solid_background_ui()
{
    solid_background_button->setText(solid_background_button_text(appearance_.use_solid_background));
    solid_background_color_button->setStyleSheet(solid_color_button_style(appearance_.solid_background_color));
}

void SettingsTab::toggle_stats_overlay()
{
    const bool show = !stats_overlay_.isVisible();
    if (show) {
        // The box takes the look of the moment before it appears.
        stats_overlay_.apply_appearance(appearance_);
        stats_overlay_.show();
        stats_overlay_.raise();
    } else {
        stats_overlay_.hide();
    }
    stats_overlay_button->setText(stats_button_text(show));
    emit changed();
}

namespace {

// Selects the entry with exactly this text; the list keeps its entry when it has none.
void select_entry(QComboBox& list, const QString& text)
{
    const int index = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list.setCurrentIndex(index);
}

}  // namespace

void SettingsTab::collect_settings(SettingsValues& values) const
{
    values.theme_name = appearance_.theme_name.toStdString();
    values.brand_image_opacity = appearance_.brand_image_opacity;
    values.use_solid_background = appearance_.use_solid_background;
    const QColor& solid = appearance_.solid_background_color;
    values.solid_background_color = {solid.red(), solid.green(), solid.blue()};
    values.rgb_enabled = appearance_.rgb_enabled;
    values.lightweight_mode = appearance_.lightweight_mode;
    values.stats_overlay = stats_overlay_.get_data();
    values.toggle_key = toggle_key_text(toggle_key_);
}

void SettingsTab::restore_theme(const SettingsValues& values)
{
    // A name that is no theme is kept, and the colours fall back to the default theme's.
    appearance_.theme_name = QString::fromStdString(values.theme_name);
    select_entry(*theme_combo, appearance_.theme_name);
}

void SettingsTab::select_size_preset(const QString& name)
{
    select_entry(*size_combo, name);
}

void SettingsTab::restore_background(const SettingsValues& values)
{
    appearance_.bg_alpha = 0;
    appearance_.brand_image_opacity = values.brand_image_opacity;
    appearance_.use_solid_background = values.use_solid_background;
    const auto& [red, green, blue] = values.solid_background_color;
    appearance_.solid_background_color = QColor(red, green, blue);
    // The slider's handler takes over the limited value only when the slider moves.
    bg_opacity_slider->setValue(std::clamp(values.brand_image_opacity, BRAND_OPACITY_MIN, BRAND_OPACITY_MAX));
    bg_opacity_value->setText(opacity_value_text(appearance_.brand_image_opacity));
    update_solid_background_ui();
}

void SettingsTab::restore_border(const SettingsValues& values)
{
    appearance_.rgb_enabled = values.rgb_enabled;
    appearance_.lightweight_mode = values.lightweight_mode;
    lightweight_toggle->setText(lightweight_mode_label(values.lightweight_mode));
    // Lightweight mode holds the border back even when its switch is on.
    rgb_button->setText(rgb_border_label(appearance_.border_animates()));
    window_.set_border_animation(appearance_.border_animates());
    window_.set_look_opacity(values.lightweight_mode ? LIGHTWEIGHT_WINDOW_OPACITY : 1.0);
}

void SettingsTab::restore_always_on_top(bool on_top)
{
    always_on_top_checkbox->setChecked(on_top);
}

void SettingsTab::restore_stats_overlay(const SettingsValues& values)
{
    stats_overlay_.set_data(values.stats_overlay);
    stats_overlay_button->setText(stats_button_text(stats_overlay_.isVisible()));
    stats_overlay_.apply_appearance(appearance_);
}

}  // namespace cw

#include "moc_settings_tab.cpp"
