// On a real X server: F10 reaches the program while another program has the focus, in any
// state of the lock keys, and a key another client holds is reported and left alone.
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
    bool grab_f10(std::uint16_t modifiers)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, X11_KEYSYM_F10);
        const xcb_keycode_t keycode = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                              XCB_GRAB_MODE_ASYNC));
        const bool refused = error != nullptr;
        std::free(error);
        return keycode != 0 && !refused;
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

}  // namespace
}  // namespace cw
