#pragma once

#include <cstdint>

// The system-wide F10 key on Windows. Qt-free: the Win32 calls live in
// global_hotkey_win32.cpp, and every other system builds global_hotkey_posix.cpp, which
// registers nothing (X11 grabs its key in x11_global_key.cpp instead).

namespace cw {

inline constexpr int HOTKEY_ID = 1;
inline constexpr unsigned HOTKEY_MODIFIERS = 0;  // no modifiers, no no-repeat flag: holding F10 repeats
inline constexpr unsigned HOTKEY_VIRTUAL_KEY = 0x79;  // VK_F10
inline constexpr std::uint32_t HOTKEY_MESSAGE = 0x0312;  // WM_HOTKEY
// The modifier flags and the first function key of RegisterHotKey, for a chosen key.
inline constexpr unsigned HOTKEY_MOD_ALT = 0x0001;  // MOD_ALT
inline constexpr unsigned HOTKEY_MOD_CONTROL = 0x0002;  // MOD_CONTROL
inline constexpr unsigned HOTKEY_MOD_SHIFT = 0x0004;  // MOD_SHIFT
inline constexpr unsigned HOTKEY_VIRTUAL_KEY_F1 = 0x70;  // VK_F1; F2..F12 follow it

// The fields of a native message the hot-key filter looks at. On Windows they are read out
// of the MSG record; elsewhere the native message handed to the filter is this record.
struct NativeMessage {
    std::uint32_t message = 0;
    std::uintptr_t wparam = 0;
};

// Whether this build has a global key at all (Windows only).
bool global_hotkey_supported();
// Registers F10 for the calling thread; true on success. False at once where unsupported.
bool register_global_f10();
// Releases F10; does nothing where unsupported.
void unregister_global_f10();
// The same for any key: the RegisterHotKey modifier flags and virtual key, under HOTKEY_ID.
bool register_global_key(unsigned modifiers, unsigned virtual_key);
void unregister_global_key();
// Reads a native message handed to Qt's native event filter; false when there is none.
bool read_native_message(const void* native, NativeMessage& out);

}  // namespace cw
