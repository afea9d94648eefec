#include "settings/user_data_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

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

QString base_directory()
{
#ifdef Q_OS_WIN
    const QString appdata = qEnvironmentVariable("APPDATA");
    if (!appdata.isEmpty())
        return appdata;
#endif
    return QDir::homePath();
}

QString safe_name(const QString& file_stem)
{
    QString name;
    for (const QChar c : file_stem)
        name += (c.isLetterOrNumber() || c == u'_' || c == u'-') ? c : QChar(u'_');
    return name;
}

}  // namespace

QString get_app_instance_key()
{
    const QString source = QDir::cleanPath(QString::fromStdString(executable_path().string()));
    const QByteArray digest = QCryptographicHash::hash(source.toLower().toUtf8(),
                                                       QCryptographicHash::Md5).toHex();
    return safe_name(QFileInfo(source).completeBaseName()) + u'_' +
           QString::fromLatin1(digest.left(12));
}

QString get_user_data_dir()
{
    QString ignored;
    if (paths().user_data_dir.isEmpty())
        init_user_data_dirs(&ignored);
    QDir().mkpath(paths().user_data_dir);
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
    p.user_data_dir = QDir(base_directory()).filePath(QStringLiteral("Cinderwatch/") + get_app_instance_key());
    p.settings_file = QDir(p.user_data_dir).filePath(QStringLiteral("overlay_settings.json"));
    p.custom_crosshair_dir = QDir(p.user_data_dir).filePath(QStringLiteral("crosshairs"));
    for (const QString& folder : {p.user_data_dir, p.custom_crosshair_dir}) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("Could not create the data folder %1").arg(QDir::toNativeSeparators(folder));
            return false;
        }
    }
    return true;
}

}  // namespace cw
