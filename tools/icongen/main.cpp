// Draws the item icons (rust_icons/*.png) from the items file, the two brand images
// (background.png, wizard_small.png) and the application icon (packaging/icons/ as SVG and
// PNGs, packaging/cinderwatch.ico). Run it from anywhere with the repository folder:
//     icongen /path/to/repository
// Everything drawn is the project's own: pictograms from simple shapes, badges and tiles.

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "app_icon.h"
#include "brand_images.h"
#include "item_category.h"
#include "item_pictogram.h"

namespace {

constexpr int kIconSize = 64;
constexpr int kBackgroundWidth = 1600;
constexpr int kBackgroundHeight = 1200;
constexpr int kEmblemSize = 96;
// The sizes desktops ask for: hicolor's usual set, which the .ico holds too.
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Items whose icon the program looks for under another file name first; the icon is written
// under that name so the lookup meets it on its first try.
const QHash<QString, QString>& icon_file_names()
{
    static const QHash<QString, QString> names = {
        {"explosive_5.56", "explosive_556"},
        {"satchel_charge", "satchel"},
        {"molotov_cocktail", "molotov"},
        {"propane_explosive_bomb", "propain_bomb"},
        {"propane_tank", "propanetank"},
        {"basic_blueprint_fragment", "basicblueprintfragment"},
        {"advanced_blueprint_fragment", "advancedblueprintfragment"},
        {"high_quality_metal", "hqm"},
        {"sheet_metal", "sheetmetal"},
        {"semi_auto_body", "semibody"},
        {"rifle_body", "riflebody"},
        {"smg_body", "smgbody"},
        {"metal_blade", "metalblade"},
        {"electric_fuse", "fuse"},
        {"low_grade_fuel", "lowgradefuel"},
        {"tool_cupboard", "Tool_Cupboard"},
        {"armored_wall", "armoured_wall"},
        {"armored_door", "armoured_door"},
        {"armored_double_door", "armoured_double_door"},
        {"high_external_wooden_gate", "high_external_wood_gate"},
        {"metal_vertical_embrasure", "Metal_Vertical_embrasure"},
        {"metal_horizontal_embrasure", "Metal_horizontal_embrasure"},
        {"strengthened_glass_window", "Strengthened_Glass_Window"},
        {"metal_barricade", "barricade.metal"},
        {"vending_machine", "vending.machine"},
        {"auto_turret", "autoturret"},
        {"chain_link_fence", "chainlinkfence"},
    };
    return names;
}

QHash<QString, QString> read_labels(const QString& path)
{
    QHash<QString, QString> labels;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return labels;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(QRegularExpression("\\s+"));
        if (parts.size() == 2)
            labels.insert(parts[0], parts[1]);
    }
    return labels;
}

// Initials of the display name (up to four), or the first three letters of a one-word name.
QString label_from_name(const QString& name)
{
    const QStringList words = name.split(QRegularExpression("[\\s\\-]+"), Qt::SkipEmptyParts);
    if (words.size() == 1)
        return words[0].left(3).toUpper();
    QString label;
    for (const QString& word : words)
        if (label.size() < 4)
            label += word[0].toUpper();
    return label;
}

// One item's icon: its file, pictogram, accent and badge (empty for none).
struct PlannedIcon {
    QString key;
    QString file;
    ItemCategory category;
    QColor accent;
    QString badge;
};

// Every item's icon, in the items file's order. A badge goes only on items that share their
// category and accent with another: from labels.txt, else the display name's initials.
std::vector<PlannedIcon> plan_icons(const nlohmann::ordered_json& items, const QHash<QString, QString>& labels)
{
    std::vector<PlannedIcon> planned;
    std::map<std::pair<ItemCategory, QRgb>, int> sharing;
    for (const auto& [key_text, entry] : items.items()) {
        const QString key = QString::fromStdString(key_text);
        const QString type = QString::fromStdString(entry.value("type", std::string()));
        const ItemCategory category = category_of(type, key);
        const QColor accent = accent_of(category, key);
        planned.push_back({key, icon_file_names().value(key, key) + ".png", category, accent, QString()});
        ++sharing[{category, accent.rgb()}];
    }
    for (PlannedIcon& icon : planned) {
        if (sharing[{icon.category, icon.accent.rgb()}] < 2)
            continue;
        const auto& entry = items[icon.key.toStdString()];
        const QString name = QString::fromStdString(entry.value("display_name", icon.key.toStdString()));
        icon.badge = labels.value(icon.key, label_from_name(name));
    }
    return planned;
}

bool load_fonts()
{
    const char* files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
    for (const char* file : files) {
        if (QFontDatabase::addApplicationFont(file) < 0) {
            std::fprintf(stderr, "icongen: cannot load font %s (package fonts-dejavu-core)\n", file);
            return false;
        }
    }
    return true;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG", 0))
        return true;
    std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
    return false;
}

bool save(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
    return false;
}

bool write_app_icons(const QDir& repo)
{
    if (!repo.mkpath("packaging/icons")) {
        std::fprintf(stderr, "icongen: cannot create packaging/icons\n");
        return false;
    }
    const QDir folder(repo.filePath("packaging/icons"));
    std::vector<QImage> pictures;
    for (const int size : kAppIconSizes) {
        pictures.push_back(render_app_icon(size));
        if (!save(pictures.back(), folder.filePath(QStringLiteral("cinderwatch-%1.png").arg(size))))
            return false;
    }
    return save(app_icon_svg(), folder.filePath("cinderwatch.svg")) &&
           save(ico_file(pictures), repo.filePath("packaging/cinderwatch.ico"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen REPOSITORY_FOLDER\n");
        return 2;
    }
    if (!load_fonts())
        return 1;
    const QDir repo(QString::fromLocal8Bit(argv[1]));

    std::ifstream items_file(repo.filePath("data/items_base.json").toStdString());
    if (!items_file) {
        std::fprintf(stderr, "icongen: cannot read data/items_base.json\n");
        return 1;
    }
    const auto items = nlohmann::ordered_json::parse(items_file, nullptr, false);
    if (!items.is_object()) {
        std::fprintf(stderr, "icongen: data/items_base.json is not a JSON object\n");
        return 1;
    }
    const QHash<QString, QString> labels = read_labels(repo.filePath("tools/icongen/labels.txt"));

    QDir icons(repo.filePath("rust_icons"));
    if (!icons.exists() && !repo.mkpath("rust_icons")) {
        std::fprintf(stderr, "icongen: cannot create rust_icons\n");
        return 1;
    }
    const std::vector<PlannedIcon> planned = plan_icons(items, labels);

    std::set<QString> written;
    std::map<QByteArray, QString> drawn;  // pixels to the item first drawn with them
    for (const PlannedIcon& icon : planned) {
        const QImage image = draw_item_pictogram(icon.category, icon.accent, icon.badge, kIconSize);
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        if (const auto [first, added] = drawn.emplace(pixels, icon.key); !added) {
            std::fprintf(stderr, "icongen: %s and %s would look the same: give one another badge in labels.txt\n",
                         qPrintable(first->second), qPrintable(icon.key));
            return 1;
        }
        if (!save(image, icons.filePath(icon.file)))
            return 1;
        written.insert(icon.file);
    }
    // The folder holds the generated set only: icons of items that left the data go too.
    for (const QString& file : icons.entryList({"*.png"}, QDir::Files))
        if (!written.count(file))
            icons.remove(file);

    if (!save(draw_background(kBackgroundWidth, kBackgroundHeight), repo.filePath("background.png")) ||
        !save(render_app_icon(kEmblemSize), repo.filePath("wizard_small.png")) || !write_app_icons(repo))
        return 1;
    std::printf("%zu icons, background.png, wizard_small.png, the application icon\n", written.size());
    return 0;
}
