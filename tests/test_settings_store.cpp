// Reading and writing the settings file: its exact bytes, what counts as unusable, and a
// save that fails at every step without touching the previous file.
#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QByteArray>

#include <gtest/gtest.h>

#include <fstream>

#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/settings_faults.h"
#include "support/temporary_home.h"
#ifndef _WIN32
#include "support/scratch_mount.h"
#endif

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::SaveStep;

Json small_document()
{
    Json document = Json::object();
    document["main_window_pos"] = {300, -20};
    document["theme_name"] = "Tactical Green";
    document["use_solid_background"] = false;
    document["recent_searches"] = Json::array();
    document["notes"] = Json::array({Json{{"id", "n1"},
                                          {"text", "Raid at 9 \"sharp\"\nC4 \u00d72 \u2014 Zo\u00eb's base\t\u706b \\ \x01"},
                                          {"x", 200},
                                          {"y", 200}}});
    document["stats_overlay"] = Json::object();
    document["search_text"] = "rocket 4";
    return document;
}

std::string read_bytes(const fs::path& file)
{
    return test::read_text_file(file);
}

TEST(SettingsFormat, SmallDocumentMatchesGoldenFileByteForByte)
{
    const std::string golden = read_bytes(test::fixture_path("settings") / "golden_small.json");
    EXPECT_EQ(format_settings_document(small_document()), golden);
    // Members keep their order when read back, and whole numbers stay whole.
    const auto parsed = parse_settings_document(golden);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, small_document());
    EXPECT_EQ(parsed->begin().key(), "main_window_pos");
    EXPECT_TRUE((*parsed)["main_window_pos"][1].is_number_integer());
}

TEST(SettingsFormat, OnlyUtf8JsonObjectsAreUsable)
{
    struct Case {
        const char* bytes;
        bool usable;
    };
    for (const Case& c : {Case{"{}", true}, Case{"{\"a\": [1, 2.5, null]}", true}, Case{"", false},
                          Case{"null", false}, Case{"[]", false}, Case{"[{\"a\": 1}]", false}, Case{"42", false},
                          Case{"\"text\"", false}, Case{"{\"a\": 1", false}, Case{"{\"a\": 1} x", false},
                          Case{"\xEF\xBB\xBF{}", false}, Case{"{\"a\": \"\xC3\x28\"}", false},
                          Case{"{\"a\": \"\xFF\"}", false}}) {
        EXPECT_EQ(parse_settings_document(c.bytes).has_value(), c.usable) << c.bytes;
    }
}

#ifdef _WIN32
// The file's access list names this user and the system account alone: nothing is
// inherited from the folder. (Wine does not keep the list's "protected" flag, so that is
// not looked at.)
bool only_this_user_and_the_system_can_use(const fs::path& file)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    unsigned char user[256];
    DWORD size = sizeof(user);
    const bool have_user = GetTokenInformation(token, TokenUser, user, size, &size);
    CloseHandle(token);
    unsigned char system[SECURITY_MAX_SID_SIZE];
    size = sizeof(system);
    CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size);
    bool only_those = have_user && dacl && dacl->AceCount == 2;
    for (DWORD i = 0; only_those && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        only_those = GetAce(dacl, i, reinterpret_cast<void**>(&ace)) && ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
                     (EqualSid(&ace->SidStart, reinterpret_cast<TOKEN_USER*>(user)->User.Sid) ||
                      EqualSid(&ace->SidStart, system));
    }
    LocalFree(descriptor);
    return only_those;
}
#else
bool only_this_user_and_the_system_can_use(const fs::path& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600;
}
#endif

class SettingsSave : public ::testing::Test {
protected:
    SettingsFileOps system_ops;
    test::TempFolder folder;
    fs::path file = folder.path() / "data" / "overlay_settings.json";
    const std::string previous = "{\n  \"theme_name\": \"Neon\"\n}";

    void write_previous()
    {
        fs::create_directories(file.parent_path());
        test::write_text_file(file, previous);
    }

    // save_settings on `file`, with its console output.
    std::string save_and_capture(const Json& document, SettingsFileOps& ops)
    {
        ::testing::internal::CaptureStdout();
        if (const std::error_code error = write_settings_file(document, file, ops))
            std::cout << "Could not save settings: " << describe_error(error) << std::endl;
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(SettingsSave, ReplacesTheFileOwnerOnlyAndLeavesNoTemporaryFile)
{
    write_previous();
    const Json document = small_document();
    ASSERT_FALSE(write_settings_file(document, file, system_ops));
    const std::string bytes = read_bytes(file);
    EXPECT_EQ(bytes, format_settings_document(document));
    // Non-ASCII text is stored as readable UTF-8, not as escapes.
    EXPECT_NE(bytes.find("Zo\xC3\xAB's base\\t"), std::string::npos);
    EXPECT_NE(bytes.find("\xE7\x81\xAB"), std::string::npos);
    EXPECT_EQ(bytes.find("\\u00eb"), std::string::npos);
    EXPECT_EQ(read_settings_file(file).document, document);

    EXPECT_TRUE(only_this_user_and_the_system_can_use(file));
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
}

TEST_F(SettingsSave, CreatesMissingFolders)
{
    ASSERT_FALSE(write_settings_file(small_document(), file, system_ops));
    EXPECT_EQ(read_settings_file(file).state, SettingsFileState::usable);
}

TEST_F(SettingsSave, EveryFailingStepKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    for (SaveStep step : {SaveStep::create_directories, SaveStep::create_temp, SaveStep::write, SaveStep::flush,
                          SaveStep::close, SaveStep::replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        write_previous();
        test::FaultyFileOps ops({step}, std::errc::io_error);
        const std::string output = save_and_capture(small_document(), ops);
        EXPECT_EQ(output, "Could not save settings: " + describe_error(std::make_error_code(std::errc::io_error)) +
                              "\n");
        EXPECT_EQ(read_bytes(file), previous);
        EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
    }
}

TEST_F(SettingsSave, FailedFolderSyncIsReportedWithTheNewFileInPlace)
{
    write_previous();
    test::FaultyFileOps ops({SaveStep::sync_directory});
    EXPECT_EQ(save_and_capture(small_document(), ops).rfind("Could not save settings: ", 0), 0u);
    EXPECT_EQ(read_bytes(file), format_settings_document(small_document()));
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
}

TEST_F(SettingsSave, FileThatCannotBeReplacedPrintsTheLineAndLeavesNoTemporaryFile)
{
    // A folder of that name, not empty, cannot be renamed over.
    fs::create_directories(file / "held");
    test::FaultyFileOps system_ops;
    const std::string output = save_and_capture(small_document(), system_ops);
    EXPECT_EQ(output.rfind("Could not save settings: ", 0), 0u) << output;
    EXPECT_TRUE(fs::is_directory(file / "held"));
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
}

#ifdef _WIN32
TEST_F(SettingsSave, SettingsFileHeldOpenByAnotherProgramIsKeptAndNoTemporaryFileIsLeft)
{
    write_previous();
    // Opened as an editor or a virus scanner might: shared for reading only, so it cannot be
    // replaced while it is open.
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    test::FaultyFileOps system_ops;
    const std::string output = save_and_capture(small_document(), system_ops);
    CloseHandle(held);
    EXPECT_EQ(output.rfind("Could not save settings: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_EQ(read_bytes(file), previous);
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
    // Released, the next save replaces it.
    EXPECT_EQ(save_and_capture(small_document(), system_ops), "");
    EXPECT_EQ(read_bytes(file), format_settings_document(small_document()));
}
#else
TEST_F(SettingsSave, ReadOnlyFolderKeepsThePreviousFile)
{
    fs::create_directories(file.parent_path());
    // Root ignores permission bits, so it gets a file system mounted read-only instead.
    test::ScratchMount mount(file.parent_path(), "256k");
    if (geteuid() == 0 && !mount.ok())
        GTEST_SKIP() << "cannot mount a read-only tmpfs (" << mount.reason() << ")";
    write_previous();
    if (mount.ok())
        ASSERT_TRUE(mount.make_read_only());
    else
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);

    test::FaultyFileOps system_ops;
    const std::string output = save_and_capture(small_document(), system_ops);
    if (!mount.ok())
        fs::permissions(file.parent_path(), fs::perms::owner_all);
    EXPECT_EQ(output.rfind("Could not save settings: ", 0), 0u) << output;
    EXPECT_EQ(read_bytes(file), previous);
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
}

TEST_F(SettingsSave, FullDiskKeepsThePreviousFile)
{
    fs::create_directories(file.parent_path());
    test::ScratchMount mount(file.parent_path(), "64k");
    if (!mount.ok())
        GTEST_SKIP() << "full-disk test needs a small tmpfs, which only root can mount (" << mount.reason()
                     << ")";
    write_previous();
    {
        std::ofstream filler(file.parent_path() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    Json document = small_document();
    document["search_text"] = std::string(32 * 1024, 'r');
    test::FaultyFileOps system_ops;
    const std::string output = save_and_capture(document, system_ops);
    EXPECT_EQ(output, "Could not save settings: " + describe_error(std::make_error_code(std::errc::no_space_on_device)) +
                          "\n");
    EXPECT_EQ(read_bytes(file), previous);
    EXPECT_TRUE(test::temp_files_in(file.parent_path()).empty());
}

#endif

// The store on the real data folder of a private home.
class SettingsStore : public ::testing::Test {
protected:
    test::TemporaryHome home;
    fs::path data_folder;
    fs::path file;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(init_user_data_dirs(&error)) << error.toStdString();
        data_folder = fs::path(USER_DATA_DIR().toStdString());
        file = fs::path(SETTINGS_FILE().toStdString());
    }

    std::vector<fs::path> kept_files() const
    {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(data_folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("overlay_settings.corrupt-", 0) == 0 && entry.path().extension() == ".json")
                kept.push_back(entry.path());
        }
        return kept;
    }
};

TEST_F(SettingsStore, MissingFileGivesAnEmptyDocumentSilently)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(load_settings(), Json::object());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(kept_files().empty());
}

TEST_F(SettingsStore, UnusableFileIsKeptBesideBeforeAnythingOverwritesIt)
{
    const std::vector<std::string> contents = {"{\"notes\": [", "null", "[1, 2]", "\xEF\xBB\xBF{}", "\xFF\xFE"};
    for (const std::string& content : contents) {
        test::write_text_file(file, content);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(load_settings(), Json::object());
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_NE(output.find("overlay_settings.corrupt-"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(file));
    }
    // Bad starts within one second each keep their own copy.
    const std::vector<fs::path> kept = kept_files();
    ASSERT_EQ(kept.size(), contents.size());
    std::vector<std::string> kept_contents;
    for (const fs::path& path : kept)
        kept_contents.push_back(read_bytes(path));
    for (const std::string& content : contents)
        EXPECT_NE(std::find(kept_contents.begin(), kept_contents.end(), content), kept_contents.end());

    SettingsFileOps system_ops;
    save_settings(small_document(), system_ops);
    EXPECT_EQ(load_settings(), small_document());
}

TEST_F(SettingsStore, SaveFailurePrintsOneLineAndKeepsTheFile)
{
    SettingsFileOps system_ops;
    save_settings(small_document(), system_ops);
    const std::string before = read_bytes(file);
    test::FaultyFileOps ops({SaveStep::replace}, std::errc::permission_denied);
    ::testing::internal::CaptureStdout();
    save_settings(Json{{"theme_name", "Neon"}}, ops);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not save settings: Permission denied\n");
    EXPECT_EQ(read_bytes(file), before);
    EXPECT_TRUE(test::temp_files_in(data_folder).empty());
}

TEST_F(SettingsStore, StaleTemporaryFilesAreRemoved)
{
    for (const char* name : {"overlay_settings_a1b2c3.tmp", "overlay_settings_.tmp", "overlay_settings_x.tmp.keep",
                             "overlay_settings.json.tmp", "notes.tmp"})
        test::write_text_file(data_folder / name, "x");
    remove_stale_temp_files(data_folder);
    EXPECT_FALSE(fs::exists(data_folder / "overlay_settings_a1b2c3.tmp"));
    EXPECT_FALSE(fs::exists(data_folder / "overlay_settings_.tmp"));
    EXPECT_TRUE(fs::exists(data_folder / "overlay_settings_x.tmp.keep"));
    EXPECT_TRUE(fs::exists(data_folder / "overlay_settings.json.tmp"));
    EXPECT_TRUE(fs::exists(data_folder / "notes.tmp"));
}

}  // namespace
}  // namespace cw
