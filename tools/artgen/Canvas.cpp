/*
 * Wraps a Cairo image surface and its context behind a small set of shapes, paints and text calls.
 * Shape calls add to the context's current path, and Fill, the gradient fills and Stroke paint
 * that path and clear it, so a shape that is both filled and stroked has to be laid twice. Shadow
 * is the exception and puts the path back. The finished pixels leave through SavePng or Rgba.
 */
#include "tools/artgen/Canvas.h"

#include <cairo.h>

#include <cmath>
#include <iostream>

namespace artgen {

// Blends all four channels, alpha included. A t of 0 gives this colour and 1 the other; values
// outside that range are not clamped.
Color Color::Mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// The context is made from the surface, so surface_ must stay declared before cr_: members are
// initialised in declaration order. The picture starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so that opposite corners cannot overlap: a 9 by 34
    // bar asked for radius 50 gets 4.5.
    const double r = std::min(radius, std::min(w, h) / 2);
    // Starts a separate sub-path, otherwise Cairo would draw a line from the last point to the
    // first arc. Cairo also joins the four arcs with the straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::Circle(double cx, double cy, double radius) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::Star(double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner corners: five
        // points make ten corners 36 degrees apart.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
        } else {
            cairo_line_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
    }
    cairo_close_path(cr_);
}

void Canvas::Polygon(const std::vector<std::pair<double, double>>& points) {
    cairo_new_sub_path(cr_);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr_, points[i].first, points[i].second);
        } else {
            cairo_line_to(cr_, points[i].first, points[i].second);
        }
    }
    cairo_close_path(cr_);
}

void Canvas::Fill(const Color& c) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_fill(cr_);
}

// The gradient runs between y0 and y1 whatever the height of the path; parts of the path beyond
// them take the nearer end colour.
void Canvas::FillVertical(const Color& top, const Color& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    // The context keeps its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void Canvas::FillRadial(const Color& inner, const Color& outer, double cx, double cy, double radius) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::Stroke(const Color& c, double width) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

double Canvas::TextWidth(const std::string& text, double size) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    return e.x_advance;
}

void Canvas::Text(const std::string& text, double cx, double cy, double size, const Color& c) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    // Cairo places text by its baseline, so the ink box is centred by hand. With a y_bearing of
    // -30 and a height of 40 the baseline lands at cy + 10, and the ink runs from cy - 20 to cy +
    // 20.
    cairo_move_to(cr_, cx - e.x_advance / 2, cy - e.y_bearing - e.height / 2);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_show_text(cr_, text.c_str());
    // Showing text leaves a current point behind it, which the next path would otherwise start
    // from.
    cairo_new_path(cr_);
}

void Canvas::GlowText(const std::string& text, double cx, double cy, double size, const Color& fill,
                      const Color& glow) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    const double x = cx - e.x_advance / 2, y = cy - e.y_bearing - e.height / 2;
    // Strokes go from widest to narrowest, 0.3 down to 0.05 of the text size, each at 12% of the
    // glow's alpha. They overlap most near the letters, so the glow fades outwards. The text path
    // is laid anew each time because Stroke clears it.
    for (int i = 6; i >= 1; --i) {
        cairo_move_to(cr_, x, y);
        cairo_text_path(cr_, text.c_str());
        Stroke(glow.WithAlpha(glow.a * 0.12), size * 0.05 * i);
    }
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, text.c_str());
    Stroke(Color::Hex(0x1a1033, 0.9), size * 0.09);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, text.c_str());
    // Covers the inner half of the dark outline, running from white at the top of the ink to the
    // fill colour at the baseline.
    FillVertical(Color{1, 1, 1, 1}, fill, y + e.y_bearing, y);
}

void Canvas::Shadow(double blurSteps, double offset) {
    // Stroking clears the path and cairo_restore does not bring it back, so a copy is kept to
    // redraw each step and to hand the path back at the end. The caller does not have to lay it
    // again.
    cairo_path_t* path = cairo_copy_path(cr_);
    // The fraction of blurSteps is dropped, and a value below 1 draws no shadow but still keeps
    // the path.
    for (int i = static_cast<int>(blurSteps); i >= 1; --i) {
        cairo_save(cr_);
        cairo_translate(cr_, 0, offset);
        cairo_new_path(cr_);
        cairo_append_path(cr_, path);
        Stroke(Color{0, 0, 0, 0.05}, i * 2.0);
        cairo_restore(cr_);
    }
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
}

bool Canvas::SavePng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.string().c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "artgen: " << file.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

std::vector<uint8_t> Canvas::Rgba() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by stride because Cairo may pad them. Each pixel is a native-endian
        // 32-bit word with alpha in the top byte, so shifts are used rather than byte positions.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            auto unpremultiply = [a](uint32_t c) {
                // Undoes Cairo's premultiplied alpha, rounding to nearest: a channel of 64 at
                // alpha 128 gives (16320 + 64) / 128 = 128. Fully transparent pixels become 0,
                // which avoids a division by zero.
                return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a);
            };
            o[0] = static_cast<uint8_t>(unpremultiply((p >> 16) & 0xff));
            o[1] = static_cast<uint8_t>(unpremultiply((p >> 8) & 0xff));
            o[2] = static_cast<uint8_t>(unpremultiply(p & 0xff));
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace artgen
