#pragma once

#include <QString>
#include <QStringList>

class QTextBrowser;
class QWidget;

namespace cw {

// The read-only rich-text box at the foot of a tab: a heading and one bulleted line per
// entry. Lines are rich text as given (a bold lead may be written as <b>...</b>).
QTextBrowser* make_tips_box(const QString& heading, const QStringList& lines, QWidget* parent = nullptr);

// The HTML of such a box, for tests and for boxes built elsewhere.
QString tips_html(const QString& heading, const QStringList& lines);

}  // namespace cw
