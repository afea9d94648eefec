// Placeholder until this concern is built: the operations do nothing yet.
#include "overlays/sticky_note.h"

namespace cw {

StickyNote::StickyNote(const QString& id, const QString&, int x, int y) : note_id(id), theme(theme_or_default(DEFAULT_THEME_NAME)) { move(x, y); }
void StickyNote::apply_theme(const Theme&, bool, int) {}
void StickyNote::delete_self() {}
nlohmann::ordered_json StickyNote::get_data() const { return nlohmann::ordered_json::object(); }
void StickyNote::paintEvent(QPaintEvent*) {}
void StickyNote::mousePressEvent(QMouseEvent*) {}
void StickyNote::mouseMoveEvent(QMouseEvent*) {}
void StickyNote::mouseReleaseEvent(QMouseEvent*) {}

}  // namespace cw
