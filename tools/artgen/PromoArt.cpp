/*
 * Draws the promotion pictures of every game in SisterGames and writes the XML catalogue that
 * points to them. For each game DrawPromotion paints a still icon, twelve animation frames for a
 * GIF and a banner, each a Backdrop with an Emblem over it, and adds one gift entry with the
 * paths. The game's place in the list picks its emblem, its hue the colours. A failed picture is
 * remembered in the result while the rest go on.
 */
#include "tools/artgen/PromoArt.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <iostream>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/GifWriter.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

using namespace style;

// The game's emblem at a phase of its animation (0 to 1).
void Emblem(Canvas& c, size_t game, double cx, double cy, double size, double phase, double hue) {
    // The list position picks the drawing, so reordering SisterGames gives a game another's
    // emblem. Each motion below repeats after phase 1.
    const Color main = Hsv(hue, 0.6, 1.0), second = Hsv(hue + 60, 0.5, 1.0);
    cairo_t* cr = c.Context();
    switch (game % 4) {
        case 0:  // bubbles circling a planet
            c.Circle(cx, cy, size * 0.22);
            c.FillRadial(second, main.Mix(Ink, 0.3), cx - size * 0.06, cy - size * 0.06, size * 0.3);
            for (int i = 0; i < 5; ++i) {
                const double a = phase * 2 * M_PI + i * 2 * M_PI / 5;
                const double x = cx + std::cos(a) * size * 0.36, y = cy + std::sin(a) * size * 0.2;
                c.Circle(x, y, size * (0.05 + 0.015 * i));
                c.FillRadial(White, main.WithAlpha(0.5), x, y, size * 0.09);
            }
            break;
        case 1:  // piano keys, one lit in turn
            for (int i = 0; i < 5; ++i) {
                c.RoundedRect(cx - size * 0.38 + i * size * 0.155, cy - size * 0.3, size * 0.14, size * 0.6,
                              6);
                // Phase picks the lit key: 3 / 12 gives int(1.25) = 1, the second key.
                c.Fill(int(phase * 5) % 5 == i ? main : White);
            }
            for (int i = 0; i < 4; ++i) {
                // Leaves the third gap without a black key, which gives a group of two and then
                // one more, as on a piano.
                if (i == 2) continue;
                c.RoundedRect(cx - size * 0.28 + i * size * 0.155, cy - size * 0.3, size * 0.09, size * 0.34,
                              4);
                c.Fill(Ink);
            }
            break;
        case 2:  // a tower of blocks swaying
            for (int i = 0; i < 5; ++i) {
                // The factor i keeps the bottom block still and lets the top one move furthest, up
                // to 0.16 of the size.
                const double sway = std::sin(phase * 2 * M_PI + i * 0.7) * size * 0.04 * i;
                c.RoundedRect(cx - size * 0.18 + sway, cy + size * 0.3 - (i + 1) * size * 0.12, size * 0.36,
                              size * 0.11, 6);
                c.FillVertical(main.Mix(second, i / 4.0), main.Mix(Ink, 0.3), cy - size * 0.3,
                               cy + size * 0.3);
            }
            break;
        default: {  // a drum that pulses with the beat
            const double pulse = 1.0 + 0.08 * std::sin(phase * 2 * M_PI);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, pulse, pulse);
            c.RoundedRect(-size * 0.3, -size * 0.12, size * 0.6, size * 0.34, 12);
            c.FillVertical(main, main.Mix(Ink, 0.4), -size * 0.12, size * 0.22);
            // Flattening turns the circle into an ellipse; its centre lands at -0.34 * 0.35 =
            // -0.119, on the body's top edge at -0.12.
            cairo_scale(cr, 1.0, 0.35);
            c.Circle(0, -size * 0.34, size * 0.3);
            c.Fill(White);
            cairo_restore(cr);
            // Drawn after the restore, so the stick keeps its place while the drum pulses.
            cairo_move_to(cr, cx + size * 0.1, cy - size * 0.4);
            cairo_line_to(cr, cx - size * 0.05, cy - size * 0.16);
            c.Stroke(second, size * 0.04);
            break;
        }
    }
}

void Backdrop(Canvas& c, double hue, double radius) {
    c.RoundedRect(0, 0, c.Width(), c.Height(), radius);
    c.FillVertical(Hsv(hue, 0.55, 0.55), Hsv(hue + 30, 0.7, 0.2), 0, c.Height());
}

// Covers what element text needs. Working char by char, it doesn't escape the & of an entity it
// has just written.
std::string Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

}  // namespace

const std::vector<SisterGame>& SisterGames() {
    static const std::vector<SisterGame> games = {
        {"Bubble Orbit", "Pop bubbles around a spinning planet.", "com.fourbeat.bubbleorbit", 190},
        {"Pocket Pianist", "Learn a tune one key at a time.", "com.fourbeat.pocketpianist", 280},
        {"Sky Stack", "Stack blocks all the way to the clouds.", "com.fourbeat.skystack", 30},
        {"Drum Dash", "Run, jump and drum to the beat.", "com.fourbeat.drumdash", 340},
    };
    return games;
}

bool DrawPromotion(const std::filesystem::path& serverFolder) {
    bool ok = true;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gifts>\n";
    const auto& games = SisterGames();
    for (size_t i = 0; i < games.size(); ++i) {
        const SisterGame& game = games[i];
        // Relative to the server folder: it serves both to save the files and as the path in the
        // XML.
        const std::string base = "V2/promo/" + game.packageName;

        Canvas icon(192, 192);
        Backdrop(icon, game.hue, 40);
        Emblem(icon, i, 96, 96, 170, 0.1, game.hue);
        // Saving comes before && ok, so an earlier failure doesn't skip it.
        ok = icon.SavePng(serverFolder / (base + "_icon.png")) && ok;

        std::vector<GifFrame> frames;
        // Phases run from 0 to 11/12; 1 would repeat the first frame and make the loop stutter. 12
        // frames of 8 centiseconds last 0.96 s.
        for (int f = 0; f < 12; ++f) {
            Canvas frame(128, 128);
            // Square corners: WriteGif stores no transparency, so rounded ones would come out
            // black.
            Backdrop(frame, game.hue, 0);
            Emblem(frame, i, 64, 64, 112, f / 12.0, game.hue);
            frames.push_back({frame.Rgba(), 8});
        }
        ok = WriteGif(serverFolder / (base + ".gif"), 128, 128, frames) && ok;

        Canvas banner(720, 240);
        Backdrop(banner, game.hue, 28);
        Emblem(banner, i, 130, 120, 200, 0.25, game.hue);
        // No words: the banner cell writes the title and description over the picture.
        ok = banner.SavePng(serverFolder / (base + "_banner.png")) && ok;

        xml += "  <gift>\n    <title>" + Escape(game.title) + "</title>\n    <info>" + Escape(game.info) +
               "</info>\n    <packagename>" + game.packageName + "</packagename>\n    <icon_imagePath>" +
               base + "_icon.png</icon_imagePath>\n    <icon_gifPath>" + base +
               ".gif</icon_gifPath>\n    <icon_bannerPath>" + base +
               "_banner.png</icon_bannerPath>\n  </gift>\n";
    }
    xml += "</gifts>\n";
    const auto file = serverFolder / "V2/GameAndroid.xml";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << xml;
    if (!out) {
        std::cerr << "artgen: " << file.string() << ": cannot be written\n";
        return false;
    }
    return ok;
}

}  // namespace artgen
