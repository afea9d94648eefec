// Crash consistency: a child process saves one document after another and is killed at a
// random moment, again and again. Whatever moment the kill hits, the settings file must
// load and hold exactly one of the documents written.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "support/data_fixture.h"
#include "support/settings_faults.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Document number n, rebuilt from n alone; sizes from a few hundred bytes to about 150 kB,
// so the kills land in every step of a save.
Json numbered_document(long long n)
{
    Json document = Json::object();
    document["main_window_pos"] = {static_cast<int>(n % 1000), 200};
    document["save"] = n;
    const std::size_t length = static_cast<std::size_t>((n * 7919) % 150000);
    std::string text;
    text.reserve(length + 16);
    while (text.size() < length)
        text += "Zo\u00eb \u706b " + std::to_string(n) + "\n";
    document["notes"] = Json::array({Json{{"id", "n" + std::to_string(n)}, {"text", text}, {"x", 200}, {"y", 200}}});
    document["search_text"] = "rocket " + std::to_string(n);
    return document;
}

int env_number(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Child {
    pid_t pid = -1;
    int reports = -1;  // read end: one long long per completed save
};

// Saves documents first, first + 1, ... until killed.
Child start_saving(const fs::path& file, long long first)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        try {
            for (long long n = first;; ++n) {
                if (write_settings_file(numbered_document(n), file))
                    ::_exit(2);
                if (::write(pipe_ends[1], &n, sizeof n) != sizeof n)
                    ::_exit(3);
            }
        } catch (...) {
            ::_exit(4);
        }
    }
    ::close(pipe_ends[1]);
    return {pid, pipe_ends[0]};
}

// Kills the child and gives the number of the last save it reported, or -1.
long long kill_and_collect(Child& child, int& completed_saves)
{
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    long long n = -1;
    long long last = -1;
    while (::read(child.reports, &n, sizeof n) == sizeof n) {
        last = n;
        ++completed_saves;
    }
    ::close(child.reports);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;
    return last;
}

TEST(SettingsKill, EveryKillLeavesAFileThatLoadsAndEqualsADocumentWritten)
{
    const int kills = env_number("CINDERWATCH_KILLS", 500);
    const unsigned seed = static_cast<unsigned>(env_number("CINDERWATCH_KILL_SEED", static_cast<int>(std::random_device{}())));
    std::mt19937 random(seed);
    test::TempFolder folder;
    const fs::path file = folder.path() / "overlay_settings.json";

    // How long one save takes here, so that the kills fall over the first two or so.
    int calibration_saves = 0;
    Child child = start_saving(file, 0);
    ASSERT_GT(child.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill_and_collect(child, calibration_saves);
    ASSERT_GT(calibration_saves, 0) << "no save completed in 300 ms";
    const int save_us = std::max(1, 300000 / calibration_saves);
    std::uniform_int_distribution<int> delay_us(0, 2 * save_us);

    int completed_saves = 0;
    int loaded = 0;
    int no_file_yet = 0;
    int temp_files_left = 0;
    long long previous = -1;
    fs::remove(file);
    for (int kill = 0; kill < kills; ++kill) {
        const long long first = static_cast<long long>(kill + 1) * 1000000;
        child = start_saving(file, first);
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        const long long last_reported = kill_and_collect(child, completed_saves);

        const SettingsFileRead read = read_settings_file(file);
        if (read.state == SettingsFileState::missing) {
            ASSERT_EQ(previous, -1) << "the settings file vanished after kill " << kill;
            ++no_file_yet;
            continue;
        }
        ASSERT_EQ(read.state, SettingsFileState::usable) << "kill " << kill << " (seed " << seed << ")";
        const long long n = read.document.value("save", -1LL);
        ASSERT_EQ(read.document, numbered_document(n)) << "kill " << kill << " (seed " << seed << ")";
        EXPECT_EQ(test::read_text_file(file), format_settings_document(numbered_document(n)));
        // The file holds the last reported save, the one after it (renamed, not yet
        // reported), or, when this child completed none, what an earlier child left.
        if (n >= first)
            EXPECT_TRUE(n == last_reported || n == last_reported + 1 || (last_reported == -1 && n == first))
                << n << " after " << last_reported;
        else
            EXPECT_TRUE(n == previous && last_reported == -1) << n << " after " << previous;
        previous = n;
        ++loaded;
        const auto temps = test::temp_files_in(folder.path());
        temp_files_left += static_cast<int>(temps.size());
        remove_stale_temp_files(folder.path());
    }
    EXPECT_TRUE(test::temp_files_in(folder.path()).empty());
    std::cout << "kill test: " << kills << " kills, " << completed_saves << " saves completed, " << loaded
              << " surviving files loaded and matched, " << no_file_yet << " kills before the first save, "
              << temp_files_left << " temporary files left by kills and removed; one save took about " << save_us
              << " us; seed " << seed << std::endl;
    RecordProperty("kills", kills);
    RecordProperty("completed_saves", completed_saves);
    RecordProperty("loaded", loaded);
}

}  // namespace
}  // namespace cw
