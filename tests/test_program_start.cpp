// The real program, started as a user would: what it does with the data folder it finds,
// a second start while one runs, the icon its windows carry, and a data folder that cannot
// be made.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "settings/instance_lock.h"
#include "settings/settings_store.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/settings_faults.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

const QString program_path = QStringLiteral(CINDERWATCH_BINARY_DIR "/bin/cinderwatch");

// How long a started program may take to show its windows, answer or save: the sanitizer
// build on a two-core machine, beside other tests, has taken over 10 s. A wait ends as soon
// as its condition holds.
constexpr int program_wait_ms = 30000;

template <typename Condition>
bool wait_until(Condition done, int ms = program_wait_ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Visible top-level windows titled exactly "Cinderwatch" on the X server.
int main_windows_shown()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^Cinderwatch$")});
    if (!search.waitForFinished(10000))
        return -1;
    return static_cast<int>(QString::fromUtf8(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

// The picture sizes in a window's _NET_WM_ICON: width, height and that many pixels, repeated.
std::set<int> window_icon_sizes(const QString& window_id)
{
    QProcess xprop;
    // xprop cuts a property at a length of its own unless told a larger one.
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window_id, QStringLiteral("-len"),
                                          QStringLiteral("4000000"), QStringLiteral("-f"),
                                          QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"),
                                          QStringLiteral("_NET_WM_ICON")});
    if (!xprop.waitForFinished(10000))
        return {};
    const QString text = QString::fromUtf8(xprop.readAllStandardOutput());
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return {};
    const QStringList values = text.mid(equals + 1).split(u',', Qt::SkipEmptyParts);
    std::set<int> sizes;
    for (qsizetype at = 0; at + 1 < values.size();) {
        const int width = values[at].trimmed().toInt();
        const int height = values[at + 1].trimmed().toInt();
        if (width <= 0 || width != height)
            return {};
        sizes.insert(width);
        at += 2 + qsizetype(width) * height;
    }
    return sizes;
}

// Output of an X tool, trimmed; empty when it fails or does not end.
QString x_tool_output(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The first visible window titled exactly `title`, as xdotool names it.
QString visible_window(const QString& title)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), u'^' + title + u'$'});
    if (!search.waitForFinished(10000))
        return {};
    return QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

class ProgramStart : public ::testing::Test {
protected:
    test::TempFolder home;
    fs::path data_folder;
    fs::path settings_file;
    std::vector<std::unique_ptr<QProcess>> started;

    void SetUp() override
    {
        const QString program = QString::fromStdString(fs::canonical(program_path.toStdString()).string());
        data_folder = home.path() / "Cinderwatch" / instance_key_for(program).toStdString();
        settings_file = data_folder / "overlay_settings.json";
        fs::create_directories(data_folder);
    }

    void TearDown() override
    {
        for (auto& process : started) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    QProcess& start(const QString& home_path, const QStringList& arguments = {},
                    const QString& program = program_path)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_path);
        environment.insert(QStringLiteral("APPDATA"), home_path);
        started.push_back(std::make_unique<QProcess>());
        QProcess& process = *started.back();
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
        return process;
    }
    QProcess& start() { return start(QString::fromStdString(home.path().string())); }

    // For a failed wait: how each started program stands, what it printed, and which
    // windows the X server shows.
    std::string what_happened() const
    {
        std::string report;
        for (const auto& process : started) {
            report += process->program().toStdString() + ": ";
            if (process->state() == QProcess::Running)
                report += "running";
            else
                report += "ended with status " + std::to_string(process->exitCode()) +
                          (process->exitStatus() == QProcess::CrashExit ? " (crashed)" : "");
            report += "\n" + process->readAllStandardOutput().toStdString() +
                      process->readAllStandardError().toStdString();
        }
        return report + "windows:\n" +
               x_tool_output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                   .toStdString();
    }

    // The start-up restore ends with a save, so a usable file means the window is built.
    bool wait_for_start() const
    {
        return wait_until([this] { return read_settings_file(settings_file).state == SettingsFileState::usable; });
    }
};

TEST_F(ProgramStart, KeepsAnUnusableFileRemovesStaleTemporaryFilesAndWritesDefaults)
{
    test::write_text_file(settings_file, "{\"notes\": [{\"text\": \"half a no");
    test::write_text_file(data_folder / "overlay_settings_dead01.tmp", "{\"the\": \"killed save\"");
    QProcess& program = start();
    ASSERT_TRUE(wait_for_start()) << program.readAllStandardOutput().toStdString();

    EXPECT_TRUE(test::temp_files_in(data_folder).empty());
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data_folder)) {
        if (entry.path().filename().string().rfind("overlay_settings.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(test::read_text_file(entry.path()), "{\"notes\": [{\"text\": \"half a no");
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(read_settings_file(settings_file).document.value("theme_name", ""), "Tactical Green");
    EXPECT_TRUE(fs::exists(data_folder / "crosshairs"));
}

TEST_F(ProgramStart, SecondStartShowsTheRunningWindowAndEnds)
{
    QProcess& first = start();
    ASSERT_TRUE(wait_for_start()) << what_happened();
    ASSERT_TRUE(wait_until([] { return main_windows_shown() == 1; })) << what_happened();

    QProcess& second = start();
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // Give a second window, had one been opened, the time to appear.
    QThread::msleep(500);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(main_windows_shown(), 1);

    // A killed program leaves its lock behind; the next start takes the folder over.
    first.kill();
    first.waitForFinished(10000);
    fs::remove(settings_file);
    QProcess& third = start();
    EXPECT_TRUE(wait_for_start());
    EXPECT_EQ(third.state(), QProcess::Running);
}

TEST_F(ProgramStart, LockFileNoLiveProgramHoldsNeverKeepsThePlayerOut)
{
    // The file a kill at the lock's first write leaves: the start takes the folder at once.
    test::write_text_file(data_folder / "cinderwatch.lock", "");
    QProcess& program = start();
    ASSERT_TRUE(wait_for_start()) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(10000);

    // A live holder that does not answer: the start ends with what to do, on standard error
    // (the box it also shows where it can is left out by the offscreen platform).
    InstanceLock hung(data_folder / "cinderwatch.lock");
    ASSERT_EQ(hung.try_lock(), InstanceLock::State::acquired);
    QProcess& later = start(QString::fromStdString(home.path().string()),
                            {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(later.waitForFinished(15000));
    EXPECT_EQ(later.exitCode(), 4);
    const std::string error = later.readAllStandardError().toStdString();
    EXPECT_NE(error.find("already running on this data folder (process " + std::to_string(QCoreApplication::applicationPid())),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("then start Cinderwatch again."), std::string::npos) << error;
}

TEST_F(ProgramStart, DataFileThatNeverEndsStopsTheStartWithTheBadDataStatus)
{
    // A copy of the program beside data of its own, whose raid file is a FIFO.
    test::TempFolder install;
    const fs::path program = install.path() / "cinderwatch";
    fs::copy_file(program_path.toStdString(), program);
    fs::create_directories(install.path() / "data");
    for (const char* name : {"items_base.json", "recycler.json", "aliases.json"})
        fs::copy_file(fs::path(CINDERWATCH_SOURCE_DIR) / "data" / name, install.path() / "data" / name);
    const fs::path fifo = install.path() / "data" / "raid.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    QProcess& copy = start(QString::fromStdString(home.path().string()),
                           {QStringLiteral("-platform"), QStringLiteral("offscreen")},
                           QString::fromStdString(program.string()));
    ASSERT_TRUE(copy.waitForFinished(15000));
    EXPECT_EQ(copy.exitCode(), 2);
    const std::string error = copy.readAllStandardError().toStdString();
    EXPECT_NE(error.find("Bad game data file " + fifo.string() + ": it is not a regular file"), std::string::npos)
        << error;
}

// The toggle key pressed while another program (xev) has the focus, as the game would: the
// first press hides the window, the second shows it again. F10 by default; a key chosen in
// an earlier run takes over, and F10 then does nothing. A key the program holds is not worth
// a line on the console.
TEST_F(ProgramStart, TheToggleKeyHidesAndShowsTheWindowWhileAnotherProgramHasTheFocus)
{
    const auto xdotool = [](const QStringList& arguments) {
        return QProcess::execute(QStringLiteral("xdotool"), arguments);
    };
    for (const char* chosen : {"", "ctrl+F9"}) {
        SCOPED_TRACE(*chosen ? chosen : "F10");
        if (*chosen)
            test::write_text_file(settings_file, R"({"toggle_key": "Ctrl+F9"})");
        QProcess& program = start();
        ASSERT_TRUE(wait_for_start()) << what_happened();
        ASSERT_TRUE(wait_until([] { return main_windows_shown() == 1; })) << what_happened();

        QProcess other;
        other.start(QStringLiteral("xev"), {QStringLiteral("-name"), QStringLiteral("focus-probe")});
        ASSERT_TRUE(other.waitForStarted(5000));
        // Only a mapped window can take the focus: xev names its window before it maps it.
        ASSERT_EQ(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^focus-probe$"), QStringLiteral("windowfocus"),
                           QStringLiteral("--sync")}),
                  0);

        const QString key = *chosen ? QString::fromLatin1(chosen) : QStringLiteral("F10");
        if (*chosen) {
            ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("F10")}), 0);
            QThread::msleep(500);
            EXPECT_EQ(main_windows_shown(), 1) << "F10 still toggles";
        }
        ASSERT_EQ(xdotool({QStringLiteral("key"), key}), 0);
        EXPECT_TRUE(wait_until([] { return main_windows_shown() == 0; }));
        ASSERT_EQ(xdotool({QStringLiteral("key"), key}), 0);
        EXPECT_TRUE(wait_until([] { return main_windows_shown() == 1; }));

        other.kill();
        other.waitForFinished(5000);
        program.kill();
        program.waitForFinished(10000);
        const std::string console = program.readAllStandardOutput().toStdString() +
                                    program.readAllStandardError().toStdString();
        EXPECT_EQ(console.find("hotkey"), std::string::npos) << console;
    }
}

TEST_F(ProgramStart, KeysTypedAfterStartGoToTheSearchField)
{
    // A window manager hands the new window the focus, as on a player's desktop.
    QProcess window_manager;
    window_manager.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(window_manager.waitForStarted(10000)) << "openbox: " << window_manager.errorString().toStdString();
    ASSERT_TRUE(wait_until([] { return !x_tool_output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(u"not found"); }));

    QProcess& program = start();
    ASSERT_TRUE(wait_for_start());
    const QString main_window = x_tool_output(QStringLiteral("xdotool"),
                                              {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Cinderwatch$")});
    ASSERT_FALSE(main_window.isEmpty());
    ASSERT_TRUE(wait_until([&] { return x_tool_output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == main_window; }));

    x_tool_output(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("rocket 4")});
    // The field's text is saved with the settings, at the latest by the autosave.
    EXPECT_TRUE(wait_until([this] { return read_settings_file(settings_file).document.value("search_text", "") == "rocket 4"; }))
        << read_settings_file(settings_file).document.value("search_text", "");
    program.kill();
    program.waitForFinished(10000);
    window_manager.kill();
    window_manager.waitForFinished(10000);
}

TEST_F(ProgramStart, EveryWindowCarriesTheApplicationIconAtEverySize)
{
    test::write_text_file(settings_file, R"({"stats_overlay": {"visible": true, "ping_host": "127.0.0.1"}})");
    start();
    QString main_window;
    QString stats_box;
    ASSERT_TRUE(wait_until([&] {
        main_window = visible_window(QStringLiteral("Cinderwatch"));
        stats_box = visible_window(QStringLiteral("Stats Overlay"));
        return !main_window.isEmpty() && !stats_box.isEmpty();
    })) << what_happened();
    const std::set<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    EXPECT_EQ(window_icon_sizes(main_window), sizes);
    EXPECT_EQ(window_icon_sizes(stats_box), sizes);
}

TEST_F(ProgramStart, DataFolderThatCannotBeMadeEndsTheProgramWithAReason)
{
    const fs::path blocker = home.path() / "not-a-folder";
    test::write_text_file(blocker, "");
    // Where no box can be drawn or closed the reason goes to standard error alone, with no
    // box to wait on: without a display, and on a headless platform named on the command line.
    const struct {
        const char* display;  // nullptr: none
        QStringList arguments;
    } launches[] = {
        {nullptr, {}},
        {":99", {QStringLiteral("-platform"), QStringLiteral("offscreen")}},
    };
    for (const auto& launch : launches) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(blocker.string()));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (launch.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(launch.display));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(program_path, launch.arguments);
        const bool finished = program.waitForFinished(15000);
        if (!finished) {
            program.kill();
            program.waitForFinished(10000);
        }
        ASSERT_TRUE(finished) << launch.arguments.join(u' ').toStdString();
        EXPECT_EQ(program.exitCode(), 3);
        const std::string error = program.readAllStandardError().toStdString();
        EXPECT_NE(error.find("Could not create the data folder"), std::string::npos) << error;
        EXPECT_NE(error.find("there is no place to save the settings"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace cw
