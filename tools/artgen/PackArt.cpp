/*
 * Builds a pack's square picture by painting up to four song covers, cropped and scaled, into a 2
 * x 2 grid, and filling the tiles left over with a drawn record. Ink painted first shows through
 * as the gap between tiles. Covers after the fourth are ignored.
 */
#include "tools/artgen/PackArt.h"

#include <cairo.h>

#include <iostream>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Style.h"

namespace artgen {

namespace {

constexpr int Size = 384;
constexpr int Gap = 6;
// (384 - 6) / 2 = 189, so two tiles and the gap fill the picture exactly.
constexpr int Tile = (Size - Gap) / 2;
// The part of a song cover a tile shows: the square above its title band, right of the
// studio mark.
constexpr double CropX = 90, CropSize = 380;

bool PaintCover(Canvas& c, const std::filesystem::path& cover, double x, double y) {
    // Cairo returns a surface object even when reading fails, so the status tells success and the
    // destroy below is needed either way.
    cairo_surface_t* picture = cairo_image_surface_create_from_png(cover.string().c_str());
    const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
    if (read) {
        cairo_t* cr = c.Context();
        cairo_save(cr);
        cairo_rectangle(cr, x, y, Tile, Tile);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, Tile / CropSize, Tile / CropSize);
        cairo_set_source_surface(cr, picture, -CropX, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        std::cerr << "artgen: " << cover.string() << ": cannot be read\n";
    }
    cairo_surface_destroy(picture);
    return read;
}

void Record(Canvas& c, double x, double y, const Color& label) {
    cairo_rectangle(c.Context(), x, y, Tile, Tile);
    c.Fill(style::Ink);
    const double cx = x + Tile / 2.0, cy = y + Tile / 2.0;
    c.Circle(cx, cy, Tile * 0.44);
    c.Fill(Color::Hex(0x0b0716));
    for (int groove = 1; groove <= 6; ++groove) {
        c.Circle(cx, cy, Tile * (0.18 + groove * 0.04));
        c.Stroke(style::White.WithAlpha(0.07), 1.5);
    }
    c.Circle(cx, cy, Tile * 0.15);
    c.Fill(label);
    c.Circle(cx, cy, 4);
    c.Fill(style::Ink);
}

}  // namespace

bool DrawPackCover(const std::vector<std::filesystem::path>& songCovers, int index,
                   const std::filesystem::path& file) {
    Canvas c(Size, Size);
    cairo_rectangle(c.Context(), 0, 0, Size, Size);
    c.Fill(style::Ink);
    bool ok = true;
    for (int tile = 0; tile < 4; ++tile) {
        const double x = (tile % 2) * (Tile + Gap), y = (tile / 2) * (Tile + Gap);
        // The cover is painted before ok is tested, so one unreadable file leaves its tile dark
        // while the rest are still drawn and saved.
        if (tile < static_cast<int>(songCovers.size()))
            ok = PaintCover(c, songCovers[tile], x, y) && ok;
        else
            Record(c, x, y, style::Hsv(20 + index * 67.0, 0.7, 0.95));
    }
    return c.SavePng(file) && ok;
}

}  // namespace artgen
