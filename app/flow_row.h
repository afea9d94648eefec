#pragma once

#include <QLayout>
#include <QList>

class QLayoutItem;

namespace cw {

// A row of controls that wraps onto further lines when the width runs out, so a narrow window
// shows every control whole instead of squeezing their texts. Lines keep the items' order and
// are as tall as their tallest item.
class FlowRow : public QLayout {
public:
    FlowRow(QWidget* parent, int spacing);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out within `rect` (placing them only when `place` is set); gives the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
};

}  // namespace cw
