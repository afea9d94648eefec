// Export and import of the settings document through files the user picks.
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/json_guard.h"
#include "overlays/dialogs.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/settings_tab.h"
#include "settings/toggle_key.h"
#include "settings/settings_store.h"
#include "settings/settings_transfer.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

const QString json_filter = QStringLiteral("JSON Files (*.json)");
const QString export_title = QStringLiteral("Export Settings");
const QString import_title = QStringLiteral("Import Settings");
const QString proposed_export_name = QStringLiteral("cinderwatch_settings.json");

// "Could not export settings." and the reason below an empty line.
QString failure_text(const QString& lead, const QString& reason)
{
    return lead + QStringLiteral("\n\n") + reason;
}

// nlohmann's messages begin with "[json.exception.parse_error.101] "; the reader needs only
// what follows.
std::string without_exception_tag(const std::string& message)
{
    if (message.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos)
            return message.substr(end + 2);
    }
    return message;
}

}  // namespace

Json read_imported_settings(const QString& path)
{
    // Regular files only: opening a FIFO would block the window, and a device such as
    // /dev/zero would be read until memory runs out.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw std::runtime_error("The file is not a regular file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(file.errorString().toStdString());
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    Json document;
    try {
        document = parse_json_text(text);
    } catch (const JsonTextError& error) {
        if (!error.parser_message().empty())
            throw std::runtime_error("The file is not valid JSON: " + without_exception_tag(error.parser_message()));
        throw std::runtime_error(std::string("The file ") + error.what() + ".");
    }
    if (!document.is_object())
        throw std::runtime_error("Invalid settings file format.");
    // A value of the wrong type is found before anything changes.
    (void)read_settings_values(document, SettingsReadMode::strict);
    return document;
}

void SettingsDocument::export_settings()
{
    const QString path = dialogs_.save_file(&dialog_parent_, export_title, proposed_export_name, json_filter);
    if (path.isEmpty())
        return;
    QString reason;
    try {
        const std::string text = format_settings_document(collect_settings());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.flush())
            reason = file.errorString();
        file.close();
        if (reason.isEmpty() && file.error() != QFileDevice::NoError)
            reason = file.errorString();
    } catch (const std::exception& error) {
        reason = QString::fromStdString(error.what());
    }
    if (!reason.isEmpty()) {
        dialogs_.warning(&dialog_parent_, QStringLiteral("Export Failed"),
                          failure_text(QStringLiteral("Could not export settings."), reason));
        return;
    }
    dialogs_.information(&dialog_parent_, QStringLiteral("Export Complete"), QStringLiteral("Settings exported successfully."));
}

void SettingsDocument::import_settings()
{
    const QString path = dialogs_.open_file(&dialog_parent_, import_title, json_filter);
    if (path.isEmpty())
        return;
    try {
        Json imported = read_imported_settings(path);
        settings = std::move(imported);
        save_settings(settings, file_ops_);
        restore_settings();
    } catch (const std::exception& error) {
        dialogs_.warning(&dialog_parent_, QStringLiteral("Import Failed"),
                          failure_text(QStringLiteral("Could not import settings."),
                                       QString::fromStdString(error.what())));
        return;
    }
    QString done = QStringLiteral("Settings imported successfully.");
    // The imported key stays chosen, so a later start may get it; until then the player must
    // know that the key does nothing and how to bring the window back.
    if (!parts_.settings_tab.restored_toggle_key_held())
        done += QStringLiteral("\n\n%1 is taken by another program, so it does not show or hide the "
                               "window now; the tray icon does, and the key is tried again at the next start.")
                    .arg(QString::fromStdString(toggle_key_text(parts_.settings_tab.toggle_key())));
    dialogs_.information(&dialog_parent_, QStringLiteral("Import Complete"), done);
}

}  // namespace cw
