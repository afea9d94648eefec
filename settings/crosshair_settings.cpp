#include "settings/crosshair_settings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

// The slider rests at its nearest end while the label and the overlay keep the stored
// number, which the overlay limits by its own rules.
void restore_slider(QSlider* slider, QLabel* value_label, int stored)
{
    slider->setValue(stored);
    value_label->setText(QString::number(stored));
}

}  // namespace

void collect_crosshair_settings(const CrosshairOverlay& overlay, SettingsValues& values)
{
    const QColor& colour = overlay.crosshair_color;
    values.crosshair_enabled = overlay.enabled;
    values.crosshair_style = overlay.crosshair_style;
    values.crosshair_color = std::array<int, 3>{colour.red(), colour.green(), colour.blue()};
    values.crosshair_mode = overlay.crosshair_mode.toStdString();
    values.custom_crosshair_path = overlay.custom_crosshair_path.toStdString();
    values.custom_crosshair_size = overlay.custom_crosshair_size;
    values.custom_crosshair_opacity = overlay.custom_crosshair_opacity;
    values.crosshair_screen = overlay.crosshair_screen_name.toStdString();
    values.crosshair_screen_index = overlay.crosshair_screen_index;
    values.crosshair_offset_x = overlay.crosshair_offset_x;
    values.crosshair_offset_y = overlay.crosshair_offset_y;
}

void restore_crosshair_settings(CrosshairTab& tab, const SettingsValues& values)
{
    CrosshairOverlay& overlay = tab.overlay();

    tab.crosshair_style_combo->setCurrentIndex(values.crosshair_style);
    overlay.set_crosshair_style(values.crosshair_style);

    // The stored alpha is not used: the overlay's colour always has its own.
    if (values.crosshair_color) {
        const auto& [red, green, blue] = *values.crosshair_color;
        overlay.set_crosshair_color(QColor(red, green, blue));
    }

    restore_slider(tab.custom_crosshair_size_slider, tab.custom_crosshair_size_value,
                   values.custom_crosshair_size);
    overlay.set_custom_crosshair_size(values.custom_crosshair_size);
    restore_slider(tab.custom_crosshair_opacity_slider, tab.custom_crosshair_opacity_value,
                   values.custom_crosshair_opacity);
    overlay.set_custom_crosshair_opacity(values.custom_crosshair_opacity);

    // An image that is gone or cannot be loaded any more is passed over without a message.
    const QString path = QString::fromStdString(values.custom_crosshair_path);
    if (!path.isEmpty() && QFileInfo::exists(path))
        overlay.set_custom_crosshair(path);

    const bool custom = values.crosshair_mode == CROSSHAIR_MODE_CUSTOM && !overlay.custom_crosshair_pixmap.isNull();
    tab.crosshair_mode_combo->setCurrentIndex(custom ? custom_mode_index : built_in_mode_index);
    overlay.set_crosshair_mode(QString::fromLatin1(custom ? CROSSHAIR_MODE_CUSTOM : CROSSHAIR_MODE_BUILT_IN));
    tab.update_custom_crosshair_path_label();

    // A saved screen that is gone keeps its name, so the mark goes back to it once it is
    // plugged in again; until then the overlay sits on the primary screen.
    overlay.restore_crosshair_screen(QString::fromStdString(values.crosshair_screen), values.crosshair_screen_index);
    tab.refresh_screen_choices();
    {
        const QSignalBlocker quiet_x(tab.crosshair_offset_x_input);
        const QSignalBlocker quiet_y(tab.crosshair_offset_y_input);
        tab.crosshair_offset_x_input->setValue(values.crosshair_offset_x);
        tab.crosshair_offset_y_input->setValue(values.crosshair_offset_y);
    }
    overlay.set_crosshair_offset(values.crosshair_offset_x, values.crosshair_offset_y);

    if (values.crosshair_enabled)
        overlay.show_crosshair();
    else
        overlay.hide_crosshair();
    tab.crosshair_button->setText(crosshair_button_text(overlay.enabled));
}

}  // namespace cw
