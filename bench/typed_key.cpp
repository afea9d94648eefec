#include "typed_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace cw::bench {

void press_key(QWidget* widget, QChar character)
{
    const int key = character.isLetter() ? Qt::Key_A + (character.toUpper().unicode() - 'A') : character.unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace cw::bench
