// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"
#include "overlays/sticky_note.h"

namespace cw {

void App::build_notes_tab() {}
StickyNote* App::create_note(const std::optional<QString>&, const QString&, int, int) { return nullptr; }
void App::create_note_from_button() {}
void App::toggle_notes_menu() {}
void App::delete_note(const QString&) {}
void App::clear_all_notes() {}
void App::snap_note_to_window(const QString&) {}
void App::update_notes_count() {}
StickyNote* App::find_note(const QString&) const { return nullptr; }

}  // namespace cw
