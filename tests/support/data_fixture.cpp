#include "support/data_fixture.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "calc/game_data.h"
#include "calc/resource_folder.h"

namespace cw::test {
namespace {

std::filesystem::path make_unique_folder()
{
    static std::mt19937_64 random{std::random_device{}()};
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("cinderwatch-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace

std::filesystem::path fixture_path(const std::string& name)
{
    return std::filesystem::path(CINDERWATCH_TEST_FIXTURES) / name;
}

std::filesystem::path shipped_resources()
{
    return std::filesystem::path(CINDERWATCH_SOURCE_DIR);
}

void load_fixture(const std::string& name)
{
    set_resource_folder(fixture_path(name));
    load_game_data(fixture_path(name));
}

void load_shipped_data()
{
    set_resource_folder(shipped_resources());
    load_game_data(shipped_resources());
}

void write_text_file(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string read_text_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TempDataFolder::TempDataFolder(const std::string& items, const std::string& raid,
                               const std::string& recycler, const std::string& aliases)
    : path_(make_unique_folder())
{
    write_text_file(path_ / "data" / "items_base.json", items);
    write_text_file(path_ / "data" / "raid.json", raid);
    write_text_file(path_ / "data" / "recycler.json", recycler);
    write_text_file(path_ / "data" / "aliases.json", aliases);
}

TempDataFolder::~TempDataFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDataFolder::load() const
{
    set_resource_folder(path_);
    load_game_data(path_);
}

TempFolder::TempFolder() : path_(make_unique_folder()) {}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

AmountMap whole_map(std::initializer_list<std::pair<const char*, std::int64_t>> rows)
{
    AmountMap map;
    for (const auto& [key, value] : rows)
        map.set(key, Amount::whole(value));
    return map;
}

}  // namespace cw::test
