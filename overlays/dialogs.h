#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace cw {

// Every dialog the program opens goes through one of these, handed to the window at its
// construction: this one opens Qt's dialogs, and tests give a provider that answers them.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // An empty text means the user cancelled.
    virtual QString open_file(QWidget* parent, const QString& title, const QString& filter);
    virtual QString save_file(QWidget* parent, const QString& title, const QString& proposed_name,
                              const QString& filter);
    // An invalid colour means the user cancelled.
    virtual QColor pick_color(QWidget* parent, const QColor& initial, const QString& title,
                              bool with_alpha);
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
};

}  // namespace cw
