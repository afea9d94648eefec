#pragma once

#include <QLabel>
#include <QString>

namespace cw {

// A one-line label that shows as much of its text as its width allows, ending in "…" when it
// must, with the whole text as its tool tip then. It can shrink below its text's width, so it
// never pushes its neighbours out of a narrow window, and is never cut mid-letter.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, QWidget* parent = nullptr);

    const QString& full_text() const { return full_text_; }
    bool is_elided() const { return text() != full_text_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString elided_at_word(int width) const;
    void update_shown_text();

    QString full_text_;
};

}  // namespace cw
