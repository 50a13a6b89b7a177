/*
 * Draws the game's interface pictures in code and saves them as PNG files. Pictures() builds one
 * list that pairs a name and pixel size with a drawing function. DrawUi runs each function on a
 * fresh canvas and saves the result, while UiPictureNames reads just the names from the same list,
 * so the two cannot drift apart. The helpers before Pictures() draw shapes that the list uses,
 * mostly in proportion to the canvas or to a given size. Drawing goes in layers: lay a path, fill
 * or stroke it, then lay the next path over it.
 */
#include "tools/artgen/UiArt.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <utility>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

using namespace style;

// The name is the file name without .png, which DrawUi adds. The draw function runs after
// Pictures() has returned, so its lambda must hold copies of whatever it needs and not references
// to locals there.
struct Picture {
    std::string name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

// The inset leaves room for the border. A 4 px stroke is centred on its path and reaches 2 px
// outside it, so an inset of 6 keeps 4 px clear at the picture's edge.
void Panel(Canvas& c, double inset, double radius) {
    const double w = c.Width() - 2 * inset, h = c.Height() - 2 * inset;
    c.RoundedRect(inset, inset, w, h, radius);
    c.FillVertical(PanelTop, PanelBottom, inset, inset + h);
    // Filling uses up the current path, so the same outline is laid again before it is stroked.
    // The other helpers repeat their shapes for the same reason.
    c.RoundedRect(inset, inset, w, h, radius);
    c.Stroke(Edge, 4);
    // A faint strip of light just inside the top edge.
    c.RoundedRect(inset + 10, inset + 8, w - 20, 6, 3);
    c.Fill(White.WithAlpha(0.12));
}

// The face starts at y 4 and its shadow 4 px lower, which is why the height loses 12 and the width
// 8. On a 320 x 104 canvas the face covers y 4 to 96 and the shadow 8 to 100, with 4 px left
// below. A radius of half the height gives fully round ends.
void Pill(Canvas& c, const Color& top, const Color& bottom, const std::string& label) {
    const double w = c.Width() - 8, h = c.Height() - 12;
    c.RoundedRect(4, 8, w, h, h / 2);
    c.Fill(Ink.WithAlpha(0.5));
    c.RoundedRect(4, 4, w, h, h / 2);
    c.FillVertical(top, bottom, 4, 4 + h);
    c.RoundedRect(18, 10, w - 28, h * 0.38, h * 0.19);
    c.Fill(White.WithAlpha(0.22));
    // The label is centred on the face and not on the canvas: y 50 of 104, as the shadow takes the
    // space below. An empty label leaves the face bare for a symbol or text on top.
    if (!label.empty()) c.Text(label, c.Width() / 2.0, 4 + h / 2, h * 0.42, White);
}

// A round button face; the glyph is drawn on top by the caller.
void RoundButton(Canvas& c, const Color& color) {
    // The 6 px margin holds the rim and the shadow, which sits 3 px lower. At 112 px the radius is
    // 50 and the shadow ends at y 109.
    const double r = c.Width() / 2.0 - 6;
    c.Circle(c.Width() / 2.0, c.Height() / 2.0 + 3, r);
    c.Fill(Ink.WithAlpha(0.5));
    c.Circle(c.Width() / 2.0, c.Height() / 2.0, r);
    c.FillVertical(color.Mix(White, 0.25), color.Mix(Ink, 0.35), 6, c.Height() - 6);
    c.Circle(c.Width() / 2.0, c.Height() / 2.0, r);
    c.Stroke(White.WithAlpha(0.7), 3);
}

// The parts scale with r, so the same coin serves as the 72 px icon with radius 32 and inside the
// unlock button with radius 22.
void Coin(Canvas& c, double cx, double cy, double r) {
    c.Circle(cx, cy, r);
    c.FillVertical(Gold.Mix(White, 0.3), Gold.Mix(Color::Hex(0xb36b00), 0.6), cy - r, cy + r);
    c.Circle(cx, cy, r * 0.72);
    c.Stroke(Color::Hex(0xb36b00, 0.8), r * 0.1);
    c.Text("$", cx, cy, r * 1.0, Color::Hex(0x8a4f00));
}

// Sizes come from the width alone, so the canvas must be square. The outer points lie on a circle
// that reaches from 0.07 to 0.99 of the height.
void StarShape(Canvas& c, const Color& top, const Color& bottom, bool outline) {
    const double s = c.Width();
    c.Star(s / 2, s * 0.53, s * 0.46, s * 0.2, 5);
    c.FillVertical(top, bottom, 0, s);
    c.Star(s / 2, s * 0.53, s * 0.46, s * 0.2, 5);
    c.Stroke(outline ? White.WithAlpha(0.8) : Ink.WithAlpha(0.5), 3);
}

void Medal(Canvas& c, const Color& metal, const std::string& label) {
    const double s = c.Width();
    // The ribbon goes first so that the disc hides its lower end: the ribbon runs down to 0.45 of
    // the size and the disc begins at 0.24.
    c.Polygon({{s * 0.3, 0}, {s * 0.45, s * 0.45}, {s * 0.55, s * 0.45}, {s * 0.7, 0}});
    c.Fill(Pink);
    c.Circle(s / 2, s * 0.6, s * 0.36);
    // The gradient ends are the disc's top and bottom, 0.6 minus and plus 0.36.
    c.FillVertical(metal.Mix(White, 0.4), metal.Mix(Ink, 0.3), s * 0.24, s * 0.96);
    c.Circle(s / 2, s * 0.6, s * 0.36);
    c.Stroke(White.WithAlpha(0.8), 3);
    c.Text(label, s / 2, s * 0.61, s * 0.38, Ink);
}

// The text size follows the height alone, 80.6 px on a 130 px canvas. A longer word is not shrunk,
// so it needs a wider picture.
void Judgement(Canvas& c, const std::string& text, const Color& fill, const Color& glow) {
    c.GlowText(text, c.Width() / 2.0, c.Height() / 2.0, c.Height() * 0.62, fill, glow);
}

void Note(Canvas& c, const Color& color) {
    const double w = c.Width() - 8, h = c.Height() - 8;
    c.RoundedRect(4, 4, w, h, h / 2);
    // Half the width as radius brings the glow from white in the middle to the full colour at the
    // two ends.
    c.FillRadial(White, color, c.Width() / 2.0, c.Height() / 2.0, w / 2);
    c.RoundedRect(4, 4, w, h, h / 2);
    c.Stroke(color.Mix(White, 0.5), 4);
    // The added 8 makes up for the 4 px margin on both sides and keeps the bar centred. At 160 x
    // 56, w is 152 and h is 48, so the bar runs from x 38 to 122 and from y 20.16 to 35.84, around
    // the centre (80, 28).
    c.RoundedRect(w * 0.25, h * 0.42, w * 0.5 + 8, h * 0.16 + 8, h * 0.12);
    c.Fill(White.WithAlpha(0.9));
}

// The tip points up, as y grows downward. size is half the width: 14 gives a mark 28 px wide and
// 14 px high before the stroke's thickness. The current path must be empty on entry, or it would
// be stroked too.
void Chevron(Canvas& c, double cx, double cy, double size, const Color& color) {
    cairo_move_to(c.Context(), cx - size, cy + size * 0.5);
    cairo_line_to(c.Context(), cx, cy - size * 0.5);
    cairo_line_to(c.Context(), cx + size, cy + size * 0.5);
    c.Stroke(color, size * 0.45);
}

void Heart(Canvas& c, bool filled) {
    const double s = c.Width();
    cairo_t* cr = c.Context();
    // The outline starts at the bottom tip, climbs the left side to the notch and comes down the
    // right. The control points of the two curves mirror each other around the middle, so a change
    // to one side needs the same change on the other.
    cairo_move_to(cr, s / 2, s * 0.85);
    cairo_curve_to(cr, s * 0.05, s * 0.55, s * 0.1, s * 0.12, s / 2, s * 0.32);
    cairo_curve_to(cr, s * 0.9, s * 0.12, s * 0.95, s * 0.55, s / 2, s * 0.85);
    cairo_close_path(cr);
    // The copy keeps the curves for the stroke, since the fill below uses up the path. Cairo hands
    // the copy to the caller, who must destroy it.
    cairo_path_t* path = cairo_copy_path(cr);
    if (filled) {
        c.FillVertical(Pink.Mix(White, 0.3), Pink.Mix(Ink, 0.2), 0, s);
    } else {
        c.Fill(Ink.WithAlpha(0.4));
    }
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    c.Stroke(filled ? White.WithAlpha(0.8) : Grey.Mix(White, 0.4), 4);
}

void Lock(Canvas& c, double cx, double cy, double s) {
    // From pi to 2 pi is the upper half circle, because Cairo's angles turn clockwise on a y-down
    // canvas. cairo_arc draws a line from an existing current point to its start, so the path must
    // be empty here.
    cairo_arc(c.Context(), cx, cy - s * 0.1, s * 0.25, M_PI, 2 * M_PI);
    c.Stroke(White, s * 0.09);
    // The body's top edge is level with the ends of the shackle and is painted over them.
    c.RoundedRect(cx - s * 0.35, cy - s * 0.1, s * 0.7, s * 0.5, s * 0.08);
    c.FillVertical(Gold, Gold.Mix(Ink, 0.4), cy - s * 0.1, cy + s * 0.4);
}

void Background(Canvas& c, const Color& glow) {
    cairo_rectangle(c.Context(), 0, 0, c.Width(), c.Height());
    c.FillVertical(Color::Hex(0x2a1a5e), Color::Hex(0x0c0820), 0, c.Height());
    // The circle and the radial gradient share centre and radius, so the glow has faded to nothing
    // where the circle ends and shows no rim.
    c.Circle(c.Width() * 0.5, c.Height() * 0.3, c.Width() * 0.9);
    c.FillRadial(glow.WithAlpha(0.28), glow.WithAlpha(0.0), c.Width() * 0.5, c.Height() * 0.3,
                 c.Width() * 0.9);
    for (int i = 0; i < 40; ++i) {
        // Fixed steps wrapped by fmod scatter the dots without a random source, so each run gives
        // the same picture. On 720 x 1280, dot 4 falls at x 724 - 720 = 4 and y 1108.
        const double x = std::fmod(i * 181.0, c.Width()), y = std::fmod(i * 277.0, c.Height());
        // Radii cycle through three values and opacities through four, so a pairing of the two
        // repeats after 12 dots.
        c.Circle(x, y, 1.5 + i % 3);
        c.Fill(White.WithAlpha(0.15 + (i % 4) * 0.08));
    }
}

// Draws a white symbol over a button face, measured from the middle in shares of the width. A kind
// that matches no branch draws nothing and leaves a bare button, so a new kind in the table of
// Pictures() needs a branch here.
void Glyph(Canvas& c, const std::string& kind) {
    const double s = c.Width(), m = s / 2;
    cairo_t* cr = c.Context();
    if (kind == "play") {
        // The triangle reaches further right than left because most of its area lies at its base.
        // This puts its centre of mass almost on the button's middle.
        c.Polygon({{m - s * 0.13, m - s * 0.2}, {m + s * 0.22, m}, {m - s * 0.13, m + s * 0.2}});
        c.Fill(White);
    } else if (kind == "pause") {
        c.RoundedRect(m - s * 0.17, m - s * 0.2, s * 0.12, s * 0.4, 4);
        c.RoundedRect(m + s * 0.05, m - s * 0.2, s * 0.12, s * 0.4, 4);
        c.Fill(White);
    } else if (kind == "home") {
        c.Polygon({{m, m - s * 0.24},
                   {m + s * 0.24, m},
                   {m + s * 0.16, m},
                   {m + s * 0.16, m + s * 0.2},
                   {m - s * 0.16, m + s * 0.2},
                   {m - s * 0.16, m},
                   {m - s * 0.24, m}});
        c.Fill(White);
    } else if (kind == "restart") {
        // The arc covers 306 degrees and leaves a gap of 54 at the top. The arrowhead below sits
        // over the arc's starting end, so the two must move together.
        cairo_arc(cr, m, m, s * 0.18, -M_PI * 0.3, M_PI * 1.4);
        c.Stroke(White, s * 0.07);
        c.Polygon({{m + s * 0.1, m - s * 0.26}, {m + s * 0.26, m - s * 0.16}, {m + s * 0.08, m - s * 0.06}});
        c.Fill(White);
    } else if (kind == "close") {
        cairo_move_to(cr, m - s * 0.16, m - s * 0.16);
        cairo_line_to(cr, m + s * 0.16, m + s * 0.16);
        // A second move_to lifts the pen, so both diagonals go into one stroke.
        cairo_move_to(cr, m + s * 0.16, m - s * 0.16);
        cairo_line_to(cr, m - s * 0.16, m + s * 0.16);
        c.Stroke(White, s * 0.08);
    } else if (kind == "ranking") {
        // The three bars share a foot at 0.2 of the size below the middle. Top and height must
        // change together to keep it level.
        c.RoundedRect(m - s * 0.24, m - s * 0.02, s * 0.14, s * 0.22, 3);
        c.RoundedRect(m - s * 0.07, m - s * 0.2, s * 0.14, s * 0.4, 3);
        c.RoundedRect(m + s * 0.1, m + s * 0.06, s * 0.14, s * 0.14, 3);
        c.Fill(White);
    } else if (kind == "video") {
        c.RoundedRect(m - s * 0.24, m - s * 0.17, s * 0.48, s * 0.34, 8);
        c.Fill(White);
        // Painted after the white body, in a pink close to the button's own, so it looks like a
        // hole.
        c.Polygon({{m - s * 0.06, m - s * 0.09}, {m + s * 0.1, m}, {m - s * 0.06, m + s * 0.09}});
        c.Fill(Pink);
    }
}

void BackGlyph(Canvas& c) {
    const double s = c.Width(), m = s / 2;
    // The tip lies 0.12 of the width left of the middle and the arms end 0.06 right of it: x 42.56
    // and 62.72 on a 112 px button.
    cairo_move_to(c.Context(), m + s * 0.06, m - s * 0.18);
    cairo_line_to(c.Context(), m - s * 0.12, m);
    cairo_line_to(c.Context(), m + s * 0.06, m + s * 0.18);
    c.Stroke(White, s * 0.08);
}

// Builds a new list on each call and draws nothing yet. Names must be unique, as two equal ones
// would be saved to the same file. Many lambdas repeat the canvas size in their coordinates, so
// changing a size here means changing those numbers too.
std::vector<Picture> Pictures() {
    std::vector<Picture> p;
    p.push_back({"panel", 640, 760, [](Canvas& c) { Panel(c, 6, 40); }});
    p.push_back({"panel_small", 560, 360, [](Canvas& c) { Panel(c, 6, 32); }});
    p.push_back({"panel_header", 640, 110, [](Canvas& c) {
                     c.RoundedRect(4, 4, 632, 102, 30);
                     c.FillVertical(Pink, Color::Hex(0x8f3bd6), 4, 106);
                     c.RoundedRect(4, 4, 632, 102, 30);
                     c.Stroke(White.WithAlpha(0.6), 3);
                 }});
    p.push_back({"button_primary", 320, 104,
                 [](Canvas& c) { Pill(c, Cyan.Mix(White, 0.2), Color::Hex(0x2a7bff), ""); }});
    p.push_back({"button_secondary", 320, 104,
                 [](Canvas& c) { Pill(c, Pink.Mix(White, 0.2), Color::Hex(0xc42a7a), ""); }});
    p.push_back({"button_disabled", 320, 104,
                 [](Canvas& c) { Pill(c, Grey.Mix(White, 0.2), Grey.Mix(Ink, 0.4), ""); }});
    p.push_back({"button_unlock_coin", 200, 80, [](Canvas& c) {
                     Pill(c, Gold.Mix(White, 0.2), Color::Hex(0xe08a00), "");
                     // The centre y of 38 is the middle of the pill's face, 4 + 68 / 2, and not of
                     // the 80 px canvas. The coin covers x 18 to 62, the same span as the video
                     // symbol in the next picture.
                     Coin(c, 40, 38, 22);
                 }});
    p.push_back({"button_unlock_video", 200, 80, [](Canvas& c) {
                     Pill(c, Pink.Mix(White, 0.2), Color::Hex(0xc42a7a), "");
                     // At the left, where the coin button has its coin: the label takes the rest.
                     c.RoundedRect(18, 24, 44, 28, 5);
                     c.Fill(White);
                     c.Polygon({{34, 30}, {47, 38}, {34, 46}});
                     c.Fill(Pink);
                 }});
    // The first member is both the end of the file name and the kind that Glyph() looks for, so
    // the spelling must match there.
    for (const auto& [kind, color] :
         std::vector<std::pair<std::string, Color>>{{"play", Green.Mix(Cyan, 0.4)},
                                                    {"pause", Cyan},
                                                    {"home", Color::Hex(0x7a6bff)},
                                                    {"restart", Gold},
                                                    {"close", Red},
                                                    {"ranking", Color::Hex(0x7a6bff)},
                                                    {"video", Pink}}) {
        // The init captures copy the kind and the colour. The table is a temporary that is gone
        // once the loop ends, long before the lambda runs.
        p.push_back({"button_" + kind, 112, 112, [kind = kind, color = color](Canvas& c) {
                         RoundButton(c, color);
                         Glyph(c, kind);
                     }});
    }
    p.push_back({"button_back", 112, 112, [](Canvas& c) {
                     RoundButton(c, Color::Hex(0x7a6bff));
                     BackGlyph(c);
                 }});
    p.push_back({"icon_coin", 72, 72, [](Canvas& c) { Coin(c, 36, 36, 32); }});
    p.push_back({"icon_energy", 72, 72, [](Canvas& c) {
                     c.Polygon({{42, 4}, {14, 40}, {34, 40}, {28, 68}, {58, 28}, {38, 28}});
                     c.FillVertical(Green.Mix(White, 0.3), Green.Mix(Ink, 0.3), 4, 68);
                 }});
    p.push_back({"icon_lock", 72, 72, [](Canvas& c) { Lock(c, 36, 36, 64); }});
    p.push_back({"icon_life", 48, 48, [](Canvas& c) { Heart(c, true); }});
    p.push_back({"star_on", 96, 96,
                 [](Canvas& c) { StarShape(c, Gold.Mix(White, 0.4), Color::Hex(0xf08a00), true); }});
    p.push_back({"star_off", 96, 96,
                 [](Canvas& c) { StarShape(c, Grey.WithAlpha(0.6), Ink.WithAlpha(0.7), false); }});
    p.push_back({"rank_first", 96, 96, [](Canvas& c) { Medal(c, Gold, "1"); }});
    p.push_back({"rank_second", 96, 96, [](Canvas& c) { Medal(c, Color::Hex(0xc9d3e0), "2"); }});
    p.push_back({"rank_third", 96, 96, [](Canvas& c) { Medal(c, Color::Hex(0xd08a52), "3"); }});
    p.push_back({"rank_zero", 96, 96, [](Canvas& c) {
                     c.Circle(48, 48, 40);
                     c.Fill(Grey.WithAlpha(0.7));
                     c.Circle(48, 48, 40);
                     c.Stroke(White.WithAlpha(0.6), 3);
                     c.Text("-", 48, 48, 44, White);
                 }});
    p.push_back({"judge_perfect", 440, 130, [](Canvas& c) { Judgement(c, "PERFECT", Gold, Cyan); }});
    p.push_back({"judge_cool", 440, 130, [](Canvas& c) { Judgement(c, "COOL", Green, Green); }});
    p.push_back({"judge_miss", 440, 130, [](Canvas& c) { Judgement(c, "MISS", Grey.Mix(White, 0.3), Red); }});
    p.push_back({"note_tap", 160, 56, [](Canvas& c) { Note(c, Cyan); }});
    p.push_back({"note_flick", 160, 56, [](Canvas& c) {
                     Note(c, Pink);
                     // The lower chevron is fainter, which makes the pair read as a movement
                     // upward.
                     Chevron(c, 80, 22, 14, Ink);
                     Chevron(c, 80, 36, 14, Ink.WithAlpha(0.6));
                 }});
    p.push_back({"note_hold_head", 160, 56, [](Canvas& c) { Note(c, Gold); }});
    p.push_back({"note_hold_body", 128, 64, [](Canvas& c) {
                     // The strip fills the full height and looks the same in each row, so it can
                     // be stretched or repeated lengthwise without a seam. The two 6 px edges lie
                     // inside its 96 px width.
                     cairo_rectangle(c.Context(), 16, 0, 96, 64);
                     c.Fill(Gold.WithAlpha(0.45));
                     cairo_rectangle(c.Context(), 16, 0, 6, 64);
                     cairo_rectangle(c.Context(), 106, 0, 6, 64);
                     c.Fill(Gold.Mix(White, 0.4).WithAlpha(0.9));
                 }});
    p.push_back({"note_hold_tail", 160, 28, [](Canvas& c) {
                     c.RoundedRect(20, 4, 120, 20, 10);
                     c.Fill(Gold.Mix(White, 0.3));
                 }});
    p.push_back({"lane", 176, 1024, [](Canvas& c) {
                     cairo_rectangle(c.Context(), 0, 0, 176, 1024);
                     // The lane is clear at the top and grows denser toward the bottom, and its
                     // side lines follow the same fade.
                     c.FillVertical(Edge.WithAlpha(0.0), Edge.WithAlpha(0.3), 0, 1024);
                     cairo_rectangle(c.Context(), 0, 0, 3, 1024);
                     cairo_rectangle(c.Context(), 173, 0, 3, 1024);
                     c.FillVertical(White.WithAlpha(0.0), White.WithAlpha(0.5), 0, 1024);
                 }});
    p.push_back({"judge_line", 720, 24, [](Canvas& c) {
                     cairo_rectangle(c.Context(), 0, 0, 720, 24);
                     // The gradient ends at y 12, halfway down. Cairo extends the last colour past
                     // the end by default, so the lower half keeps the full 0.6. The white line
                     // from y 10 to 14 is centred on that point.
                     c.FillVertical(Cyan.WithAlpha(0.0), Cyan.WithAlpha(0.6), 0, 12);
                     cairo_rectangle(c.Context(), 0, 10, 720, 4);
                     c.Fill(White);
                 }});
    p.push_back({"key_idle", 168, 168, [](Canvas& c) {
                     c.RoundedRect(8, 8, 152, 152, 30);
                     c.FillVertical(PanelTop, PanelBottom, 8, 160);
                     c.RoundedRect(8, 8, 152, 152, 30);
                     c.Stroke(Edge, 4);
                 }});
    p.push_back({"key_pressed", 168, 168, [](Canvas& c) {
                     c.RoundedRect(8, 8, 152, 152, 30);
                     // The radius of 110 goes just past the square's corner distance of about 107,
                     // so the colour keeps deepening right out to the corners.
                     c.FillRadial(White, Cyan, 84, 84, 110);
                     c.RoundedRect(8, 8, 152, 152, 30);
                     c.Stroke(White, 5);
                 }});
    p.push_back({"lifebar_bg", 480, 40, [](Canvas& c) {
                     c.RoundedRect(2, 2, 476, 36, 18);
                     c.Fill(Ink.WithAlpha(0.85));
                     c.RoundedRect(2, 2, 476, 36, 18);
                     c.Stroke(Edge, 3);
                 }});
    // The fill is 8 px smaller than lifebar_bg both ways, so when centred it leaves a 4 px rim.
    // The progress pair below differs: both pictures have the same size.
    p.push_back({"lifebar_fill", 472, 32, [](Canvas& c) {
                     c.RoundedRect(0, 0, 472, 32, 16);
                     c.FillVertical(Green.Mix(White, 0.3), Green.Mix(Cyan, 0.5), 0, 32);
                     c.RoundedRect(12, 5, 448, 8, 4);
                     c.Fill(White.WithAlpha(0.35));
                 }});
    p.push_back({"progress_bg", 600, 16, [](Canvas& c) {
                     c.RoundedRect(0, 0, 600, 16, 8);
                     c.Fill(Ink.WithAlpha(0.8));
                 }});
    p.push_back({"progress_fill", 600, 16, [](Canvas& c) {
                     c.RoundedRect(0, 0, 600, 16, 8);
                     c.FillVertical(Pink.Mix(White, 0.2), Pink, 0, 16);
                 }});
    p.push_back({"cell_unlock_bg", 680, 180, [](Canvas& c) { Panel(c, 4, 28); }});
    p.push_back({"cell_lock_bg", 680, 180, [](Canvas& c) {
                     // The same rectangle and radius that Panel(c, 4, 28) gives cell_unlock_bg, so
                     // switching between the two does not move the cell's edge.
                     c.RoundedRect(4, 4, 672, 172, 28);
                     c.FillVertical(Grey.Mix(Ink, 0.5), Ink, 4, 176);
                     c.RoundedRect(4, 4, 672, 172, 28);
                     c.Stroke(Grey, 4);
                 }});
    for (const auto& [name, color] :
         std::vector<std::pair<std::string, Color>>{{"easy", Green}, {"normal", Gold}, {"hard", Red}}) {
        p.push_back({"badge_" + name, 120, 44, [name = name, color = color](Canvas& c) {
                         c.RoundedRect(2, 2, 116, 40, 20);
                         c.FillVertical(color.Mix(White, 0.25), color.Mix(Ink, 0.25), 2, 42);
                         // The file name keeps the lower-case word. The captured name is const
                         // inside the lambda, so the capitals are made in a copy.
                         std::string label = name;
                         for (auto& ch : label) ch = static_cast<char>(std::toupper(ch));
                         c.Text(label, 60, 22, 20, Ink);
                     }});
    }
    p.push_back({"favorite_on", 72, 72, [](Canvas& c) { Heart(c, true); }});
    p.push_back({"favorite_off", 72, 72, [](Canvas& c) { Heart(c, false); }});
    p.push_back({"default_cover", 256, 256, [](Canvas& c) {
                     cairo_rectangle(c.Context(), 0, 0, 256, 256);
                     c.FillVertical(PanelTop, PanelBottom, 0, 256);
                     c.Circle(100, 170, 30);
                     c.Circle(176, 150, 30);
                     c.Fill(White.WithAlpha(0.8));
                     // One unbroken line makes the left stem, the beam and the right stem. Each
                     // stem stands 4 px inside the right edge of its note head: x 126 against 100
                     // + 30.
                     cairo_move_to(c.Context(), 126, 170);
                     cairo_line_to(c.Context(), 126, 70);
                     cairo_line_to(c.Context(), 202, 54);
                     cairo_line_to(c.Context(), 202, 150);
                     c.Stroke(White.WithAlpha(0.8), 10);
                 }});
    p.push_back({"guide_start", 600, 150, [](Canvas& c) {
                     Panel(c, 4, 30);
                     c.GlowText("TUTORIAL", 300, 58, 54, Cyan, Cyan);
                     c.Text("Follow the hand and hit every note", 300, 112, 24, White);
                 }});
    // What each kind of note asks, as a first-time player reads it over the lanes.
    struct Guide {
        // kind serves as the end of the file name, as the heading once in capitals, and as the
        // switch for the extra marks below.
        std::string kind, hint;
        Color color;
    };
    for (const Guide& guide :
         {Guide{"tap", "Press on the line", Cyan}, Guide{"flick", "Press, then swipe up", Pink},
          Guide{"hold", "Press and hold", Gold}}) {
        // The guide is captured by value because the list it comes from does not outlive the loop.
        p.push_back({"guide_" + guide.kind, 260, 200, [guide](Canvas& c) {
                         Panel(c, 4, 26);
                         std::string label = guide.kind;
                         for (auto& ch : label) ch = static_cast<char>(std::toupper(ch));
                         c.Text(label, 130, 40, 34, guide.color.Mix(White, 0.3));
                         // The held strip spans y 64 to 120 and the note starts at 110. It is
                         // drawn first so that the note covers its lower end.
                         if (guide.kind == "hold") {
                             c.RoundedRect(80, 64, 100, 56, 10);
                             c.Fill(Gold.WithAlpha(0.45));
                         }
                         if (guide.kind == "flick") {
                             Chevron(c, 130, 74, 16, White);
                             Chevron(c, 130, 90, 16, White.WithAlpha(0.6));
                         }
                         c.RoundedRect(60, 110, 140, 40, 20);
                         c.FillRadial(White, guide.color, 130, 130, 70);
                         c.Text(guide.hint, 130, 174, 21, White);
                     }});
    }
    // A hand pointing down at the screen, its fingertip 18 px below the top, centred.
    p.push_back({"guide_hand", 160, 160, [](Canvas& c) {
                     // Lays finger, palm and thumb as one path. It is called twice, as the fill
                     // and the stroke each need the path.
                     auto shape = [&c] {
                         c.RoundedRect(62, 8, 36, 90, 18);
                         c.RoundedRect(34, 70, 96, 82, 30);
                         c.RoundedRect(22, 84, 30, 52, 15);
                     };
                     shape();
                     c.Fill(White);
                     shape();
                     c.Stroke(Ink, 5);
                     // The stroke above also drew the palm's outline across the finger. Painting
                     // the finger again hides those lines, and a new outline then sets it in front
                     // of the palm.
                     c.RoundedRect(62, 8, 36, 90, 18);
                     c.Fill(White);
                     c.RoundedRect(62, 8, 36, 90, 18);
                     c.Stroke(Ink, 5);
                     c.RoundedRect(68, 14, 24, 22, 10);
                     c.Fill(Cyan.WithAlpha(0.35));
                 }});
    // The ring the fingertip leaves on the lane while it presses.
    p.push_back({"guide_ring", 120, 120, [](Canvas& c) {
                     c.Circle(60, 60, 50);
                     // Clear in the middle and tinted at the rim, so what lies under the ring
                     // stays visible.
                     c.FillRadial(White.WithAlpha(0.0), Cyan.WithAlpha(0.45), 60, 60, 50);
                     c.Circle(60, 60, 50);
                     c.Stroke(White.WithAlpha(0.9), 6);
                 }});
    // A player without a picture of their own: a head and shoulders.
    p.push_back({"avatar_default", 96, 96, [](Canvas& c) {
                     c.RoundedRect(0, 0, 96, 96, 18);
                     c.FillVertical(PanelTop.Mix(White, 0.2), PanelBottom, 0, 96);
                     c.Circle(48, 38, 18);
                     c.Fill(White.WithAlpha(0.75));
                     c.Circle(48, 104, 36);  // cut off by the picture's foot
                     c.Fill(White.WithAlpha(0.75));
                 }});
    p.push_back({"logo", 560, 200, [](Canvas& c) {
                     for (int i = 0; i < 4; ++i) {
                         // Odd bars start 20 px lower and are 20 px shorter, so the four share a
                         // foot at y 150.
                         c.RoundedRect(40 + i * 26.0, 50 + (i % 2) * 20.0, 16, 100 - (i % 2) * 20.0, 8);
                         // The gradient spans the tall bars' height for the short ones too, so
                         // equal heights match in shade across bars of one colour.
                         c.FillVertical(i % 2 ? Pink : Cyan, Edge, 50, 150);
                     }
                     c.GlowText("fourbeat", 330, 100, 84, Cyan, Pink);
                 }});
    p.push_back({"background_main", 720, 1280, [](Canvas& c) { Background(c, Edge); }});
    p.push_back({"background_game", 720, 1280, [](Canvas& c) { Background(c, Cyan); }});
    return p;
}

}  // namespace

// Builds the names once, on the first call, and returns a reference that stays valid afterwards.
// The order is that of Pictures(), the names carry no .png, and no canvas is made.
const std::vector<std::string>& UiPictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& picture : Pictures()) out.push_back(picture.name);
        return out;
    }();
    return names;
}

bool DrawUi(const std::filesystem::path& folder) {
    bool ok = true;
    for (const auto& picture : Pictures()) {
        // A new canvas for each picture, so no path or paint carries over from the one before.
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        // SavePng stands left of && so that it still runs after an earlier failure. With ok first,
        // one failed file would stop the later ones from being saved. The result is true when each
        // file was written.
        ok = canvas.SavePng(folder / (picture.name + ".png")) && ok;
    }
    return ok;
}

}  // namespace artgen
