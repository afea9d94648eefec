#include "style/tips_box.h"

#include <QTextBrowser>

namespace cw {

QString tips_html(const QString& heading, const QStringList& lines)
{
    QString html = QStringLiteral("<div style=\"font-size:16px; font-weight:800; margin-bottom:8px;\">%1</div>")
                       .arg(heading);
    for (const QString& line : lines)
        html += QStringLiteral("<div style=\"margin-bottom:6px;\">\u2022 %1</div>").arg(line);
    return html;
}

QTextBrowser* make_tips_box(const QString& heading, const QStringList& lines, QWidget* parent)
{
    auto* box = new QTextBrowser(parent);
    box->setReadOnly(true);
    box->setOpenLinks(false);
    box->setHtml(tips_html(heading, lines));
    return box;
}

}  // namespace cw
