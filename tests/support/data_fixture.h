#pragma once

#include <filesystem>
#include <string>

namespace cw::test {

// tests/fixtures/NAME: a resource folder with a "data" folder of its own.
std::filesystem::path fixture_path(const std::string& name);
// The repository itself: the shipped data, icons and images.
std::filesystem::path shipped_resources();

// Loads a fixture (or the shipped files) and makes it the resource folder.
void load_fixture(const std::string& name);
void load_shipped_data();

// A temporary resource folder holding three data files written from the given texts.
class TempDataFolder {
public:
    TempDataFolder(const std::string& items, const std::string& raid = "{}",
                   const std::string& recycler = "{}");
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Loads the folder as the game data and makes it the resource folder.
    void load() const;

private:
    std::filesystem::path path_;
};

// A fresh, empty temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void write_text_file(const std::filesystem::path& file, const std::string& text);
std::string read_text_file(const std::filesystem::path& file);

}  // namespace cw::test
