#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace cw {

class HotkeyBridge;

inline constexpr std::uint32_t X11_KEYSYM_F1 = 0xffbe;  // XK_F1; F2..F12 follow it
inline constexpr std::uint32_t X11_KEYSYM_F10 = X11_KEYSYM_F1 + 9;
// The core protocol's modifier masks of a chosen key.
inline constexpr std::uint16_t X11_MASK_SHIFT = 0x0001;
inline constexpr std::uint16_t X11_MASK_CONTROL = 0x0004;
inline constexpr std::uint16_t X11_MASK_ALT = 0x0008;  // Mod1

// A key grabbed on every root window of an X server, so the server sends its presses to
// this program whichever window has the focus. The presses reach Qt's native event filters
// as xcb events on the connection Qt already reads; this filter turns them into the bridge's
// toggle_requested and swallows them. When the keyboard mapping changes (a new layout, a
// remapped key) the key is grabbed again at its new keycodes. Destroying it releases the grab.
class X11GlobalKey : public QAbstractNativeEventFilter {
public:
    // Grabs `keysym` with exactly `modifiers` (an X modifier mask), in every combination of
    // Caps Lock and Num Lock, since the server compares the lock states too. Null when the
    // keyboard has no such key or the server refuses any of the grabs (another client holds
    // the key); then nothing stays grabbed.
    static std::unique_ptr<X11GlobalKey> grab(xcb_connection_t* connection, std::uint32_t keysym,
                                              std::uint16_t modifiers, HotkeyBridge& bridge);
    ~X11GlobalKey() override;

    X11GlobalKey(const X11GlobalKey&) = delete;
    X11GlobalKey& operator=(const X11GlobalKey&) = delete;

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

private:
    struct Grab {
        std::uint32_t root;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    X11GlobalKey(xcb_connection_t* connection, std::uint32_t keysym, std::uint16_t modifiers,
                 HotkeyBridge& bridge);
    // Grabs every keycode that now produces the key; on a refusal none stays grabbed.
    bool take_grabs();
    bool is_ours(std::uint32_t window, std::uint8_t keycode, std::uint16_t state) const;
    bool is_mapping_change(const std::uint8_t* event) const;
    void release();

    xcb_connection_t* connection_;
    std::uint32_t keysym_;
    std::uint16_t modifiers_;
    HotkeyBridge& bridge_;
    // The first event code of the XKEYBOARD extension, 0 when the server has none.
    std::uint8_t xkb_first_event_ = 0;
    std::vector<Grab> grabs_;
};

// True when the application runs on Qt's X11 platform (also through XWayland).
bool running_on_x11();
// Grabs the key on the X server of the application's own connection; null when not on X11
// or when the grab is refused. Builds without X11 give null.
std::unique_ptr<QAbstractNativeEventFilter> grab_x11_key(std::uint32_t keysym, std::uint16_t modifiers,
                                           HotkeyBridge& bridge);

}  // namespace cw
