#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "calc/amount.h"

namespace cw::test {

// tests/fixtures/NAME: a resource folder with a "data" folder of its own.
std::filesystem::path fixture_path(const std::string& name);
// The repository itself: the shipped data, icons and images.
std::filesystem::path shipped_resources();

// Loads a fixture (or the shipped files) and makes it the resource folder.
void load_fixture(const std::string& name);
void load_shipped_data();

// A temporary resource folder holding the data files written from the given texts.
class TempDataFolder {
public:
    TempDataFolder(const std::string& items, const std::string& raid = "{}",
                   const std::string& recycler = "{}", const std::string& aliases = "{}");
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

// An ordered map of whole amounts, written as a table in a test.
AmountMap whole_map(std::initializer_list<std::pair<const char*, std::int64_t>> rows);

// Tests on the empty data files: only the built-in tables.
class EmptyData : public ::testing::Test {
protected:
    void SetUp() override { load_fixture("empty"); }
};

void write_text_file(const std::filesystem::path& file, const std::string& text);
std::string read_text_file(const std::filesystem::path& file);

}  // namespace cw::test
