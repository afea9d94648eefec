#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/stats_overlay.h"
#include "settings/settings_tab.h"
#include "support/data_fixture.h"
#include "support/fake_ping.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

using test::FakePingRunner;
using test::ping_output;

bool wait_until(const std::function<bool()>& done, int limit_ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit_ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

int screen_fps()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return StatsOverlay::fps_for_refresh_rate(screen ? screen->refreshRate() : 0.0);
}

QString value_line(const QString& ping)
{
    return QStringLiteral("PING %1   FPS %2").arg(ping).arg(screen_fps());
}

// ---- what a ping printed ----

TEST(PingOutput, ReplyTimeIsCutTowardZero)
{
    const std::pair<ProcessOutput, const char*> cases[] = {
        {ping_output("time=23.7 ms"), "23 ms"},
        {ping_output("time<1ms"), "1 ms"},
        {ping_output("time=0.045 ms"), "0 ms"},
        {ping_output("TIME=120 MS"), "120 ms"}, {ping_output("time = 120 ms"), "-- ms"},
        {{"Reply from 127.0.0.1: bytes=32 time=7ms TTL=128\r\n", {}}, "7 ms"},
        {{{}, "time=5.9 ms"}, "5 ms"},
        // Read in any language (tests/test_ping_reply.cpp has the table).
        {{"Antwort von 127.0.0.1: Bytes=32 Zeit=12ms TTL=128\n", {}}, "12 ms"},
        {{"ping: unknown host\n", "Name or service not known"}, "-- ms"},
        {{}, "-- ms"},
        {{"time=12 ms \xff\xfe\n", {}}, "-- ms"},
        // Cut toward zero exactly, whatever its size.
        {{"time=99999999999999999999.5 ms", {}}, "99999999999999999999 ms"},
    };
    for (const auto& [output, text] : cases)
        EXPECT_EQ(ping_text_from_output(output), text) << output.standard_output.toStdString();
}

TEST(PingCommand, OneRequestWithTheHostAsOneArgument)
{
    const PingCommand posix = ping_command(QStringLiteral("127.0.0.1"), false);
    EXPECT_EQ(posix.arguments, QStringList({"ping", "-c", "1", "-W", "1", "127.0.0.1"}));
    EXPECT_EQ(posix.creation_flags, 0u);
    const PingCommand windows = ping_command(QStringLiteral("127.0.0.1; reboot"), true);
    EXPECT_EQ(windows.arguments, QStringList({"ping", "-n", "1", "-w", "1000", "127.0.0.1; reboot"}));
    EXPECT_EQ(windows.creation_flags, 134217728u);
}

TEST(PingCommand, FailingRunnerGivesNoTime)
{
    struct ThrowingRunner : PingRunner {
        std::optional<ProcessOutput> run(const PingCommand&, std::chrono::milliseconds,
                                         const std::atomic<bool>&) override
        {
            throw std::runtime_error("no process");
        }
    } throwing;
    FakePingRunner failing;
    std::atomic<bool> cancelled{false};
    EXPECT_EQ(measure_ping(throwing, QStringLiteral("127.0.0.1"), cancelled), "-- ms");
    EXPECT_EQ(measure_ping(failing, QStringLiteral("127.0.0.1"), cancelled), "-- ms");
}

TEST(StatsFps, RefreshRateRule)
{
    const std::pair<double, int> cases[] = {
        {0, 60},     {24, 30},  {59.94, 60}, {144, 144}, {143.5, 144}, {60.5, 60},
        {61.5, 62},  {-1, 60},  {std::nan(""), 60}, {std::numeric_limits<double>::infinity(), 60},
    };
    for (const auto& [rate, fps] : cases)
        EXPECT_EQ(StatsOverlay::fps_for_refresh_rate(rate), fps) << rate;
}

// ---- the real ping program, replaced by a script on the search path ----

// Puts a folder first on PATH for its lifetime.
class PathGuard {
public:
    explicit PathGuard(const QString& folder) : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toUtf8());
    }
    ~PathGuard() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

class FakePingProgram : public ::testing::Test {
protected:
    test::TempFolder folder;
    QString dir() const { return QString::fromStdString(folder.path().string()); }

    void install(const std::string& body)
    {
        const auto script = folder.path() / "ping";
        test::write_text_file(script, "#!/bin/sh\n" + body);
        QFile::setPermissions(QString::fromStdString(script.string()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::string recorded(const char* name) const { return test::read_text_file(folder.path() / name); }
    QString measure()
    {
        ProcessPingRunner runner;
        std::atomic<bool> cancelled{false};
        const PathGuard path(dir() + QStringLiteral(":/bin:/usr/bin"));
        return measure_ping(runner, QStringLiteral("127.0.0.1"), cancelled);
    }
};

TEST_F(FakePingProgram, ReadsTheReplyTimeAndGetsTheArgumentVector)
{
    install("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
            "echo '64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=23.7 ms'\n");
    EXPECT_EQ(measure(), "23 ms");
    EXPECT_EQ(recorded("args"), "-c\n1\n-W\n1\n127.0.0.1\n");
}

TEST_F(FakePingProgram, ErrorOutputAndFailingExitAreRead)
{
    install("echo 'time<1ms' >&2\nexit 1\n");
    EXPECT_EQ(measure(), "1 ms");
    install("echo 'Request timed out.'\nexit 1\n");
    EXPECT_EQ(measure(), "-- ms");
}

TEST_F(FakePingProgram, HangingChildIsKilledAfterThreeSeconds)
{
    install("echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 60\n");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(measure(), "-- ms");
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_LT(clock.elapsed(), 4500);
    const pid_t pid = std::stoi(recorded("pid"));
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(FakePingProgram, MissingProgramGivesNoTime)
{
    ProcessPingRunner runner;
    std::atomic<bool> cancelled{false};
    const PathGuard path(dir());
    EXPECT_EQ(measure_ping(runner, QStringLiteral("127.0.0.1"), cancelled), "-- ms");
}

TEST_F(FakePingProgram, ClosingTheBoxKillsAPingUnderWay)
{
    install("echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 60\n");
    const PathGuard path(dir() + QStringLiteral(":/bin:/usr/bin"));
    auto box = std::make_unique<StatsOverlay>(std::make_shared<ProcessPingRunner>());
    ASSERT_TRUE(wait_until([&] { return QFile::exists(dir() + "/pid"); }));
    QElapsedTimer clock;
    clock.start();
    box.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    const pid_t pid = std::stoi(recorded("pid"));
    EXPECT_EQ(::kill(pid, 0), -1);
}

// ---- the box ----

TEST(StatsBox, WindowAndLabels)
{
    auto runner = std::make_shared<FakePingRunner>(std::nullopt, true);
    StatsOverlay box(runner);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "Stats Overlay");
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(box.windowType(), Qt::Tool);
    EXPECT_TRUE(box.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(box.geometry(), QRect(140, 140, 150, 58));
    EXPECT_EQ(box.title_label->text(), "Rust Stats");
    EXPECT_EQ(box.stats_label->text(), "PING -- ms   FPS --");
    EXPECT_EQ(box.ping_host, CINDERWATCH_DEFAULT_PING_HOST);
    // The first ping starts with the box, to the built-in host.
    ASSERT_TRUE(wait_until([&] { return runner->runs() == 1; }));
    EXPECT_EQ(runner->last_arguments().last(), CINDERWATCH_DEFAULT_PING_HOST);
    runner->release();
}

TEST(StatsBox, ShowsThePingResultWithTheFpsFigure)
{
    StatsOverlay box(std::make_shared<FakePingRunner>(ping_output("time=23.7 ms")));
    EXPECT_TRUE(wait_until([&] { return box.stats_label->text() == value_line("23 ms"); }))
        << box.stats_label->text().toStdString();
    EXPECT_FALSE(box.ping_worker_running);
}

TEST(StatsBox, SlowPingKeepsItsTextAndOnlyTheFpsFigureChanges)
{
    auto runner = std::make_shared<FakePingRunner>(ping_output("time=41.2 ms"), true);
    StatsOverlay box(runner);
    ASSERT_TRUE(wait_until([&] { return runner->runs() == 1; }));
    box.stats_label->setText(QStringLiteral("PING 23 ms   FPS 999"));
    box.refresh_stats();
    EXPECT_EQ(box.stats_label->text(), value_line("23 ms"));
    box.stats_label->setText(QStringLiteral("garbled"));
    box.refresh_stats();
    EXPECT_EQ(box.stats_label->text(), value_line("-- ms"));
    // Still the one worker: no second ping was started.
    QTest::qWait(50);
    EXPECT_EQ(runner->runs(), 1);

    runner->release();
    EXPECT_TRUE(wait_until([&] { return box.stats_label->text() == value_line("41 ms"); }));
    box.refresh_stats();
    EXPECT_TRUE(wait_until([&] { return runner->runs() == 2; }));
}

TEST(StatsBox, HiddenBoxPingsEveryTwoSeconds)
{
    auto runner = std::make_shared<FakePingRunner>(ping_output("time=3 ms"));
    StatsOverlay box(runner);
    EXPECT_EQ(box.update_timer->interval(), 2000);
    EXPECT_TRUE(box.update_timer->isActive());
    EXPECT_TRUE(wait_until([&] { return runner->runs() >= 2; }, 2600));
    EXPECT_FALSE(box.isVisible());
}

TEST(StatsBox, DestroyedWhileAPingHangsWithoutWaitingForIt)
{
    auto runner = std::make_shared<FakePingRunner>(std::nullopt, true);
    auto box = std::make_unique<StatsOverlay>(runner);
    ASSERT_TRUE(wait_until([&] { return runner->runs() == 1; }));
    QElapsedTimer clock;
    clock.start();
    box.reset();
    EXPECT_LT(clock.elapsed(), 500);
    // The abandoned result is dropped with the box.
    QTest::qWait(20);
}

TEST(StatsBox, RecordRestoresPositionHostAndVisibility)
{
    StatsOverlay box(std::make_shared<FakePingRunner>());
    box.set_data(nlohmann::ordered_json::array({true, 1, 2}));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.pos(), QPoint(140, 140));

    box.set_data(nlohmann::ordered_json::parse(R"({"visible": true, "x": 500, "y": 321.9, "ping_host": " 127.0.0.1 "})"));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.pos(), QPoint(500, 321));
    EXPECT_EQ(box.ping_host, "127.0.0.1");
    EXPECT_EQ(box.get_data().dump(), R"({"visible":true,"x":500,"y":321,"ping_host":"127.0.0.1"})");

    const char* kept[] = {
        R"({"x": "left", "y": 5, "ping_host": "   "})",
        R"({"x": 1e300, "y": 5, "ping_host": "-f"})",
        R"({"y": null, "ping_host": 42})",
        R"({"ping_host": "- 127.0.0.1"})",
        R"({"ping_host": "/t"})",
    };
    for (const char* record : kept) {
        box.set_data(nlohmann::ordered_json::parse(record));
        EXPECT_EQ(box.pos(), QPoint(500, 321)) << record;
        EXPECT_EQ(box.ping_host, "127.0.0.1") << record;
        EXPECT_FALSE(box.isVisible()) << record;
    }
    box.set_data(nlohmann::ordered_json::parse(R"({"x": -20, "visible": false})"));
    EXPECT_EQ(box.pos(), QPoint(-20, 321));
}

TEST(StatsBox, ThemeSetsBorderAndAlphasAndAnRgbStepKeepsTheStyleSheet)
{
    StatsOverlay box(std::make_shared<FakePingRunner>());
    const Theme& neon = theme_or_default("Neon");
    box.apply_theme(neon, true, 240);
    QImage image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 29), QColor(35, 35, 255));
    EXPECT_EQ(image.pixelColor(5, 29), QColor(0, 0, 0, 185));
    EXPECT_TRUE(box.styleSheet().contains("QLabel#StatsValueLabel { color: #f8fafc"));
    EXPECT_TRUE(box.styleSheet().contains("QLabel#StatsTitleLabel { color: #94a3b8"));

    const QString sheet = box.styleSheet();
    box.apply_theme(neon, true, 0);
    EXPECT_EQ(box.styleSheet(), sheet);
    EXPECT_EQ(box.grab().toImage().pixelColor(2, 29), QColor(255, 35, 35));
    // The inner line is faint until lightweight mode.
    EXPECT_LT(box.grab().toImage().pixelColor(7, 29).red(), 40);

    // Lightweight mode stops the hue and makes the box nearly opaque.
    box.apply_theme(neon, true, 0, true);
    image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 29), QColor(0x8b, 0x5c, 0xf6));
    EXPECT_EQ(image.pixelColor(5, 29), QColor(0, 0, 0, 228));
    EXPECT_GT(image.pixelColor(7, 29).red(), 100);
}

TEST(StatsBox, DragsByAnyPoint)
{
    StatsOverlay box(std::make_shared<FakePingRunner>());
    box.show();
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(box.mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    };
    send(QEvent::MouseButtonPress, {75, 40}, Qt::LeftButton);
    EXPECT_TRUE(box.dragging);
    send(QEvent::MouseMove, {95, 70}, Qt::LeftButton);
    EXPECT_EQ(box.pos(), QPoint(160, 170));
    send(QEvent::MouseButtonRelease, {95, 70}, Qt::NoButton);
    EXPECT_FALSE(box.dragging);
    send(QEvent::MouseMove, {120, 90}, Qt::NoButton);
    EXPECT_EQ(box.pos(), QPoint(160, 170));
}

TEST(StatsBox, ToggleShowsAndHidesTheBox)
{
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    ASSERT_FALSE(window.stats_overlay->isVisible());
    window.settings_tab->toggle_stats_overlay();
    EXPECT_TRUE(window.stats_overlay->isVisible());
    EXPECT_EQ(window.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: ON");
    window.settings_tab->toggle_stats_overlay();
    EXPECT_FALSE(window.stats_overlay->isVisible());
    EXPECT_EQ(window.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: OFF");
}

}  // namespace
}  // namespace cw
