#pragma once

#include <QString>
#include <QStringList>

class QTextBrowser;
class QWidget;

namespace cw {

// The read-only rich-text box at the foot of a tab: a heading line, then one bullet line
// per entry. Every tab builds it here so that all of them look the same.
QString tips_html(const QString& heading, const QStringList& lines);
QTextBrowser* make_tips_box(QWidget* parent, const QString& heading, const QStringList& lines);

}  // namespace cw
