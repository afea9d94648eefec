// Loading a data folder far beyond the shipped one: the shipped files plus 40,000 building
// pieces, each with a health and a raid row. Then the searches that walk every piece: "c4",
// whose reverse raid lists each piece it breaks, and one of the added pieces. Loading and
// both searches should stay well under a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/resource_folder.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "style/theme_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int added_targets = 40000;

std::string read_text(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a JSON object with more members appended before its closing brace.
std::string with_members(std::string object_text, const std::string& members)
{
    object_text.erase(object_text.find_last_of('}'));
    while (!object_text.empty() && std::isspace(static_cast<unsigned char>(object_text.back())))
        object_text.pop_back();
    return object_text + ",\n" + members + "\n}";
}

std::string target_key(int n)
{
    return "bench_wall_" + std::to_string(n);
}

// A resource folder holding the shipped data and icons and the added pieces; removed at exit.
class BigDataFolder {
public:
    BigDataFolder()
        : path_(fs::temp_directory_path() / ("cinderwatch-bench-data-" + std::to_string(::getpid())))
    {
        const fs::path shipped = fs::path(CINDERWATCH_SOURCE_DIR) / "data";
        std::string items;
        std::string raid;
        for (int n = 0; n < added_targets; ++n) {
            const std::string key = "\"" + target_key(n) + "\"";
            items += (n ? ",\n" : "") + key + ": {\"display_name\": \"Bench Wall " + std::to_string(n) +
                     "\", \"type\": \"structure\", \"health\": " + std::to_string(500 + n % 1500) + "}";
            raid += (n ? ",\n" : "") + key + ": {\"raid\": {\"c4\": " + std::to_string(1 + n % 7) +
                    ", \"rocket\": " + std::to_string(2 + n % 13) + ", \"explosive_5.56\": " +
                    std::to_string(40 + n % 400) + ", \"satchel_charge\": " + std::to_string(3 + n % 20) + "}}";
        }
        fs::create_directories(path_ / "data");
        write(path_ / "data" / "items_base.json", with_members(read_text(shipped / "items_base.json"), items));
        write(path_ / "data" / "raid.json", with_members(read_text(shipped / "raid.json"), raid));
        for (const char* name : {"recycler.json", "aliases.json"})
            fs::copy_file(shipped / name, path_ / "data" / name);
        fs::create_directory_symlink(fs::path(CINDERWATCH_SOURCE_DIR) / "rust_icons", path_ / "rust_icons");
    }
    ~BigDataFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BigDataFolder(const BigDataFolder&) = delete;
    BigDataFolder& operator=(const BigDataFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    static void write(const fs::path& file, const std::string& text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path path_;
};

const BigDataFolder& big_folder()
{
    static const BigDataFolder folder;
    return folder;
}

void BM_LoadFortyThousandRaidTargets(benchmark::State& state)
{
    const BigDataFolder& folder = big_folder();
    for (auto _ : state)
        cw::load_game_data(folder.path());
    state.counters["targets"] = static_cast<double>(cw::RAID.size());
}
BENCHMARK(BM_LoadFortyThousandRaidTargets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A first search also looks for the icon of every piece it lists; later ones find the
// answers cached.
void search(benchmark::State& state, const std::string& text, bool first)
{
    cw::load_game_data(big_folder().path());
    cw::set_resource_folder(big_folder().path());
    const cw::PageOptions options;
    const cw::Theme& theme = cw::THEMES().front().second;
    std::size_t page_bytes = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            cw::clear_icon_path_cache();
            state.ResumeTiming();
        }
        const cw::ResultsPage page = cw::build_results_page(cw::read_search_text(text, 1), options, theme);
        page_bytes = page.html.size();
        benchmark::DoNotOptimize(page_bytes);
    }
    state.counters["page_kB"] = static_cast<double>(page_bytes) / 1000.0;
}

void BM_FirstSearchC4AmongFortyThousandTargets(benchmark::State& state)
{
    search(state, "c4", true);
}
BENCHMARK(BM_FirstSearchC4AmongFortyThousandTargets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchC4AmongFortyThousandTargets(benchmark::State& state)
{
    search(state, "c4", false);
}
BENCHMARK(BM_SearchC4AmongFortyThousandTargets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchAnAddedTarget(benchmark::State& state)
{
    search(state, target_key(added_targets - 1) + " 3", false);
}
BENCHMARK(BM_SearchAnAddedTarget)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
