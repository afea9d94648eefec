#pragma once

namespace cw {

class App;

// Readies, while the program idles after the window's first frame, what the first big
// results page would otherwise pay for on the keystroke that shows it: where each item's
// icon lies and its decoded pixels, the fonts, glyphs and style rules of the cards and the
// view's scroll bar, and the suggestion popup's window and scaled icons. The work runs in short steps between events, never before the first
// frame, and leaves nothing running once it is done.
void warm_up_after_first_frame(App& window);

}  // namespace cw
