#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QHashFunctions>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>

namespace cw {

// The "×" of a sticky note. Its style sheet carries the note's border colour, so every RGB
// step restyles it, and Qt's own painting of a style-sheet button (rounded background and
// border, text) costs more than the rest of the step. The button keeps what Qt painted,
// together with the note's pixels beneath it, for each look it has shown, and repaints a
// look it has seen by copying those pixels. The hue comes round every 180 steps, so after
// one turn each step is a copy. A look is named by everything that decides it: both style
// sheets, text, font, size, place on the note, device pixel ratio, the application's
// palette and the button's state (hovered, pressed, focused, in the active window).
// Since every look holds the note beneath, the button is opaque to Qt: repainting it leaves
// the note unpainted there, and a look it has not kept is painted over the note's pixels.
//
// Restyling a widget is itself costly, so the border's style sheet is handed to Qt only when
// Qt has to paint with it: when the look is not kept yet. Until then the button paints the
// kept look of the colour it was given; border_sheet() names the sheet of that colour.
class NoteCloseButton : public QPushButton {
public:
    NoteCloseButton(const QString& text, QWidget* note);

    // The colour of the button's border; repaints the button with it.
    void set_border_color(const QColor& color);
    QString border_sheet() const;

    // Tests compare the kept looks with Qt's own painting by switching them off for this button.
    void set_kept_looks_enabled(bool enabled) { kept_looks_enabled_ = enabled; }
    static void forget_kept_looks();
    static int kept_look_count();

    // The name of a look: its steady part by number, the button's state and the border colour.
    struct LookKey {
        int steady;
        int state;
        QRgb border;
        bool operator==(const LookKey&) const = default;
        friend size_t qHash(const LookKey& key, size_t seed = 0) { return qHashMulti(seed, key.steady, key.state, key.border); }
    };

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What decides the look besides the border sheet and the button's state.
    struct SteadyInputs {
        QString note_sheet;
        QString text;
        QFont font;
        QRect geometry;
        QSize note_size;
        qreal ratio = 0;
        qint64 palette = 0;
        bool operator==(const SteadyInputs&) const = default;
    };
    SteadyInputs steady_inputs() const;
    LookKey look_key() const;
    bool has_kept_look() const;
    void apply_border_sheet();
    QImage note_beneath() const;
    void keep_current_look();

    QColor border_;  // invalid until the note gives one
    bool painting_for_keeping_ = false;
    bool kept_looks_enabled_ = true;
    mutable SteadyInputs steady_inputs_;
    mutable int steady_number_ = 0;
    mutable bool has_steady_key_ = false;
};

}  // namespace cw
