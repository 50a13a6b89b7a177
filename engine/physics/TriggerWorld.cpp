#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxTrigger.h"

namespace engine {

namespace {

// One world per live engine.
std::map<const Engine*, std::unique_ptr<TriggerWorld>>& Worlds() {
    static std::map<const Engine*, std::unique_ptr<TriggerWorld>> worlds;
    return worlds;
}

// Rides in the frame hook: when the engine drops its hooks (it is going), the world of
// that engine goes too, so a later engine at the same address starts afresh.
struct WorldRelease {
    explicit WorldRelease(const Engine* engine) : engine(engine) {}
    ~WorldRelease() { Worlds().erase(engine); }
    const Engine* engine;
};

struct Entry {
    BoxTrigger* trigger;
    Weak<GameObject> object;
    Bounds bounds;  // now
    Bounds swept;   // all it covered since the last step
};

// Every component of `self` hears about `other`; stops as soon as either is gone.
template <class Event>
void Tell(const Weak<GameObject>& self, const Weak<GameObject>& other, Event event) {
    for (std::size_t i = 0; self && other && i < self->ComponentCount(); ++i) {
        event(self->ComponentAt(i), *other.Get());
    }
}

}  // namespace

TriggerWorld& TriggerWorld::Of(Engine& engine) {
    auto& worlds = Worlds();
    auto& world = worlds[&engine];
    if (!world) world.reset(new TriggerWorld(engine));
    return *world;
}

TriggerWorld::TriggerWorld(Engine& engine) {
    auto release = std::make_shared<WorldRelease>(&engine);
    hook = engine.AddFrameHook(FramePhase::Triggers, [this, release](const Time&) {
        (void)release;
        Step();
    });
}

TriggerWorld::~TriggerWorld() {
    hook.Dispose();
}

void TriggerWorld::Add(BoxTrigger& trigger) {
    Remove(trigger);
    volumes.emplace_back(trigger);
}

void TriggerWorld::Remove(BoxTrigger& trigger) {
    std::uint64_t id = trigger.Id();
    std::erase_if(volumes, [&](const Weak<BoxTrigger>& v) { return !v || v.Get() == &trigger; });
    std::erase_if(overlaps, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void TriggerWorld::Step() {
    std::erase_if(volumes, [](const Weak<BoxTrigger>& v) { return !v; });
    std::vector<Entry> entries;
    entries.reserve(volumes.size());
    for (auto& volume : volumes) {
        BoxTrigger* trigger = volume.Get();
        Bounds bounds = trigger->WorldBounds();
        Bounds swept = trigger->continuous && trigger->hasStepped ? bounds.Union(trigger->stepped) : bounds;
        trigger->stepped = bounds;
        trigger->hasStepped = true;
        entries.push_back({trigger, Weak<GameObject>(&trigger->gameObject()), bounds, swept});
    }
    // Sweep along x: lanes lie side by side, so few boxes share an x range.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.swept.min.x < b.swept.min.x; });
    std::vector<Pair> now;
    std::vector<Pair> crossed;  // met only along the way: not overlapping now
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size() && entries[j].swept.min.x < entries[i].swept.max.x;
             ++j) {
            if (entries[i].object.Get() == entries[j].object.Get()) continue;
            if (!entries[i].swept.Overlaps(entries[j].swept)) continue;
            std::uint64_t a = entries[i].trigger->Id();
            std::uint64_t b = entries[j].trigger->Id();
            Pair pair{std::min(a, b), std::max(a, b)};
            (entries[i].bounds.Overlaps(entries[j].bounds) ? now : crossed).push_back(pair);
        }
    }
    std::sort(now.begin(), now.end());
    std::sort(crossed.begin(), crossed.end());

    // The objects of this step's volumes by id, for the events.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.trigger->Id() < b.trigger->Id(); });
    auto objectOf = [&entries](std::uint64_t id) -> const Weak<GameObject>* {
        auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const Entry& e, std::uint64_t key) { return e.trigger->Id() < key; });
        return it != entries.end() && it->trigger->Id() == id ? &it->object : nullptr;
    };
    std::vector<Pair> ended;
    std::vector<Pair> begun;
    std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), overlaps.begin(), overlaps.end(), std::back_inserter(begun));
    std::vector<std::pair<Weak<GameObject>, Weak<GameObject>>> exits;
    std::vector<std::pair<Weak<GameObject>, Weak<GameObject>>> enters;
    for (const Pair& pair : ended) {
        const Weak<GameObject>* a = objectOf(pair.first);
        const Weak<GameObject>* b = objectOf(pair.second);
        if (a && b) exits.emplace_back(*a, *b);
    }
    for (const Pair& pair : begun) enters.emplace_back(*objectOf(pair.first), *objectOf(pair.second));
    // Passed right through: entered and left within the step (an overlap that was already
    // there has simply ended, above).
    std::vector<Pair> passed;
    std::set_difference(crossed.begin(), crossed.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(passed));
    std::vector<std::pair<Weak<GameObject>, Weak<GameObject>>> passes;
    for (const Pair& pair : passed) passes.emplace_back(*objectOf(pair.first), *objectOf(pair.second));
    overlaps = std::move(now);

    // Handlers may move, disable or destroy objects; the next step sees the result.
    for (auto& [a, b] : exits) {
        Tell(a, b, [](Component& c, GameObject& o) { c.OnTriggerExit(o); });
        Tell(b, a, [](Component& c, GameObject& o) { c.OnTriggerExit(o); });
    }
    for (auto& [a, b] : enters) {
        Tell(a, b, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
        Tell(b, a, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
    }
    for (auto& [a, b] : passes) {
        Tell(a, b, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
        Tell(b, a, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
        Tell(a, b, [](Component& c, GameObject& o) { c.OnTriggerExit(o); });
        Tell(b, a, [](Component& c, GameObject& o) { c.OnTriggerExit(o); });
    }
}

}  // namespace engine
