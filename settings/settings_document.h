#pragma once

#include <nlohmann/json.hpp>

#include "settings/settings_parts.h"

class QWidget;

namespace cw {

class DialogProvider;
class SettingsFileOps;

// The settings document of a running window: the one it was started with, then the last one
// saved or imported. It collects the window's parts into a new document and restores a
// document into them, saves after every change, and exports and imports through files the
// user picks.
class SettingsDocument {
public:
    // The parts, the dialogs, the file steps and the dialogs' parent outlive the document.
    SettingsDocument(const SettingsParts& parts, DialogProvider& dialogs, SettingsFileOps& file_ops,
                     QWidget& dialog_parent, nlohmann::ordered_json loaded);

    // The live state, keys in table order; no side effects.
    nlohmann::ordered_json collect_settings() const;
    // Applies `settings` to every part, in the order of the restore steps, then saves once.
    void restore_settings();
    // Collects, keeps and saves the live state, unless a restore runs or the window has made
    // its final save.
    void persist_settings();
    void export_settings();
    void import_settings();

    bool is_restoring() const { return is_restoring_; }
    // The final save is made: every later persist_settings writes nothing.
    void close() { is_closing_ = true; }
    bool is_closing() const { return is_closing_; }

    // The document last read, saved or imported; tests put one here before a restore.
    nlohmann::ordered_json settings;

private:
    SettingsParts parts_;
    DialogProvider& dialogs_;
    SettingsFileOps& file_ops_;
    QWidget& dialog_parent_;
    bool is_restoring_ = false;
    bool is_closing_ = false;
};

}  // namespace cw
