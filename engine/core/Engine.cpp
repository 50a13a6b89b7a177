/*
 * Drives a frame through its phases and carries objects and components from creation to
 * destruction. Step sets the frame's time first, then mixes the engine's own work with the hooks
 * of the phases. Components enter updateList through Activate and leave it through Deactivate,
 * which only blanks their slot; RunUpdates closes the gaps. Destroys and scene loads asked for
 * during a frame wait until cleanup. Callbacks may change the hierarchy and the queues while these
 * are being walked, hence the loops by index, the weak handles and the queues moved out before
 * use.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

Engine* current = nullptr;
Engine* standIn = nullptr;  // made when game code runs with no engine; never freed

// Splits "a/b/c" into its names, dropping empty ones.
std::vector<std::string_view> SplitPath(std::string_view path) {
    // The names are views into `path`, so the caller's text must outlive them. "/a//b" gives "a"
    // and "b": the empty pieces before the first slash and between the double ones are skipped.
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, `slash` is npos and substr takes all that is left; the loop then ends
        // below.
        const std::string_view name = path.substr(0, slash);
        if (!name.empty()) names.push_back(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

// True when the object's name and its ancestors' names end with `names`.
bool MatchesPath(const GameObject& object, const std::vector<std::string_view>& names, bool anchored) {
    // Walks up from the object while going through the names from last to first: for "a/b" the
    // object must be "b" and its parent "a".
    const GameObject* at = &object;
    for (std::size_t i = names.size(); i-- > 0;) {
        if (!at || at->Name() != names[i]) return false;
        at = at->Parent();
    }
    // With the names used up, an anchored path also needs the walk to have run out of parents:
    // "/a/b" fails for x/a/b, which "a/b" would match.
    return !anchored || at == nullptr;
}

GameObject* FindActive(GameObject& object, const std::vector<std::string_view>& names, bool anchored) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be left
    // out.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (MatchesPath(object, names, anchored)) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindActive(*object.Child(i), names, anchored)) return found;
    return nullptr;
}

}  // namespace

// One registered callback. The state is shared with the Subscription handed out, and its `active`
// flag decides whether the callback still runs.
struct Engine::Hook {
    std::shared_ptr<SubscriptionState> state = std::make_shared<SubscriptionState>();
    FrameHook run;
};

Engine::Engine() {
    if (current && current != standIn)
        LogWarning("a second engine was made; it replaces the first as current");
    current = this;
    // The roots have no parent, and RefreshActivation counts an object without one as inactive, so
    // their active flag is set here by hand.
    for (auto* root : {&sceneRoot, &persistentRoot}) {
        root->reset(new GameObject(*this, root == &sceneRoot ? "(scene)" : "(persistent)"));
        (*root)->isRoot = true;
        (*root)->activeInHierarchy = true;
    }
}

Engine::~Engine() {
    // Listeners must hear of the quit while the objects still exist. Does nothing when Quit was
    // called earlier.
    Quit();
    // Objects first, with their callbacks, while the parts (the services) are still there.
    for (GameObject* root : {sceneRoot.get(), persistentRoot.get()})
        while (root->ChildCount() > 0) DestroyNow(*root->Child(0));
    DestroyPending();
    while (!parts.empty()) parts.pop_back();
    if (current == this) current = standIn;
}

Engine& Engine::Current() {
    if (current) return *current;
    LogError("no engine is running; using a stand-in");
    // The constructor makes itself current, so later calls return at the top and the error is
    // logged once, not per call.
    standIn = new Engine();
    return *standIn;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Step(double realSeconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative values.
    if (!(realSeconds >= 0) || std::isinf(realSeconds)) {
        LogWarning("Step: the frame's duration must be a finite positive number; using 0");
        realSeconds = 0;
    }
    time.frameCount += 1;
    time.unscaledDeltaTime = realSeconds;
    time.unscaledTime += realSeconds;
    // A frame of 0.016 s at scale 0.5 advances game time by 0.008 s, while unscaled time still
    // gains 0.016 s.
    time.deltaTime = gameTimeHeld ? 0 : realSeconds * time.timeScale;
    time.time += time.deltaTime;
    timers.SetNow(time);
    tweens.SetNow(time);
    // 0. Clocks are sampled once, before anything of the frame reads them.
    RunHooks(FramePhase::Clocks);
    // 1. OS events, input, pointer and key events: done by the input layer's hook.
    RunHooks(FramePhase::Input);
    // 2. Work posted from other threads.
    work.Drain();
    RunHooks(FramePhase::WorkQueue);
    // 3. Finished HTTP transfers complete here, on the main thread; so do the social
    // account's sign-in redirects, before the transfers they start: the services' hooks.
    RunHooks(FramePhase::Http);
    // 4. Timers, intervals and per-frame streams, then routines.
    timers.Run(time);
    routines.Run(time);
    RunHooks(FramePhase::Timers);
    // 5. Start of newly enabled components, then Update; hooks do motion work.
    RunUpdates();
    RunHooks(FramePhase::Update);
    // 6. Trigger volumes: the physics layer's hook.
    RunHooks(FramePhase::Triggers);
    // 7. Tweens; hooks run animations and particles.
    tweens.Run(time);
    RunHooks(FramePhase::Animation);
    // 8. Deferred destroys, then a requested scene load.
    DestroyPending();
    // The new scene's objects are awake in time for this frame's render hooks, but their Start and
    // first Update wait for the next frame's update phase.
    LoadRequestedScene();
    RunHooks(FramePhase::Cleanup);
    // 9. Render: the media layer's hook.
    RunHooks(FramePhase::Render);
}

void Engine::SetTimeScale(float scale) {
    if (!(scale >= 0) || std::isinf(scale)) {
        LogWarning("SetTimeScale: the scale must be a finite number >= 0; using 0");
        scale = 0;
    }
    time.timeScale = scale;
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
    time.targetFrameRate = framesPerSecond;
}

Subscription Engine::AddFrameHook(FramePhase phase, FrameHook hook) {
    auto entry = std::make_unique<Hook>();
    entry->run = std::move(hook);
    // Must be made before the entry moves into the list, which leaves `entry` null.
    Subscription subscription(entry->state);
    hooks[static_cast<std::size_t>(phase)].push_back(std::move(entry));
    return subscription;
}

EnginePart* Engine::FindPart(const void* key) const {
    // Keys are compared by address: PartKey has one per type, and its value plays no role.
    for (const auto& [partKey, part] : parts)
        if (partKey == key) return part.get();
    return nullptr;
}

EnginePart& Engine::AddPart(const void* key, std::unique_ptr<EnginePart> part) {
    // The part is already constructed here, so parts its constructor asked for stand earlier in
    // the list and, as the destructor pops from the back, outlive it.
    parts.emplace_back(key, std::move(part));
    return *parts.back().second;
}

Subscription Engine::AddListener(std::vector<std::unique_ptr<Hook>>& list, std::function<void()> listener) {
    auto entry = std::make_unique<Hook>();
    // Wrapped to take a Time it ignores, so that listeners and frame hooks can share one entry
    // type.
    entry->run = [listener = std::move(listener)](const Time&) { listener(); };
    Subscription subscription(entry->state);
    list.push_back(std::move(entry));
    return subscription;
}

Subscription Engine::AddQuitListener(std::function<void()> listener) {
    return AddListener(quitListeners, std::move(listener));
}

Subscription Engine::AddSceneLeftListener(std::function<void()> listener) {
    return AddListener(sceneLeftListeners, std::move(listener));
}

void Engine::Quit() {
    if (quitRaised) return;
    // Set before the listeners run: one that calls Quit again returns at once, and QuitRequested
    // is already true for them.
    quitRaised = true;
    RunListeners(quitListeners);
}

void Engine::RunListeners(const std::vector<std::unique_ptr<Hook>>& list) {
    // Listeners added meanwhile are not run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry lives on the heap, so this reference holds even when a listener adds another
        // and the vector reallocates.
        Hook& listener = *list[i];
        if (listener.state->active && listener.run) listener.run(time);
    }
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks[static_cast<std::size_t>(phase)];
    // Hooks added meanwhile run from the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Hook& hook = *list[i];
        if (hook.state->active && hook.run) hook.run(time);
    }
    // Disposed hooks are only skipped during the pass and removed here. Indices stay valid, and a
    // hook can dispose itself without its function being destroyed while it runs.
    std::erase_if(list, [](const std::unique_ptr<Hook>& hook) { return !hook->state->active; });
}

void Engine::RunUpdates() {
    // Moved out because Start may enable further components; those join the emptied queue and
    // start next frame.
    auto starting = std::move(startQueue);
    startQueue.clear();
    for (auto& handle : starting) {
        Component* component = handle.Get();
        // Stale entries are dropped: the component is gone, or was disabled before starting, in
        // which case enabling it queues it again. One enabled, disabled and enabled within a frame
        // is queued twice, and `started` stops the second run.
        if (!component || !component->live || component->started) continue;
        component->started = true;
        component->Start();
    }
    // Components enabled during Update start and update from the next frame.
    const std::size_t count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updateList[i];
        // Null means it was deactivated since the last pass. One enabled by another's Start is
        // within `count` but not yet started, so it too waits for the next frame.
        if (component && component->started) component->Update();
    }
    // Closes the gaps in place, keeping the order: [A, null, C] becomes [A, C], with C's
    // updateSlot going from 2 to 1. No callback runs here, and `kept` never overtakes the reading
    // position.
    std::size_t kept = 0;
    for (Component* component : updateList) {
        if (!component) continue;
        component->updateSlot = kept;
        updateList[kept++] = component;
    }
    updateList.resize(kept);
}

void Engine::Activate(Component& component) {
    GameObject& object = component.gameObject();
    if (!component.awoken) {
        // Set before the call, so an activation triggered from within Awake does not run it again.
        // Awake does not depend on `enabled`, which is tested only below.
        component.awoken = true;
        component.Awake();
    }
    // Tested after Awake, which may itself have disabled the component, deactivated the object or
    // already brought the component alive.
    if (!component.enabled || component.live || !object.activeInHierarchy) return;
    component.live = true;
    ++liveChanges;
    // The slot is recorded before OnEnable runs, so a component that disables itself there can be
    // taken out by Deactivate.
    component.updateSlot = updateList.size();
    updateList.push_back(&component);
    if (!component.started) startQueue.emplace_back(&component);
    component.OnEnable();
}

void Engine::Deactivate(Component& component) {
    if (!component.live) return;
    component.live = false;
    ++liveChanges;
    // Blanked, not erased: erasing would shift the others away from their updateSlot and upset a
    // pass in progress.
    updateList[component.updateSlot] = nullptr;
    component.OnDisable();
}

void Engine::RefreshActivation(GameObject& object) {
    const bool active = object.activeSelf && object.parent && object.parent->activeInHierarchy;
    // Children depend on this object's state alone, so when it has not changed nothing below needs
    // a visit.
    if (active == object.activeInHierarchy) return;
    object.activeInHierarchy = active;
    // During a build only the flags change; EndBuild does the waking.
    if (!object.building) {
        // Callbacks may change the hierarchy: re-read it at every step.
        for (std::size_t i = 0; i < object.components.size() && object.activeInHierarchy == active; ++i) {
            Component& component = *object.components[i];
            active ? Activate(component) : Deactivate(component);
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) RefreshActivation(*object.children[i]);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    GameObject* target = parent ? parent : sceneRoot.get();
    target->children.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *target->children.back();
    object.parent = target;
    // A new object is active itself, so its parent alone decides.
    object.activeInHierarchy = target->activeInHierarchy;
    if (buildDepth > 0) {
        object.building = true;
        built.emplace_back(&object);
    }
    return object;
}

void Engine::BeginBuild() {
    ++buildDepth;
}

void Engine::EndBuild() {
    // Only the outermost build wakes anything. An Instantiate inside a scene builder takes the
    // depth from 1 to 2 and back to 1, and its objects wait for the scene's own EndBuild.
    if (--buildDepth > 0) return;
    // Moved out because an Awake below may start a build of its own, which fills `built` afresh.
    auto finished = std::move(built);
    built.clear();
    // Cleared on all of them before the first Awake, so an Awake that activates or deactivates
    // another new object has its callbacks run normally.
    for (auto& handle : finished)
        if (GameObject* object = handle.Get()) object->building = false;
    // Awake and OnEnable in the order the objects were made, once all of them exist.
    for (auto& handle : finished) {
        GameObject* object = handle.Get();
        for (std::size_t i = 0; object && i < object->components.size() && object->activeInHierarchy; ++i)
            Activate(*object->components[i]);
    }
}

GameObject& Engine::Instantiate(const Template& build, GameObject* parent, bool keepWorldPlacement) {
    BeginBuild();
    GameObject& root = build();
    // Done before EndBuild, so Awake already finds the root under its final parent.
    if (parent) root.SetParent(parent, keepWorldPlacement);
    EndBuild();
    return root;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    const std::vector<std::string_view> names = SplitPath(nameOrPath);
    // Covers "" and "/". With no names to compare, MatchesPath would accept the first active
    // object.
    if (names.empty()) return nullptr;
    const bool anchored = nameOrPath.starts_with('/');
    for (GameObject* root : RootObjects())
        if (GameObject* found = FindActive(*root, names, anchored)) return found;
    return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* root : {sceneRoot.get(), persistentRoot.get()})
        for (auto& child : root->children) roots.push_back(child.get());
    return roots;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* top = &object;
    while (top->parent && !top->parent->isRoot) top = top->parent;
    // Leaves objects that are already persistent where they are.
    if (top->parent != sceneRoot.get()) return;
    auto& siblings = sceneRoot->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [top](const auto& child) { return child.get() == top; });
    // Ownership moves first and the emptied entry is erased after; erasing it while it still owned
    // the object would destroy it. Both roots are active, so no activation needs refreshing.
    persistentRoot->children.push_back(std::move(*it));
    siblings.erase(it);
    top->parent = persistentRoot.get();
}

void Engine::QueueDestroy(GameObject& object) {
    // Held weakly, so an object queued twice, or one that went with its parent, reads as null when
    // its turn comes.
    destroyQueue.emplace_back(&object);
}

void Engine::DestroyPending() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& handle : queue)
            if (GameObject* object = handle.Get()) DestroyNow(*object);
    }
}

namespace {

template <class Visit>
void ForSubtree(GameObject& object, const Visit& visit) {
    // Parent before children. The child count is read again at every step, as the visit may run
    // callbacks that add some.
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForSubtree(*object.Child(i), visit);
}

}  // namespace

void Engine::DestroyNow(GameObject& object) {
    // The whole tree is marked before the first callback, so OnDisable and OnDestroy find the flag
    // set on all of it.
    ForSubtree(object, [](GameObject& each) { each.destroyPending = true; });
    // OnDisable of everything live, then OnDestroy of everything awoken, top down.
    ForSubtree(object, [this](GameObject& each) {
        for (std::size_t i = 0; i < each.components.size(); ++i) {
            Component& component = *each.components[i];
            Deactivate(component);
            routines.StopAll(component);
        }
    });
    ForSubtree(object, [](GameObject& each) {
        for (std::size_t i = 0; i < each.components.size(); ++i) {
            Component& component = *each.components[i];
            // A component that never woke gets no OnDestroy, but its subscriptions are disposed
            // all the same.
            if (component.awoken) component.OnDestroy();
            for (auto& subscription : component.owned) subscription.Dispose();
        }
    });
    auto& siblings = object.parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& child) { return child.get() == &object; });
    // Taken out of the parent's list first; the tree is freed when `dying` goes out of scope. The
    // object must have a parent, so this cannot be used on the roots themselves.
    std::unique_ptr<GameObject> dying = std::move(*it);
    siblings.erase(it);
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(std::string_view name) {
    if (!scenes.contains(name)) {
        LogError("LoadScene: no scene is registered as \"" + std::string(name) + "\"");
        return;
    }
    requestedScene = name;
    sceneRequested = true;
}

void Engine::LoadRequestedScene() {
    if (!sceneRequested) return;
    // Cleared before the build, so a LoadScene called by the new scene's builder or an Awake stays
    // requested for the next frame.
    sceneRequested = false;
    auto scene = scenes.find(requestedScene);
    if (scene == scenes.end()) return;
    std::vector<Weak<GameObject>> leaving;
    for (auto& child : sceneRoot->children) leaving.emplace_back(child.get());
    for (auto& handle : leaving)
        if (GameObject* object = handle.Get()) DestroyNow(*object);
    // Clears what the teardown callbacks queued, so the listeners run after those objects too are
    // gone.
    DestroyPending();
    // The scene's sounds go with it (the audio service listens).
    RunListeners(sceneLeftListeners);
    activeScene = requestedScene;
    ++sceneLoads;
    const SceneBuilder build = scene->second;  // a copy: the builder may register scenes
    // Makes the scene one build: no Awake runs until all its objects exist.
    BeginBuild();
    build();
    EndBuild();
    // Objects the new scene destroyed while waking (a duplicate manager) go before its
    // first frame.
    DestroyPending();
}

GameObject* Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}

GameObject& CreateObject(std::string name, GameObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject& Instantiate(const Template& build, GameObject* parent, bool keepWorldPlacement) {
    return Engine::Current().Instantiate(build, parent, keepWorldPlacement);
}

void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
