#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "overlays/dialogs.h"

namespace cw::test {

// Answers every dialog from scripted values and records what was shown.
class FakeDialogs : public DialogProvider {
public:
    QString open_file(QWidget*, const QString& title, const QString& filter) override;
    QString save_file(QWidget*, const QString& title, const QString& proposed_name,
                      const QString& filter) override;
    QColor pick_color(QWidget*, const QColor& initial, const QString& title, bool with_alpha) override;
    void information(QWidget*, const QString& title, const QString& text) override;
    void warning(QWidget*, const QString& title, const QString& text) override;

    // Scripted answers: an empty path or an invalid colour is a cancel.
    QString next_open_path;
    QString next_save_path;
    QColor next_color;

    // What was asked and shown, in order: "information: TITLE: TEXT", "warning: ...",
    // "open: TITLE", "save: TITLE", "color: TITLE".
    QStringList log;
    // The arguments of the latest call of each kind.
    QString last_filter;
    QString last_proposed_name;
    QColor last_color_initial;
    bool last_color_with_alpha = false;
    int boxes_shown() const;
};

}  // namespace cw::test
