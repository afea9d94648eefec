// Where the window sits and how it stays: pin, size preset and always on top.
#include "app/app.h"

#include <QCheckBox>
#include <QPushButton>

#include "settings/size_presets.h"
#include "settings/window_controls.h"

namespace cw {

void App::toggle_pin_mode()
{
    locked_position = !locked_position;
    if (pin_button)
        pin_button->setText(pin_button_text(locked_position));
    persist_settings();
}

void App::change_size_preset(const QString& name)
{
    if (!find_size_preset(name.toStdString()))
        return;
    apply_size_preset(name, true);
}

void App::apply_size_preset(const QString& name, bool persist)
{
    const SizePreset* preset = find_size_preset(name.toStdString());
    if (!preset)
        return;
    size_preset = name;
    // resize() keeps the top-left corner where it is.
    resize(preset->width, preset->height);
    if (persist)
        persist_settings();
}

void App::toggle_always_on_top(bool on_top)
{
    always_on_top = on_top;
    update_window_flags();
    persist_settings();
}

}  // namespace cw
