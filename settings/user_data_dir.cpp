#include "settings/user_data_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "calc/resource_folder.h"

namespace cw {
namespace {

struct DataPaths {
    QString user_data_dir;
    QString settings_file;
    QString custom_crosshair_dir;
};

DataPaths& paths()
{
    static DataPaths data_paths;
    return data_paths;
}

constexpr bool running_on_windows()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// The file name without its last extension; leading dots are part of the name.
QString file_stem(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    qsizetype first = 0;
    while (first < name.size() && name[first] == u'.')
        ++first;
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > first ? name.left(dot) : name;
}

// Letters and digits of any script, "_" and "-" stay; every other character (counted in
// code points, so a letter outside the BMP stays one letter) becomes "_".
QString safe_name(const QString& stem)
{
    QString name;
    for (const char32_t c : stem.toUcs4()) {
        if (QChar::isLetterOrNumber(c) || c == U'_' || c == U'-')
            name += QString::fromUcs4(&c, 1);
        else
            name += u'_';
    }
    return name;
}

// Characters a word may hold without breaking it for the final-sigma rule: marks, format
// characters, modifier letters and symbols, and apostrophes, full stops, colons and middle
// dots.
bool is_case_ignorable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    static constexpr char32_t inside_word[] = {0x0027, 0x002E, 0x003A, 0x00B7, 0x0387, 0x055F, 0x05F4, 0x2018, 0x2019,
                                               0x2024, 0x2027, 0xFE13, 0xFE52, 0xFE55, 0xFF07, 0xFF0E, 0xFF1A};
    return std::find(std::begin(inside_word), std::end(inside_word), c) != std::end(inside_word);
}

// Letters that have a letter case.
bool is_cased(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        break;
    }
    if (QChar::toLower(c) != c || QChar::toUpper(c) != c || QChar::toTitleCase(c) != c)
        return true;
    // Cased without a mapping of their own: the ordinal indicators and the squared,
    // parenthesised and negative squared Latin capitals.
    return c == 0x00AA || c == 0x00BA || (c >= 0x1F130 && c <= 0x1F149) || (c >= 0x1F150 && c <= 0x1F169) ||
           (c >= 0x1F170 && c <= 0x1F189);
}

// The code points of the text; a lone surrogate stays a code point of its own.
std::vector<char32_t> code_points(const QString& text)
{
    std::vector<char32_t> points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            points.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            points.push_back(text[i].unicode());
        }
    }
    return points;
}

// A capital sigma ends a word when a cased letter comes before it and none after it, not
// counting the case-ignorable characters between.
bool ends_word(const std::vector<char32_t>& points, std::size_t at)
{
    std::size_t before = at;
    while (before > 0 && is_case_ignorable(points[before - 1]))
        --before;
    if (before == 0 || !is_cased(points[before - 1]))
        return false;
    std::size_t after = at + 1;
    while (after < points.size() && is_case_ignorable(points[after]))
        ++after;
    return after == points.size() || !is_cased(points[after]);
}

}  // namespace

QString full_lower_case(const QString& text)
{
    constexpr char32_t capital_sigma = 0x03A3;
    constexpr char16_t final_sigma = 0x03C2;
    const std::vector<char32_t> points = code_points(text);
    QString lowered;
    lowered.reserve(text.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == capital_sigma && ends_word(points, i)) {
            lowered += QChar(final_sigma);
            continue;
        }
        // QString::toLower applies the full mapping of one character, e.g. U+0130 becomes
        // "i" and U+0307.
        const QString one = c > 0xFFFF ? QString::fromUcs4(&c, 1) : QString(QChar(static_cast<char16_t>(c)));
        lowered += one.toLower();
    }
    return lowered;
}

QString instance_key_for(const QString& executable_path)
{
    const QString source = QDir::toNativeSeparators(QDir::cleanPath(executable_path));
    const QByteArray digest =
        QCryptographicHash::hash(full_lower_case(source).toUtf8(), QCryptographicHash::Md5).toHex();
    return safe_name(file_stem(source)) + u'_' + QString::fromLatin1(digest.left(12));
}

QString choose_base_directory(bool windows, const QString& appdata, const QString& home)
{
    return windows && !appdata.isEmpty() ? appdata : home;
}

QString get_app_instance_key()
{
    return instance_key_for(QString::fromStdU16String(executable_path().u16string()));
}

QString get_user_data_dir()
{
    if (paths().user_data_dir.isEmpty()) {
        QString ignored;
        init_user_data_dirs(&ignored);
    } else {
        QDir().mkpath(paths().user_data_dir);
    }
    return paths().user_data_dir;
}

const QString& USER_DATA_DIR()
{
    return paths().user_data_dir;
}

const QString& SETTINGS_FILE()
{
    return paths().settings_file;
}

const QString& CUSTOM_CROSSHAIR_DIR()
{
    return paths().custom_crosshair_dir;
}

bool init_user_data_dirs(QString* error)
{
    DataPaths& p = paths();
    const QString base =
        choose_base_directory(running_on_windows(), qEnvironmentVariable("APPDATA"), QDir::homePath());
    p.user_data_dir = QDir(base).filePath(QStringLiteral("Cinderwatch/") + get_app_instance_key());
    p.settings_file = QDir(p.user_data_dir).filePath(QStringLiteral("overlay_settings.json"));
    p.custom_crosshair_dir = QDir(p.user_data_dir).filePath(QStringLiteral("crosshairs"));
    for (const QString& folder : {p.user_data_dir, p.custom_crosshair_dir}) {
        std::error_code reason;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), reason);
        if (reason) {
            if (error) {
                *error = QStringLiteral("Could not create the data folder %1 (%2)")
                             .arg(QDir::toNativeSeparators(folder), QString::fromStdString(reason.message()));
            }
            return false;
        }
    }
    return true;
}

}  // namespace cw
