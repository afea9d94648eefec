#include "overlays/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

namespace cw {
namespace {

// Qt's own file dialog opens too narrow for its four columns and cuts the dates; this size
// shows them whole. A platform's native dialog keeps its own size.
QString chosen_file(QFileDialog& dialog)
{
    dialog.resize(780, 480);
    // Qt's own dialog: the name column takes what the name needs, the date the rest.
    if (auto* files = dialog.findChild<QTreeView*>()) {
        files->header()->resizeSection(0, 300);
        files->header()->setStretchLastSection(true);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString DialogProvider::open_file(QWidget* parent, const QString& title, const QString& filter)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

QString DialogProvider::save_file(QWidget* parent, const QString& title,
                                  const QString& proposed_name, const QString& filter)
{
    // A file name in place of the folder is taken as the file to propose, as the static call does.
    QFileDialog dialog(parent, title, proposed_name, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return chosen_file(dialog);
}

QColor DialogProvider::pick_color(QWidget* parent, const QColor& initial, const QString& title,
                                  bool with_alpha)
{
    const auto options = with_alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions();
    return QColorDialog::getColor(initial, parent, title, options);
}

void DialogProvider::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void DialogProvider::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

}  // namespace cw
