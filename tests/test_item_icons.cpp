#include <gtest/gtest.h>

#include "calc/item_icons.h"
#include "calc/resource_folder.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Passes every call on to the real file system and counts it.
class CountingFileSystem final : public IconFileSystem {
public:
    mutable int calls = 0;
    bool is_directory(const fs::path& p) const override
    {
        ++calls;
        return native().is_directory(p);
    }
    bool is_file(const fs::path& p) const override
    {
        ++calls;
        return native().is_file(p);
    }
    std::vector<fs::path> list_png_files(const fs::path& p) const override
    {
        ++calls;
        return native().list_png_files(p);
    }
    fs::path resolve(const fs::path& p) const override
    {
        ++calls;
        return native().resolve(p);
    }

private:
    static const IconFileSystem& native() { return native_icon_file_system(); }
};

// A resource folder of empty icon files, used as the program's resource folder.
class IconFolder : public ::testing::Test {
protected:
    test::TempFolder root;

    void SetUp() override
    {
        set_resource_folder(root.path());
        clear_icon_path_cache();
    }
    void TearDown() override
    {
        set_icon_file_system(nullptr);
        clear_icon_path_cache();
    }
    fs::path add_icon(const std::string& relative)
    {
        const fs::path file = root.path() / relative;
        test::write_text_file(file, "png");
        return file;
    }
    static std::string uri_of(const fs::path& file) { return file_uri(fs::canonical(file)); }
};

TEST(IconKeyVariants, AliasesAsWrittenThenCompactForms)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(_icon_key_variants(" Tool_Cupboard "), (List{"tool_cupboard", "Tool_Cupboard", "toolcupboard"}));
    EXPECT_EQ(_icon_key_variants("explosive_5.56"), (List{"explosive_5.56", "explosive_556", "explosive556"}));
    EXPECT_EQ(_icon_key_variants("metal_barricade"),
              (List{"metal_barricade", "barricade.metal", "metal_barricade", "barricade_metal",
                    "metalbarricade", "barricademetal"}));
    EXPECT_EQ(_icon_key_variants("c4"), (List{"c4"}));
    EXPECT_EQ(_icon_key_variants("  "), List{});
}

TEST(ResourcePath, FolderOutsideAsciiComesBackAsUtf8)
{
    test::TempFolder root;
    const fs::path folder = root.path() / utf8_path("\xc3\x9c" "ber \xe2\x98\x83");
    fs::create_directories(folder / "rust_icons");
    test::write_text_file(folder / "rust_icons" / "c4.png", "png");
    set_resource_folder(folder);
    clear_icon_path_cache();
    // In the system's own separators, which Windows writes as backslashes.
    EXPECT_EQ(utf8_path(resource_path("rust_icons/c4.png")), folder / "rust_icons" / "c4.png");
    EXPECT_NE(get_item_icon_path("c4").find("/%C3%9Cber%20%E2%98%83/rust_icons/c4.png"),
              std::string::npos);
    clear_icon_path_cache();
}

TEST(FileUri, AbsolutePathsArePercentEncoded)
{
    EXPECT_EQ(file_uri("/opt/cinderwatch/rust_icons/c4.png"), "file:///opt/cinderwatch/rust_icons/c4.png");
    EXPECT_EQ(file_uri("/home/a b/#1%/\"x\".png"), "file:///home/a%20b/%231%25/%22x%22.png");
    EXPECT_EQ(file_uri(utf8_path("/h/caf\xc3\xa9/barricade.metal.png")), "file:///h/caf%C3%A9/barricade.metal.png");
}

TEST_F(IconFolder, FoundThroughAnAliasName)
{
    const fs::path icon = add_icon("rust_icons/explosive_556.png");
    EXPECT_EQ(get_item_icon_path("explosive_5.56"), uri_of(icon));
    EXPECT_TRUE(get_item_icon_path("explosive_5.56").starts_with("file:///"));
}

TEST_F(IconFolder, FoundByListingMatchOfOtherCaseAndPunctuation)
{
    const fs::path icon = add_icon("icons/Explosive-556.png");
    add_icon("icons/unrelated.png");
    EXPECT_EQ(get_item_icon_path("EXPLOSIVE_5.56"), uri_of(icon));
}

TEST_F(IconFolder, EarlierFoldersWinAndMissingFoldersArePassedOver)
{
    const fs::path deep = add_icon("assets/icons/c4.png");
    EXPECT_EQ(get_item_icon_path("c4"), uri_of(deep));
    clear_icon_path_cache();
    const fs::path first = add_icon("rust_icons/c4.png");
    EXPECT_EQ(get_item_icon_path("c4"), uri_of(first));
}

TEST_F(IconFolder, UriNamesTheFileBehindASymbolicLink)
{
    const fs::path real = add_icon("store/rocket.png");
    fs::create_directories(root.path() / "rust_icons");
    std::error_code error;
    fs::create_symlink(real, root.path() / "rust_icons" / "rocket.png", error);
    if (error)
        GTEST_SKIP() << "this system makes no symbolic links here (" << error.message() << ")";
    EXPECT_EQ(get_item_icon_path("rocket"), file_uri(fs::canonical(real)));
}

TEST_F(IconFolder, ANameCannotReachOutsideTheIconFolders)
{
    add_icon("secret.png");
    add_icon("rust_icons/placeholder.png");
    EXPECT_EQ(get_item_icon_path("../secret"), "");
}

TEST_F(IconFolder, EachNameTouchesTheFileSystemOnceMissesIncluded)
{
    add_icon("rust_icons/c4.png");
    add_icon("icons/rocket.png");
    CountingFileSystem counting;
    set_icon_file_system(&counting);

    EXPECT_EQ(get_item_icon_path("no_such_item"), "");
    EXPECT_GT(counting.calls, 0);
    EXPECT_NE(get_item_icon_path("c4"), "");

    const int after_first_lookups = counting.calls;
    EXPECT_EQ(get_item_icon_path(" No_Such_Item "), "");
    EXPECT_NE(get_item_icon_path("C4"), "");
    EXPECT_EQ(counting.calls, after_first_lookups);
    EXPECT_EQ(ICON_PATH_CACHE().at("no_such_item"), "");

    // An icon added later is not seen for a name already looked up.
    add_icon("rust_icons/no_such_item.png");
    EXPECT_EQ(get_item_icon_path("no_such_item"), "");
}

TEST_F(IconFolder, AnEmptyNameHasNoIcon)
{
    add_icon("rust_icons/.png");
    EXPECT_EQ(get_item_icon_path("   "), "");
}

// A listing may return upper-case extensions (Windows does for "*.png"); the match reads
// only the name before the extension.
TEST_F(IconFolder, ListingMatchIgnoresTheCaseOfTheExtension)
{
    class UpperCaseListing final : public IconFileSystem {
    public:
        bool is_directory(const fs::path& p) const override { return p.filename() == "icons"; }
        bool is_file(const fs::path&) const override { return false; }
        std::vector<fs::path> list_png_files(const fs::path& folder) const override
        {
            return {folder / "Explosive-556.PNG"};
        }
        fs::path resolve(const fs::path& p) const override { return p; }
    } listing;
    set_icon_file_system(&listing);
    EXPECT_EQ(get_item_icon_path("explosive_5.56"),
              file_uri(root.path() / "icons" / "Explosive-556.PNG"));
}

}  // namespace
}  // namespace cw
