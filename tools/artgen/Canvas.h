#pragma once
// A picture being drawn: a Cairo image surface with the few shapes our art uses, in the
// house style (rounded forms, soft gradients, a white bold face).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace artgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color Mix(const Color& other, double t) const;
    static Color Hex(uint32_t rgb, double alpha = 1.0);
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_t* Context() { return cr_; }

    // Paths (filled or stroked by the calls below).
    void RoundedRect(double x, double y, double w, double h, double radius);
    void Circle(double cx, double cy, double radius);
    void Star(double cx, double cy, double outer, double inner, int points);
    void Polygon(const std::vector<std::pair<double, double>>& points);

    void Fill(const Color& color);
    // Vertical gradient over the current path from y0 to y1.
    void FillVertical(const Color& top, const Color& bottom, double y0, double y1);
    void FillRadial(const Color& inner, const Color& outer, double cx, double cy, double radius);
    void Stroke(const Color& color, double width);

    // Bold text centred on (cx, cy); size in pixels.
    void Text(const std::string& text, double cx, double cy, double size, const Color& color);
    // Text with a dark outline and a coloured glow, for judgements and titles.
    void GlowText(const std::string& text, double cx, double cy, double size, const Color& fill,
                  const Color& glow);
    double TextWidth(const std::string& text, double size);

    // Soft drop shadow under the current path, then the path is kept for filling.
    void Shadow(double blurSteps, double offset);

    bool SavePng(const std::filesystem::path& file);
    // Straight (not premultiplied) RGBA bytes, row by row.
    std::vector<uint8_t> Rgba();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace artgen
