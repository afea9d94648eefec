// The main window's own part of the settings document, and the export, import and toggle
// key its Settings tab asks for.
#include <QPushButton>

#include "app/app.h"
#include "calc/resource_folder.h"
#include "settings/settings_document.h"
#include "settings/settings_tab.h"
#include "settings/settings_values.h"
#include "settings/toggle_key.h"
#include "settings/window_controls.h"
#include "style/brand_images.h"

namespace cw {

void App::collect_window_settings(SettingsValues& values) const
{
    values.main_window_pos = std::array<int, 2>{pos().x(), pos().y()};
    values.size_preset = size_preset.toStdString();
    values.locked_position = locked_position;
    values.always_on_top = always_on_top;
}

void App::restore_window_position(const SettingsValues& values)
{
    if (values.main_window_pos)
        move((*values.main_window_pos)[0], (*values.main_window_pos)[1]);
}

void App::restore_size_preset(const SettingsValues& values)
{
    // A name that is no preset stays the stored name and resizes nothing.
    size_preset = QString::fromStdString(values.size_preset);
    settings_tab->select_size_preset(size_preset);
    apply_size_preset(size_preset, false);
}

void App::restore_brand_image()
{
    // The brand image is not a choice: a restore always points at the shipped one.
    brand_image_path = QString::fromStdString(resource_path(BRAND_IMAGE_FILE));
    load_brand_pixmap_from_available_sources();
}

void App::restore_pin_and_always_on_top(const SettingsValues& values)
{
    locked_position = values.locked_position;
    pin_button->setText(pin_button_text(locked_position));
    always_on_top = values.always_on_top;
    settings_tab->restore_always_on_top(always_on_top);
    update_window_flags();
}

void App::finish_restore()
{
    update_header_icon();
    apply_styles();
}

void App::export_settings()
{
    document_->export_settings();
}

void App::import_settings()
{
    document_->import_settings();
}

bool App::register_toggle_key(const ToggleKey& key)
{
    return !world.register_toggle_key || world.register_toggle_key(key);
}

void App::show_toggle_key(const ToggleKey& key)
{
    hide_button->setText(hide_button_text(key));
}

}  // namespace cw
