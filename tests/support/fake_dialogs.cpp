#include "support/fake_dialogs.h"

namespace cw::test {

QString FakeDialogs::open_file(QWidget*, const QString& title, const QString& filter)
{
    log << QStringLiteral("open: ") + title;
    last_filter = filter;
    return next_open_path;
}

QString FakeDialogs::save_file(QWidget*, const QString& title, const QString& proposed_name,
                               const QString& filter)
{
    log << QStringLiteral("save: ") + title;
    last_filter = filter;
    last_proposed_name = proposed_name;
    return next_save_path;
}

QColor FakeDialogs::pick_color(QWidget*, const QColor& initial, const QString& title, bool with_alpha)
{
    log << QStringLiteral("color: ") + title;
    last_color_initial = initial;
    last_color_with_alpha = with_alpha;
    return next_color;
}

void FakeDialogs::information(QWidget*, const QString& title, const QString& text)
{
    log << QStringLiteral("information: ") + title + QStringLiteral(": ") + text;
}

void FakeDialogs::warning(QWidget*, const QString& title, const QString& text)
{
    log << QStringLiteral("warning: ") + title + QStringLiteral(": ") + text;
}

int FakeDialogs::boxes_shown() const
{
    int count = 0;
    for (const QString& entry : log)
        if (entry.startsWith(QStringLiteral("information: ")) || entry.startsWith(QStringLiteral("warning: ")))
            ++count;
    return count;
}

}  // namespace cw::test
