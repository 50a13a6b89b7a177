/*
 * Draws one square icon afresh at several pixel sizes and saves each as a PNG. Every measure is a
 * fraction of the canvas width, so a single drawing routine serves all sizes without scaling a
 * finished picture.
 */
#include "tools/artgen/AppIcon.h"

#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

using namespace style;

void DrawIcon(Canvas& c) {
    const double s = c.Width();
    const double inset = s * 0.04;
    c.RoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
    c.FillVertical(PanelTop, Ink, inset, s - inset);
    // The fill used up the path, so the panel is laid again for its edge. Half the stroke is
    // 0.0175 of the width, less than the inset, so it stays inside the picture.
    c.RoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
    c.Stroke(Edge, s * 0.035);
    // The logo's bars: cyan and pink lanes, the pink ones shorter and lower.
    const double width = s * 0.12, gap = s * 0.055;
    const double left = (s - 4 * width - 3 * gap) / 2;
    for (int i = 0; i < 4; ++i) {
        const double top = s * (i % 2 ? 0.3 : 0.2), bottom = s * 0.7;
        c.RoundedRect(left + i * (width + gap), top, width, bottom - top, width / 2);
        c.FillVertical(i % 2 ? Pink : Cyan, Edge, top, bottom);
    }
    c.RoundedRect(s * 0.16, s * 0.76, s * 0.68, s * 0.05, s * 0.025);
    c.Fill(White.WithAlpha(0.9));
}

}  // namespace

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {48, 64, 128, 256};
    return sizes;
}

bool DrawAppIcons(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (int size : AppIconSizes()) {
        Canvas canvas(size, size);
        DrawIcon(canvas);
        // SavePng stands before the && so that the remaining sizes are still written after one has
        // failed.
        ok = canvas.SavePng(folder / ("fourbeat-" + std::to_string(size) + ".png")) && ok;
    }
    return ok;
}

}  // namespace artgen
