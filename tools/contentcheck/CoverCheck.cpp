#include "tools/contentcheck/CoverCheck.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

namespace contentcheck {
namespace {

constexpr int Fine = 64;               // colour samples per side
constexpr int Grid = 32;               // edge cells per side
constexpr double PictureShare = 0.74;  // the title and artist fill the rest

}  // namespace

std::optional<CoverPrint> PrintCover(const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = static_cast<int>(cairo_image_surface_get_height(surface) * PictureShare);
    if (width < Fine || height < Fine) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // The picture part scaled onto a small RGB24 surface, whatever format the file has.
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Fine, Fine);
    cairo_t* cr = cairo_create(small);
    cairo_scale(cr, double(Fine) / width, double(Fine) / height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_flush(small);

    // Where the shapes are, not which colours they have: a recolour keeps its edges, and an
    // edge between two colours of one lightness still counts.
    const unsigned char* data = cairo_image_surface_get_data(small);
    const int stride = cairo_image_surface_get_stride(small);
    auto channel = [&](int x, int y, int shift) {
        return ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> shift) & 0xff) / 255.0;
    };
    CoverPrint print;
    print.cells.assign(Grid * Grid, 0.0);
    for (int y = 0; y + 1 < Fine; ++y) {
        for (int x = 0; x + 1 < Fine; ++x) {
            double edge = 0;
            for (int shift : {16, 8, 0}) {
                const double here = channel(x, y, shift);
                edge +=
                    std::fabs(channel(x + 1, y, shift) - here) + std::fabs(channel(x, y + 1, shift) - here);
            }
            print.cells[(y * Grid / Fine) * Grid + x * Grid / Fine] += edge;
        }
    }
    cairo_surface_destroy(small);
    return print;
}

double CoverLikeness(const CoverPrint& a, const CoverPrint& b) {
    if (a.cells.size() != b.cells.size() || a.cells.empty()) return 0.0;
    const double n = double(a.cells.size());
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        meanA += a.cells[i] / n;
        meanB += b.cells[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        ab += (a.cells[i] - meanA) * (b.cells[i] - meanB);
        aa += (a.cells[i] - meanA) * (a.cells[i] - meanA);
        bb += (b.cells[i] - meanB) * (b.cells[i] - meanB);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : (aa == bb ? 1.0 : 0.0);
}

}  // namespace contentcheck
