#include "overlays/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace cw {

QString DialogProvider::open_file(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString DialogProvider::save_file(QWidget* parent, const QString& title,
                                  const QString& proposed_name, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposed_name, filter);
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
