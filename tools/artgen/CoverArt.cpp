/*
 * Paints a square song cover whose look follows from the song's index, tempo, title and artist,
 * with no random source, so the same input gives the same drawing. DrawCover derives the colours
 * and layout from the index, fills the background and lets one of eight motif functions paint over
 * it. The corner mark, a dark fade and the text then go on top, and the result is saved as a PNG.
 * The order matters, since each layer covers the ones before it.
 */
#include "tools/artgen/CoverArt.h"

#include <cairo.h>

#include <cmath>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Style.h"

namespace artgen {

namespace {

constexpr int Size = 512;

void Rings(Canvas& c, const Color& accent, int round) {
    const double cx = Size * (round ? 0.7 : 0.5), cy = Size * (round ? 0.32 : 0.42);
    const double gap = round ? 38.0 : 26.0;
    for (int i = 9; i >= 1; --i) {
        c.Circle(cx, cy, i * gap);
        // Opacity rises towards the centre, from 0.115 on the outermost ring to 0.395 on the
        // innermost.
        c.Stroke(accent.WithAlpha(0.08 + 0.07 * (10 - i) / 2), round ? 10 : 6);
    }
    c.Circle(cx, cy, round ? 34 : 22);
    c.Fill(accent);
}

void Sunset(Canvas& c, const Color& accent, const Color& second, int round) {
    const double cx = Size * (round ? 0.34 : 0.5), cy = Size * (round ? 0.4 : 0.5), r = round ? 105 : 150;
    c.Circle(cx, cy, r);
    c.FillVertical(accent, second, cy - r, cy + r);
    for (int i = 0; i < 7; ++i) {
        // The square term widens the gaps downwards: in the first layout the bars start 20, 34, 56
        // and 86 pixels below the centre, while their thickness grows from 3 to 12.
        const double y = cy + 20 + i * i * (round ? 6.0 : 4.0) + i * 10;
        cairo_rectangle(c.Context(), 0, y, Size, 3 + i * 1.5);
        c.Fill(style::Ink.WithAlpha(0.85));
    }
}

void Mountains(Canvas& c, const Color& accent, const Color& second, int round) {
    const int columns = round ? 5 : 8;
    for (int layer = 0; layer < 4; ++layer) {
        // The outline starts and ends in the bottom corners so that the polygon closes along the
        // lower edge. Each later layer sits lower and is painted over the one behind it.
        std::vector<std::pair<double, double>> points{{0, Size}};
        const double base = Size * (0.45 + layer * 0.1);
        for (int x = 0; x <= columns; ++x) {
            // The remainder gives a jagged but repeatable height of 0 to 72 pixels, with 50 more
            // on even columns. Layer 0 at x = 1 gives 7 % 5 = 2, so 36.
            const double peak = ((x * 7 + layer * (3 + round)) % 5) * 18.0 + (x % 2 ? 0 : 50);
            points.push_back({x * Size / double(columns), base - peak});
        }
        points.push_back({Size, Size});
        c.Polygon(points);
        c.Fill(accent.Mix(second, layer / 3.0).Mix(style::Ink, 0.15 * layer));
    }
}

void Bokeh(Canvas& c, const Color& accent, const Color& second, int index) {
    for (int i = 0; i < 26; ++i) {
        // Large steps wrapped at the edge scatter the discs the same way on each run: i = 3 with
        // index 3 gives 750, which wraps to 238. The vertical wrap keeps centres in the upper
        // three quarters.
        const double x = std::fmod(i * 197.0 + index * 53.0, Size);
        const double y = std::fmod(i * 113.0 + index * 31.0, Size * 0.75);
        const double r = 14 + (i * 37 % 50);
        c.Circle(x, y, r);
        c.FillRadial((i % 2 ? accent : second).WithAlpha(0.55), accent.WithAlpha(0.0), x, y, r);
    }
}

void Stripes(Canvas& c, const Color& accent, const Color& second, int round) {
    // The turn about the centre has to be undone afterwards, or the corner mark and the text would
    // be rotated too.
    cairo_save(c.Context());
    cairo_translate(c.Context(), Size / 2.0, Size / 2.0);
    cairo_rotate(c.Context(), round ? M_PI / 4 : -M_PI / 5);
    const double pitch = round ? 72.0 : 48.0;
    for (int i = -8; i <= 8; ++i) {
        // Wide faint bands with a bright thin one beside each: light through glass, not a flag.
        cairo_rectangle(c.Context(), i * pitch, -Size, pitch * 0.55, 2.0 * Size);
        c.Fill(second.WithAlpha(0.18));
        cairo_rectangle(c.Context(), i * pitch + pitch * 0.62, -Size, 5, 2.0 * Size);
        c.Fill(accent.WithAlpha(i % 2 ? 0.75 : 0.4));
    }
    cairo_restore(c.Context());
}

void Grid(Canvas& c, const Color& accent) {
    const double horizon = Size * 0.45;
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(c.Context(), Size / 2.0 + i * 12, horizon);
        cairo_line_to(c.Context(), Size / 2.0 + i * 120, Size);
        c.Stroke(accent.WithAlpha(0.7), 2.5);
    }
    for (int i = 0; i < 9; ++i) {
        // Each row lies 1.45 times as far below the horizon as the last, from 6 pixels to about
        // 117.
        const double y = horizon + std::pow(1.45, i) * 6;
        cairo_move_to(c.Context(), 0, y);
        cairo_line_to(c.Context(), Size, y);
        c.Stroke(accent.WithAlpha(0.7), 2.5);
    }
}

void Equaliser(Canvas& c, const Color& accent, const Color& second, int bpm) {
    for (int i = 0; i < 12; ++i) {
        // Heights lie between 60 and 290 pixels. The tempo shifts the sine's phase, so songs of
        // different bpm can show different outlines.
        const double h = 60 + std::fabs(std::sin(i * 0.9 + bpm * 0.05)) * 230;
        c.RoundedRect(40 + i * 37.0, Size * 0.72 - h, 26, h, 8);
        c.FillVertical(accent, second, Size * 0.72 - h, Size * 0.72);
    }
}

void Waves(Canvas& c, const Color& accent, const Color& second) {
    for (int w = 0; w < 6; ++w) {
        cairo_new_path(c.Context());
        for (int x = 0; x <= Size; x += 8) {
            // With the path just cleared, the first of these calls acts as a move, so no separate
            // starting point is needed.
            cairo_line_to(c.Context(), x, Size * (0.25 + w * 0.07) + 40 * std::sin(x / 60.0 + w * 0.8));
        }
        c.Stroke(accent.Mix(second, w / 5.0).WithAlpha(0.85), 7);
    }
}

}  // namespace

bool DrawCover(const std::string& title, const std::string& artist, int bpm, int index,
               const std::filesystem::path& file) {
    Canvas c(Size, Size);
    // The motifs repeat every eight songs; a repeat is laid out differently and half a turn
    // of hue away, so it is never a recolour of its neighbour in the list.
    const int round = (index / 8) % 2;
    // Eight steps of 137.5 degrees make 1100, which is 20 past three full turns, so with the extra
    // 180 a motif's first repeat lies 200 degrees on. The sums pass 360 and rely on Hsv to wrap
    // them.
    const double hue = 200 + index * 137.5 + round * 180;
    const Color top = style::Hsv(hue, 0.65, 0.55), bottom = style::Hsv(hue + 40, 0.8, 0.18);
    const Color accent = style::Hsv(hue + 180, 0.7, 1.0), second = style::Hsv(hue + 120, 0.6, 0.95);
    cairo_rectangle(c.Context(), 0, 0, Size, Size);
    c.FillVertical(top, bottom, 0, Size);
    switch (index % 8) {
        case 0:
            Rings(c, accent, round);
            break;
        case 1:
            Sunset(c, accent, second, round);
            break;
        case 2:
            Mountains(c, accent, second, round);
            break;
        case 3:
            Bokeh(c, accent, second, index);
            break;
        case 4:
            Stripes(c, accent, second, round);
            break;
        case 5:
            Grid(c, accent);
            break;
        case 6:
            Waves(c, accent, second);
            break;
        default:
            Equaliser(c, accent, second, bpm);
            break;
    }
    // The four-lane mark of the studio in the corner.
    for (int i = 0; i < 4; ++i) {
        c.RoundedRect(24 + i * 14.0, 24, 9, 34, 4);
        c.Fill(style::White.WithAlpha(0.85));
    }
    // Darkens the lower edge after the motif and before the text, so the title and artist stay
    // readable on any pattern.
    cairo_rectangle(c.Context(), 0, Size - 130, Size, 130);
    c.FillVertical(style::Ink.WithAlpha(0.0), style::Ink.WithAlpha(0.85), Size - 130, Size);
    // Starts at 52 and shrinks in steps of 2 until the title fits in 462 pixels, leaving 25 free
    // on each side.
    double size = 52;
    while (c.TextWidth(title, size) > Size - 50) size -= 2;
    c.GlowText(title, Size / 2.0, Size - 78, size, style::White, accent);
    c.Text(artist, Size / 2.0, Size - 30, 24, style::White.WithAlpha(0.85));
    return c.SavePng(file);
}

}  // namespace artgen
