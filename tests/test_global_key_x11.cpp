// On a real X server: F10 reaches the program while another program has the focus, in any
// state of the lock keys and after the keyboard is remapped, and a key another client holds
// is reported and left alone.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

#include "app/global_toggle_key.h"
#include "app/hotkey_filter.h"
#include "app/x11_global_key.h"

namespace cw {
namespace {

int xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

template <typename Condition>
bool wait_for(Condition done, int ms = 2000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

// Another X client, as another program on the desktop would be: its own connection, whose
// grabs compete with the program's.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // Grabs F10 with these exact modifiers on the first root; true when the server agrees.
    bool grab_f10(std::uint16_t modifiers) { return grab_key(keycode_of(X11_KEYSYM_F10), modifiers); }

    bool grab_key(xcb_keycode_t keycode, std::uint16_t modifiers)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                              XCB_GRAB_MODE_ASYNC));
        const bool refused = error != nullptr;
        std::free(error);
        return keycode != 0 && !refused;
    }

    // The first key that produces the symbol; 0 for none.
    xcb_keycode_t keycode_of(xcb_keysym_t keysym)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t keycode = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return keycode;
    }

    // The first key that produces no symbol at all; 0 for none.
    xcb_keycode_t unused_keycode()
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int key = 0; key < count && found == 0; ++key) {
            bool empty = true;
            for (int column = 0; column < reply->keysyms_per_keycode; ++column)
                empty = empty && keysyms[key * reply->keysyms_per_keycode + column] == XCB_NO_SYMBOL;
            if (empty)
                found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
        }
        std::free(reply);
        return found;
    }

    // Makes the key produce only `keysym` (XCB_NO_SYMBOL: nothing), as a remapped layout does.
    bool map_key(xcb_keycode_t keycode, xcb_keysym_t keysym)
    {
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_change_keyboard_mapping_checked(connection_, 1, keycode, 1, &keysym));
        const bool refused = error != nullptr;
        std::free(error);
        return !refused;
    }

private:
    xcb_connection_t* connection_;
};

// A window of another program (xev, which prints every key it gets) holding the focus.
class FocusedProgram {
public:
    FocusedProgram()
    {
        // Line-buffered, so that what it printed can be read while it runs.
        process_.start(QStringLiteral("stdbuf"), {QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-name"),
                                                 QStringLiteral("focus-probe"), QStringLiteral("-event"),
                                                 QStringLiteral("keyboard")});
        // Only a mapped window can take the focus: xev names its window before it maps it.
        started_ = process_.waitForStarted(5000) &&
                   xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QStringLiteral("^focus-probe$"), QStringLiteral("windowfocus"),
                            QStringLiteral("--sync")}) == 0;
    }
    ~FocusedProgram()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool started() const { return started_; }
    // All the program has printed so far: a key it received shows as its name.
    const QString& received()
    {
        QCoreApplication::processEvents();
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_;
    }

private:
    QProcess process_;
    QString output_;
    bool started_ = false;
};

class X11GlobalKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
        ASSERT_TRUE(running_on_x11());
    }

    HotkeyBridge bridge;
    QSignalSpy toggles{&bridge, &HotkeyBridge::toggle_requested};
    GlobalToggleKey key{*QCoreApplication::instance(), bridge};
};

TEST_F(X11GlobalKeyTest, F10TogglesWhileAnotherProgramHasTheFocusWhateverTheLockKeys)
{
    ASSERT_TRUE(key.set_key(DEFAULT_TOGGLE_KEY));
    FocusedProgram other;
    ASSERT_TRUE(other.started());

    // Each set of lock keys is switched on, F10 pressed, and the locks switched off again.
    const QStringList lock_states[] = {
        {},
        {QStringLiteral("Caps_Lock")},
        {QStringLiteral("Num_Lock")},
        {QStringLiteral("Caps_Lock"), QStringLiteral("Num_Lock")},
    };
    int expected = 0;
    for (const QStringList& locks : lock_states) {
        for (const QString& lock : locks)
            ASSERT_EQ(xdotool({QStringLiteral("key"), lock}), 0);
        ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("F10")}), 0);
        ++expected;
        EXPECT_TRUE(wait_for([&] { return toggles.count() == expected; }))
            << "locks: " << locks.join(u' ').toStdString() << ", toggles " << toggles.count();
        for (const QString& lock : locks)
            ASSERT_EQ(xdotool({QStringLiteral("key"), lock}), 0);
    }
    // The grab took every F10: the focused program saw none of them.
    EXPECT_FALSE(other.received().contains(QStringLiteral("F10")));

    // Another combination is not the key: it goes to the focused program, untouched.
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("shift+F10")}), 0);
    EXPECT_TRUE(wait_for([&] { return other.received().contains(QStringLiteral("F10")); }));
    EXPECT_EQ(toggles.count(), expected);
}

TEST_F(X11GlobalKeyTest, KeyHeldElsewhereIsRefusedAndNothingStaysGrabbed)
{
    // The other program holds only the Caps Lock form, so some of the program's grabs
    // succeed before one is refused: those must be released again.
    {
        OtherClient holder;
        ASSERT_TRUE(holder.grab_f10(XCB_MOD_MASK_LOCK));
        EXPECT_FALSE(key.set_key(DEFAULT_TOGGLE_KEY));
        EXPECT_FALSE(key.registered());
        OtherClient later;
        EXPECT_TRUE(later.grab_f10(0)) << "a refused grab left the plain F10 grabbed";
    }

    // Once the key is free the grab succeeds; destroying the owner releases it.
    {
        GlobalToggleKey owner(*QCoreApplication::instance(), bridge);
        ASSERT_TRUE(owner.set_key(DEFAULT_TOGGLE_KEY));
        EXPECT_FALSE(OtherClient().grab_f10(0));
    }
    EXPECT_TRUE(OtherClient().grab_f10(0));
}

// The key chosen in place of F10: it toggles, F10 goes back to the focused program, and a
// later choice the system refuses leaves the chosen key working.
TEST_F(X11GlobalKeyTest, AChosenKeyTakesOverFromF10)
{
    ASSERT_TRUE(key.set_key(DEFAULT_TOGGLE_KEY));
    ASSERT_TRUE(key.set_key(ToggleKey{9, true}));
    FocusedProgram other;
    ASSERT_TRUE(other.started());

    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}), 0);
    EXPECT_TRUE(wait_for([&] { return toggles.count() == 1; }));
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("F10")}), 0);
    EXPECT_TRUE(wait_for([&] { return other.received().contains(QStringLiteral("F10")); }));
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_TRUE(OtherClient().grab_f10(0)) << "F10 is still grabbed";

    OtherClient holder;
    ASSERT_TRUE(holder.grab_f10(0));
    EXPECT_FALSE(key.set_key(DEFAULT_TOGGLE_KEY));
    EXPECT_EQ(key.key(), (ToggleKey{9, true}));
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}), 0);
    EXPECT_TRUE(wait_for([&] { return toggles.count() == 2; }));
}

// A remapped keyboard moves F10 to another key, as a new layout can: the key is grabbed at
// its new place and toggles there, and its old place is free again.
TEST_F(X11GlobalKeyTest, TheKeyFollowsANewKeyboardMapping)
{
    ASSERT_TRUE(key.set_key(DEFAULT_TOGGLE_KEY));
    OtherClient keyboard;
    const xcb_keycode_t old_place = keyboard.keycode_of(X11_KEYSYM_F10);
    const xcb_keycode_t new_place = keyboard.unused_keycode();
    ASSERT_NE(old_place, 0);
    ASSERT_NE(new_place, 0);
    ASSERT_TRUE(keyboard.map_key(new_place, X11_KEYSYM_F10));
    ASSERT_TRUE(keyboard.map_key(old_place, XCB_NO_SYMBOL));
    ASSERT_EQ(keyboard.keycode_of(X11_KEYSYM_F10), new_place);

    EXPECT_TRUE(wait_for([&] { return !OtherClient().grab_key(new_place, 0); })) << "F10 is not grabbed at its new key";
    EXPECT_TRUE(OtherClient().grab_key(old_place, 0)) << "the old key stays grabbed";
    FocusedProgram other;
    ASSERT_TRUE(other.started());
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("F10")}), 0);
    EXPECT_TRUE(wait_for([&] { return toggles.count() == 1; }));
    EXPECT_FALSE(other.received().contains(QStringLiteral("F10")));

    // The keyboard as it was, for the tests that may share this server.
    keyboard.map_key(old_place, X11_KEYSYM_F10);
    keyboard.map_key(new_place, XCB_NO_SYMBOL);
}

}  // namespace
}  // namespace cw
