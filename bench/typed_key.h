#pragma once

#include <QChar>

class QWidget;

namespace cw::bench {

// Sends the press and release of the key that types one character, as a keyboard would
// deliver them to the widget with the focus.
void press_key(QWidget* widget, QChar character);

}  // namespace cw::bench
