#pragma once
// The engine: one live instance (Engine::Current()). Owns the scene objects, scenes,
// the frame's time, timers, routines, tweens, the work queue, and the parts the layers
// above keep with it (the platform services, for one).
// Everything runs on the main thread; only WorkQueue::Post may be called from others.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"
#include "engine/core/Weak.h"
#include "engine/core/WorkQueue.h"

namespace engine {

// The steps of a frame, in order. Hooks of a phase run after the engine's own work of it.
enum class FramePhase {
    Clocks,     // 0 clocks sampled (the audio output's), before anything of the frame reads them
    Input,      // 1 OS events -> input -> pointer and key events
    WorkQueue,  // 2 main-thread work queue drained
    Http,       // 3 sign-in redirects, then finished HTTP transfers delivered
    Timers,     // 4 timers, intervals, per-frame streams, then routines
    Update,     // 5 Start of new components, Update of active ones; hooks: motion work
    Triggers,   // 6 trigger overlaps and enter/exit events
    Animation,  // 7 tweens; hooks: animations, particles
    Cleanup,    // 8 deferred destroys, then a requested scene load
    Render,     // 9 drawing
};
inline constexpr int FramePhaseCount = 10;

// Builds an object tree at the top level and returns its root.
using Template = std::function<GameObject&()>;
// Builds a scene's objects with CreateObject/Instantiate.
using SceneBuilder = std::function<void()>;
using FrameHook = std::function<void(const Time&)>;

// Something a layer above the core keeps with an engine for its whole life (the platform
// services, for one): made by Engine::Part on first use, destroyed after every object of
// the engine, the last made first.
class EnginePart {
public:
    virtual ~EnginePart() = default;
};

class Engine {
public:
    // Becomes Current(); only one engine lives at a time.
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (OnDisable, OnDestroy) before the parts go.
    ~Engine();

    // The live engine. Without one, logs an error and hands out a stand-in.
    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame after `realSeconds` of real time, in FramePhase order:
    //   0 clocks, 1 input, 2 work queue, 3 sign-in and HTTP poll, 4 timers then routines, 5 Start/Update,
    //   6 triggers, 7 tweens/animations/particles, 8 deferred destroys then scene load,
    //   9 render. Game time advances by realSeconds * timeScale unless held.
    void Step(double realSeconds);

    // ---- Time
    const Time& GetTime() const { return time; }
    // Takes effect for the game time of the next frame; Time::timeScale shows it at once.
    void SetTimeScale(float scale);
    // While held, game time stands still whatever the scale, as in an app the platform has
    // paused (a full-screen ad on a phone); unscaled time runs on. From the next frame.
    void HoldGameTime(bool held) { gameTimeHeld = held; }
    bool GameTimeHeld() const { return gameTimeHeld; }
    void SetTargetFrameRate(int framesPerSecond);

    // ---- Parts
    Timers& GetTimers() { return timers; }
    RoutineScheduler& GetRoutines() { return routines; }
    Tweens& GetTweens() { return tweens; }
    WorkQueue& GetWorkQueue() { return work; }
    Subscription AddFrameHook(FramePhase phase, FrameHook hook);
    // The engine's part of type T (an EnginePart made from the engine), made on first use.
    template <class T>
    T& Part() {
        if (EnginePart* found = FindPart(&PartKey<T>)) return static_cast<T&>(*found);
        return static_cast<T&>(AddPart(&PartKey<T>, std::make_unique<T>(*this)));
    }

    // ---- Quitting
    // The application-quit event: listeners run once, in the order they were added, while
    // every object still exists. Quit raises it; the destructor does when Quit was not called.
    Subscription AddQuitListener(std::function<void()> listener);
    // Quits the application: raises the quit event, and the app's loop ends after this frame.
    void Quit();
    bool QuitRequested() const { return quitRaised; }

    // ---- Objects
    // A new active object under parent (nullptr: top level of the open scene).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template and puts its root under parent. keepWorldPlacement=false keeps
    // the template's local placement under the parent; true keeps its world placement
    // (as built at the top level). Awake/OnEnable run once the whole tree is in place.
    GameObject& Instantiate(const Template& build, GameObject* parent = nullptr,
                            bool keepWorldPlacement = false);
    // The first ACTIVE object with this name, depth-first through the open scene, then
    // the persistent objects. "a/b" matches an object "b" whose parent is "a"; a leading
    // "/" anchors the path at the top level. Inactive objects: GameObject::Find below a
    // known parent.
    GameObject* Find(std::string_view nameOrPath) const;
    // The first component of type T on an active object (scene, then persistent).
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* root : RootObjects())
            if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    // Top-level objects: the open scene's, then the persistent ones.
    std::vector<GameObject*> RootObjects() const;
    // Every live component (enabled, on an active object) in the order it came alive; the
    // entry of one that has gone since is null until the frame's update pass.
    const std::vector<Component*>& LiveComponents() const { return updateList; }
    // Counts every component coming alive or leaving: equal counts, the same live set.
    std::uint64_t LiveChanges() const { return liveChanges; }
    // Moves the object's top-level ancestor under the persistent root.
    void DontDestroyOnLoad(GameObject& object);

    // ---- Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    // Loads at step 8 of the current (or next) frame: the open scene's objects are
    // destroyed, persistent ones kept, then the new scene is built. Last request wins.
    void LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene; }
    // Runs, in the order added, at each scene load once the open scene's objects are gone
    // and before the next scene is built.
    Subscription AddSceneLeftListener(std::function<void()> listener);
    // Scenes loaded so far; loading the open scene again counts too.
    int SceneLoads() const { return sceneLoads; }

private:
    friend class GameObject;
    friend class Component;

    template <class T>
    static constexpr char PartKey = 0;  // its address tells the parts apart
    EnginePart* FindPart(const void* key) const;
    EnginePart& AddPart(const void* key, std::unique_ptr<EnginePart> part);
    void RunHooks(FramePhase phase);
    struct Hook;
    Subscription AddListener(std::vector<std::unique_ptr<Hook>>& list, std::function<void()> listener);
    // Runs the active listeners present when called, in order.
    void RunListeners(const std::vector<std::unique_ptr<Hook>>& list);
    void RunUpdates();
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void LoadRequestedScene();
    void BeginBuild();
    void EndBuild();
    // Recomputes ActiveInHierarchy below a change and runs OnEnable/OnDisable.
    void RefreshActivation(GameObject& object);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueDestroy(GameObject& object);

    Time time;
    bool gameTimeHeld = false;
    Timers timers;
    RoutineScheduler routines;
    Tweens tweens;
    WorkQueue work;
    std::array<std::vector<std::unique_ptr<Hook>>, FramePhaseCount> hooks;
    std::vector<std::unique_ptr<Hook>> quitListeners;
    std::vector<std::unique_ptr<Hook>> sceneLeftListeners;
    std::vector<std::pair<const void*, std::unique_ptr<EnginePart>>> parts;
    bool quitRaised = false;

    std::unique_ptr<GameObject> sceneRoot;
    std::unique_ptr<GameObject> persistentRoot;
    std::vector<Component*> updateList;       // live components; null when gone
    std::uint64_t liveChanges = 0;            // components that came alive or left, so far
    std::vector<Weak<Component>> startQueue;  // enabled, Start not yet run
    std::vector<Weak<GameObject>> destroyQueue;
    int buildDepth = 0;
    std::vector<Weak<GameObject>> built;  // objects of the build in progress

    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::string activeScene;
    int sceneLoads = 0;
    std::string requestedScene;
    bool sceneRequested = false;
};

// ---- Helpers for game code, on the current engine.
GameObject* Find(std::string_view nameOrPath);
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
GameObject& Instantiate(const Template& build, GameObject* parent = nullptr, bool keepWorldPlacement = false);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

}  // namespace engine
