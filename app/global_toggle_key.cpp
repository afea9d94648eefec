#include "app/global_toggle_key.h"

#include <QCoreApplication>

#include "app/global_hotkey.h"
#include "app/hotkey_filter.h"
#include "app/x11_global_key.h"

namespace cw {
namespace {

unsigned windows_modifiers(const ToggleKey& key)
{
    return (key.alt ? HOTKEY_MOD_ALT : 0u) | (key.ctrl ? HOTKEY_MOD_CONTROL : 0u) |
           (key.shift ? HOTKEY_MOD_SHIFT : 0u);
}

std::uint16_t x11_modifiers(const ToggleKey& key)
{
    return static_cast<std::uint16_t>((key.alt ? X11_MASK_ALT : 0u) | (key.ctrl ? X11_MASK_CONTROL : 0u) |
                                      (key.shift ? X11_MASK_SHIFT : 0u));
}

}  // namespace

GlobalToggleKey::GlobalToggleKey(QCoreApplication& application, HotkeyBridge& bridge)
    : application_(application), bridge_(bridge)
{
}

GlobalToggleKey::~GlobalToggleKey()
{
    release();
}

bool GlobalToggleKey::supported()
{
    return running_on_x11() || global_hotkey_supported();
}

std::unique_ptr<QAbstractNativeEventFilter> GlobalToggleKey::register_key(const ToggleKey& key)
{
    const int offset = key.function_key - 1;
    if (running_on_x11())
        return grab_x11_key(X11_KEYSYM_F1 + offset, x11_modifiers(key), bridge_);
    if (global_hotkey_supported() && register_global_key(windows_modifiers(key), HOTKEY_VIRTUAL_KEY_F1 + offset))
        return std::make_unique<WindowsHotkeyFilter>(bridge_);
    return nullptr;
}

void GlobalToggleKey::release()
{
    if (!filter_)
        return;
    application_.removeNativeEventFilter(filter_.get());
    // The X11 grab goes with its filter; the Windows hot key is released by its id.
    if (!running_on_x11())
        unregister_global_key();
    filter_.reset();
}

bool GlobalToggleKey::set_key(const ToggleKey& key)
{
    if (filter_ && key == key_)
        return true;
    if (running_on_x11()) {
        // Both grabs can stand side by side, so the new key is taken before the old goes.
        auto grabbed = register_key(key);
        if (!grabbed)
            return false;
        release();
        filter_ = std::move(grabbed);
    } else {
        // Windows keeps one key per id: the old key makes room and comes back on a refusal.
        const bool had_key = filter_ != nullptr;
        release();
        filter_ = register_key(key);
        if (!filter_) {
            if (had_key)
                filter_ = register_key(key_);
            if (filter_)
                application_.installNativeEventFilter(filter_.get());
            return false;
        }
    }
    key_ = key;
    application_.installNativeEventFilter(filter_.get());
    return true;
}

std::string toggle_key_failure_line(const ToggleKey& key)
{
    return "Warning: Could not register global " + toggle_key_text(key) + " hotkey.";
}

}  // namespace cw
