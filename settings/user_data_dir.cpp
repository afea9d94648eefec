#include "settings/user_data_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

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

}  // namespace

QString instance_key_for(const QString& executable_path)
{
    const QString source = QDir::toNativeSeparators(QDir::cleanPath(executable_path));
    // QString::toLower applies the full mappings, e.g. U+0130 becomes "i" and U+0307.
    const QByteArray digest =
        QCryptographicHash::hash(source.toLower().toUtf8(), QCryptographicHash::Md5).toHex();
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
