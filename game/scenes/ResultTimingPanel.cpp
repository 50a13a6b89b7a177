/*
 * Draws a play's timing as plain rectangles and labels: a scatter of the judged notes over time, a
 * histogram of their errors and a line of figures. Everything is laid out once, when the result
 * screen is built, and opening or closing the view merely switches its layer on or off. The
 * scatter reads the judgements themselves, while the histogram and the figures share one list of
 * errors, so those two always agree. The banner with the timing offer is separate: its visibility
 * and its button belong to a TimingOffer component.
 */
#include "game/scenes/ResultTimingPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/play/HitErrorStats.h"
#include "game/play/Judge.h"
#include "game/play/PlayTiming.h"
#include "game/results/TimingOffer.h"
#include "game/scenes/SceneParts.h"

namespace {

using namespace SceneParts;
using engine::Color;
using engine::GameObject;
using play::Grade;
using play::Judge;

// These three match the colours of the counts on the result screen's score panel; change them
// together, or a dot no longer matches its count.
const Color Perfect{1, 0.85f, 0.3f, 1};
const Color Cool{0.45f, 0.85f, 1, 1};
const Color Missed{1, 0.42f, 0.5f, 1};
const Color Dim{0.72f, 0.74f, 0.9f, 1};
const Color Edge{1, 1, 1, 0.35f};

// Both panels are 960 wide, which leaves a margin of 30 units on either side of the plot.
constexpr float PlotWidth = 900;
constexpr float ScatterHeight = 560;
constexpr double ScatterLimitMs = 125;  // the top edge, where the misses sit
constexpr float HistogramHeight = 340;
constexpr double BinMs = 10;
constexpr double HistogramLimitMs = 110;

// Anything that is neither Perfect nor Cool is coloured as a miss.
Color Of(Grade grade) {
    return grade == Grade::Perfect ? Perfect : grade == Grade::Cool ? Cool : Missed;
}

// A plain rectangle that lets pointers through.
void Block(const std::string& name, GameObject& parent, engine::Vec2 at, engine::Vec2 size, Color color) {
    Picture(Rect(name, &parent, {0.5f, 0.5f}, at, size), color).raycastTarget = false;
}

void Caption(const std::string& name, GameObject& parent, engine::Vec2 at, const std::string& text) {
    Label(Rect(name, &parent, {0.5f, 0.5f}, at, {220, 36}), text, 24, Dim);
}

void BuildScatter(GameObject& layer, const play::PlayTiming& timing) {
    GameObject& plot = Rect("panel_scatter", &layer, {0.5f, 0.5f}, {0, 400}, {960, 640});
    Picture(plot, {0.14f, 0.1f, 0.3f, 0.95f}, "panel_small").raycastTarget = false;
    // Maps 125 ms to 280 units, half the plot's height, with late presses upwards: an error of 50
    // ms lies 112 units above the middle.
    auto y = [](double errorMs) { return static_cast<float>(errorMs / ScatterLimitMs) * ScatterHeight / 2; };
    // The windows are symmetric about zero, so a band is twice as high as its edge. The Perfect
    // band is drawn second and, being translucent, blends with the Cool one beneath.
    Block("band_cool", plot, {0, 0}, {PlotWidth, y(Judge::CoolMs) * 2}, {0.45f, 0.85f, 1, 0.14f});
    Block("band_perfect", plot, {0, 0}, {PlotWidth, y(Judge::PerfectMs) * 2}, {1, 0.85f, 0.3f, 0.22f});
    for (double edge : {-Judge::CoolMs, -Judge::PerfectMs, Judge::PerfectMs, Judge::CoolMs})
        Block("edge", plot, {0, y(edge)}, {PlotWidth, 2}, Edge);
    Block("zero", plot, {0, 0}, {PlotWidth, 2}, {1, 1, 1, 0.7f});
    Caption("text_late", plot, {-360, y(Judge::CoolMs) - 20}, "late");
    Caption("text_early", plot, {-360, -y(Judge::CoolMs) + 20}, "early");
    Caption("text_miss", plot, {360, y(ScatterLimitMs) - 20}, "miss");

    // Starting at 1 keeps the division below valid when there are no judgements or all of them are
    // at time 0.
    double lastMs = 1;
    for (const play::TimedJudgement& judged : timing.judgements) lastMs = std::max(lastMs, judged.timeMs);
    for (const play::TimedJudgement& judged : timing.judgements) {
        // The last judgement lands on the right edge, at 450, and one at half its time in the
        // middle, at 0.
        const float x = static_cast<float>(judged.timeMs / lastMs) * PlotWidth - PlotWidth / 2;
        // A miss ignores its own error and is placed at 119 ms, about 267 units up and just inside
        // the top edge. Other errors are held within the Cool window, so a hit cannot be drawn
        // among the misses.
        const double error = judged.grade == Grade::Miss
                                 ? ScatterLimitMs - 6
                                 : std::clamp<double>(judged.errorMs, -Judge::CoolMs, Judge::CoolMs);
        Block("dot", plot, {x, y(error)}, {9, 9}, Of(judged.grade));
    }
}

void BuildHistogram(GameObject& layer, const std::vector<float>& errors) {
    GameObject& plot = Rect("panel_histogram", &layer, {0.5f, 0.5f}, {0, -130}, {960, 400});
    Picture(plot, {0.14f, 0.1f, 0.3f, 0.95f}, "panel_small").raycastTarget = false;
    // At least one bin has to come back even for an empty list of errors: the largest is read and
    // the width is divided by their number.
    const std::vector<int> bins = play::HitErrorHistogram(errors, BinMs, HistogramLimitMs);
    // With no errors the largest count would be 0; the floor of 1 keeps the height's division
    // valid.
    const int most = std::max(1, *std::max_element(bins.begin(), bins.end()));
    const float width = PlotWidth / static_cast<float>(bins.size());
    const float floor = -HistogramHeight / 2;
    auto x = [](double errorMs) { return static_cast<float>(errorMs / HistogramLimitMs) * PlotWidth / 2; };
    for (std::size_t i = 0; i < bins.size(); ++i) {
        if (bins[i] == 0) continue;
        // Heights are relative to the fullest bin: 5 errors where the fullest has 20 give 340 * 5
        // / 20 = 85 units, centred 42.5 above the floor.
        const float height = HistogramHeight * static_cast<float>(bins[i]) / static_cast<float>(most);
        // Relies on bin 0 starting at -110 ms: its centre is -105 ms, and bin 11 is centred on 5
        // ms.
        const double centre = -HistogramLimitMs + BinMs * (static_cast<double>(i) + 0.5);
        // The colour follows the bin's centre, so a bin cut by the Perfect edge is painted in one
        // colour. Four units are taken off the width as a gap between bars.
        Block("bar", plot, {x(centre), floor + height / 2}, {width - 4, height},
              std::abs(centre) <= Judge::PerfectMs ? Perfect : Cool);
    }
    // Drawn after the bars so that the lines stay visible across them.
    for (double edge : {-Judge::CoolMs, -Judge::PerfectMs, Judge::PerfectMs, Judge::CoolMs})
        Block("edge", plot, {x(edge), 0}, {2, HistogramHeight}, Edge);
    Block("zero", plot, {0, 0}, {2, HistogramHeight}, {1, 1, 1, 0.7f});
    Caption("text_early", plot, {-360, HistogramHeight / 2 - 10}, "early");
    Caption("text_late", plot, {360, HistogramHeight / 2 - 10}, "late");
}

// Without a timed press there is no mean or median to show, so a short message replaces the whole
// text, the miss count included.
std::string FiguresText(const play::HitErrorStats& stats, int misses) {
    if (stats.count == 0) return "No timed presses";
    return "Mean " + NumberText::SignedMs(stats.meanMs, 1) + "    Median " +
           NumberText::SignedMs(stats.medianMs, 1) + "    Std dev " +
           NumberText::SignedMs(stats.stdDevMs, 1, false) + "\nEarly " + std::to_string(stats.early) +
           "    Late " + std::to_string(stats.late) + "    Misses " + std::to_string(misses);
}

// The background is fully opaque and hides the result screen beneath it. The layer is filled while
// active and switched off as the last step.
GameObject& BuildLayer(GameObject& canvas, const play::PlayTiming& timing) {
    GameObject& layer = Layer("TimingMask", &canvas);
    Picture(layer, {0.05f, 0.03f, 0.12f, 1});
    Label(Rect("text_title", &layer, {0.5f, 1}, {0, -90}, {600, 60}), "TIMING", 40, Dim);
    BuildScatter(layer, timing);
    const std::vector<float> errors = timing.Errors();
    BuildHistogram(layer, errors);
    const auto misses = std::count_if(timing.judgements.begin(), timing.judgements.end(),
                                      [](const play::TimedJudgement& j) { return j.grade == Grade::Miss; });
    Label(Rect("text_timing_figures", &layer, {0.5f, 0.5f}, {0, -430}, {1000, 110}),
          FiguresText(play::HitErrorStats::Of(errors), static_cast<int>(misses)), 34);
    // The button is a child of the layer it closes, so the captured reference cannot outlast the
    // layer.
    Skin(Button(
             "btn_timing_close", &layer, {0.5f, 0.5f}, {0, -640}, {360, 110}, "Close",
             [&layer] { layer.SetActive(false); }, 40),
         "button_secondary");
    layer.SetActive(false);
    return layer;
}

void BuildOffer(GameObject& canvas) {
    // Spans y from 374 to 450, just above the score panel, whose top edge is at 370.
    GameObject& banner = Rect("panel_timing_offer", &canvas, {0.5f, 0.5f}, {0, 412}, {960, 76});
    Picture(banner, {0.14f, 0.1f, 0.3f, 0.95f}, "panel_small").raycastTarget = false;
    // Beside the banner, which stays hidden without an offer.
    auto& offer = Object("TimingOffer", nullptr).AddComponent<TimingOffer>();
    offer.parts.banner = &banner;
    offer.parts.text = &LeftLabel(Rect("text_timing_offer", &banner, {0, 0.5f}, {395, 0}, {700, 70}), "", 24);
    GameObject& apply = Button(
        "btn_timing_apply", &banner, {1, 0.5f}, {-100, 0}, {180, 60}, "Apply",
        [&offer] { offer.OnClickApply(); }, 30);
    Skin(apply, "button_primary");
    offer.parts.apply = &apply;
    // Hidden last, once its text and button are in place and handed to the component.
    banner.SetActive(false);
}

}  // namespace

void ResultTimingPanel::Build(GameObject& canvas, const play::PlayTiming& timing) {
    // The layer is made last so that it covers the button and the banner.
    auto layer = std::make_shared<engine::ObjectHandle>();
    // The button has to exist before the layer it opens, so its action holds a shared handle that
    // is filled in at the end of this function. Capturing the layer directly would require
    // building it first, and it would then lie under the button.
    Skin(Button(
             "btn_timing", &canvas, {0.5f, 0.5f}, {375, 325}, {170, 60}, "Timing",
             [layer] {
                 // The handle is looked up on each press; if it yields no object, the press does
                 // nothing.
                 if (GameObject* shown = layer->Get()) shown->SetActive(true);
             },
             28),
         "button_secondary");
    BuildOffer(canvas);
    *layer = &BuildLayer(canvas, timing);
}
