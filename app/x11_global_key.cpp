// The global key on X11, through the xcb connection Qt already has: a passive grab on each
// root window (XGrabKey), whose presses the server then sends to this client wherever the
// focus is.
#include "app/x11_global_key.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <iostream>

#include "app/hotkey_filter.h"

namespace cw {
namespace {

static_assert(X11_MASK_SHIFT == XCB_MOD_MASK_SHIFT && X11_MASK_CONTROL == XCB_MOD_MASK_CONTROL &&
              X11_MASK_ALT == XCB_MOD_MASK_1);

constexpr std::uint32_t keysym_num_lock = 0xff7f;  // XK_Num_Lock
constexpr std::uint16_t usual_num_lock_mask = XCB_MOD_MASK_2;
// The modifiers a player presses with the key; the lock states and mouse buttons of an
// event are not part of the combination.
constexpr std::uint16_t combination_mask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// The XKEYBOARD events that announce a changed keymap (xkbType, the event's second byte):
// XkbNewKeyboardNotify and XkbMapNotify.
constexpr std::uint8_t xkb_new_keyboard_notify = 0;
constexpr std::uint8_t xkb_map_notify = 1;

struct KeySymbols {
    explicit KeySymbols(xcb_connection_t* connection) : table(xcb_key_symbols_alloc(connection)) {}
    ~KeySymbols() { xcb_key_symbols_free(table); }
    KeySymbols(const KeySymbols&) = delete;
    KeySymbols& operator=(const KeySymbols&) = delete;

    // Every key of the keyboard that produces the symbol.
    std::vector<std::uint8_t> keycodes(std::uint32_t keysym) const
    {
        std::vector<std::uint8_t> found;
        if (!table)
            return found;
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(table, keysym);
        if (!codes)
            return found;
        for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code)
            found.push_back(*code);
        std::free(codes);
        return found;
    }

    xcb_key_symbols_t* table;
};

// The modifier bit Num Lock sets on this server: the one whose row of the modifier map
// holds a Num Lock key; Mod2, as on nearly every keyboard, when none does.
std::uint16_t num_lock_mask(xcb_connection_t* connection, const KeySymbols& symbols)
{
    const std::vector<std::uint8_t> num_lock_keys = symbols.keycodes(keysym_num_lock);
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!reply)
        return usual_num_lock_mask;
    std::uint16_t mask = 0;
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
    const int per_modifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier)
        for (int i = 0; i < per_modifier; ++i)
            for (std::uint8_t key : num_lock_keys)
                if (key != 0 && map[modifier * per_modifier + i] == key)
                    mask = static_cast<std::uint16_t>(1u << modifier);
    std::free(reply);
    return mask != 0 ? mask : usual_num_lock_mask;
}

}  // namespace

X11GlobalKey::X11GlobalKey(xcb_connection_t* connection, std::uint32_t keysym, std::uint16_t modifiers,
                           HotkeyBridge& bridge)
    : connection_(connection), keysym_(keysym), modifiers_(modifiers), bridge_(bridge)
{
    // Qt's connection uses XKEYBOARD, whose clients may be told of a new keymap only
    // through its own events, so their code is looked up once.
    static const char name[] = "XKEYBOARD";
    if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr)) {
        if (reply->present)
            xkb_first_event_ = reply->first_event;
        std::free(reply);
    }
}

std::unique_ptr<X11GlobalKey> X11GlobalKey::grab(xcb_connection_t* connection, std::uint32_t keysym,
                                                 std::uint16_t modifiers, HotkeyBridge& bridge)
{
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    std::unique_ptr<X11GlobalKey> key(new X11GlobalKey(connection, keysym, modifiers, bridge));
    if (!key->take_grabs())
        return nullptr;
    return key;
}

bool X11GlobalKey::take_grabs()
{
    const KeySymbols symbols(connection_);
    const std::vector<std::uint8_t> keycodes = symbols.keycodes(keysym_);
    if (keycodes.empty())
        return false;
    const std::uint16_t num_lock = num_lock_mask(connection_, symbols);
    const std::uint16_t lock_variants[] = {0, XCB_MOD_MASK_LOCK, num_lock,
                                           static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | num_lock)};

    std::vector<xcb_void_cookie_t> cookies;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_)); roots.rem; xcb_screen_next(&roots)) {
        for (std::uint8_t keycode : keycodes) {
            for (std::uint16_t locks : lock_variants) {
                const auto combination = static_cast<std::uint16_t>(modifiers_ | locks);
                cookies.push_back(xcb_grab_key_checked(connection_, 1, roots.data->root, combination, keycode,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                grabs_.push_back({roots.data->root, keycode, combination});
            }
        }
    }
    // Every answer is collected, so no error of these requests is left for Qt to report.
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused)
        release();  // the grabs that did succeed
    return !refused;
}

X11GlobalKey::~X11GlobalKey()
{
    release();
}

void X11GlobalKey::release()
{
    // A grab that another client holds is left alone: the server only releases this
    // client's own.
    for (const Grab& grab : grabs_)
        xcb_ungrab_key(connection_, grab.keycode, grab.root, grab.modifiers);
    grabs_.clear();
    xcb_flush(connection_);
}

bool X11GlobalKey::is_ours(std::uint32_t window, std::uint8_t keycode, std::uint16_t state) const
{
    if ((state & combination_mask) != modifiers_)
        return false;
    for (const Grab& grab : grabs_)
        if (grab.root == window && grab.keycode == keycode)
            return true;
    return false;
}

bool X11GlobalKey::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*)
{
    if (event_type != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (is_mapping_change(static_cast<const std::uint8_t*>(message))) {
        // The key may now sit at other keycodes, and Num Lock at another modifier. Qt reads
        // the same event for its own keymap, so it goes on.
        release();
        if (!take_grabs())
            std::cout << "Warning: Could not register the global hotkey again after the keyboard mapping "
                         "changed."
                      << std::endl;
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (!is_ours(key->event, key->detail, key->state))
        return false;
    // Each press toggles, so holding the key repeats like the Windows hot key; the release
    // is swallowed with it.
    if (type == XCB_KEY_PRESS)
        emit bridge_.toggle_requested();
    return true;
}

bool X11GlobalKey::is_mapping_change(const std::uint8_t* event) const
{
    const std::uint8_t type = event[0] & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        return mapping->request == XCB_MAPPING_KEYBOARD || mapping->request == XCB_MAPPING_MODIFIER;
    }
    return xkb_first_event_ != 0 && type == xkb_first_event_ &&
           (event[1] == xkb_new_keyboard_notify || event[1] == xkb_map_notify);
}

namespace {

// Qt's own connection to the X server; null off the X11 platform. The platform's name is
// asked first, since other platforms (offscreen on an X11 build) may answer the interface
// too, without a connection to read events from.
xcb_connection_t* qt_connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool running_on_x11()
{
    return qt_connection() != nullptr;
}

std::unique_ptr<QAbstractNativeEventFilter> grab_x11_key(std::uint32_t keysym, std::uint16_t modifiers,
                                                         HotkeyBridge& bridge)
{
    return X11GlobalKey::grab(qt_connection(), keysym, modifiers, bridge);
}

}  // namespace cw
