/*
 * Runs the life of objects, components and scenes, from creation through the awake, enable, start
 * and update hooks to destruction. WorldImpl owns the objects in one flat list in creation order,
 * while scenes and transforms point into it. Destroy and load requests are queued and carried out
 * in runEndOfFrame: destroys first, then loads, then compaction of the list. Hooks may change the
 * world while a pass is running, so passes work on snapshots of Refs or loop by index, and check
 * state again before calling a hook.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace engine {

// Never destroyed: an App's destructor tears the world down; at exit without one we must not run
// component destructors after the statics they may use.
WorldImpl& WorldImpl::get() {
    static WorldImpl* w = new WorldImpl;
    return *w;
}

WorldImpl::WorldImpl() {
    // Kept outside scenes_, so a Single load, which unloads what loadedScenes() returns, leaves it
    // alone.
    persistent_.reset(new Scene("DontDestroyOnLoad", nextSceneHandle_++, true));
    active_ = newScene("", false);
}

Scene* WorldImpl::newScene(std::string name, bool persistent) {
    scenes_.emplace_back(new Scene(std::move(name), nextSceneHandle_++, persistent));
    return scenes_.back().get();
}

void WorldImpl::reset() {
    // Destroy hooks can create new roots, so the sweep repeats until none are left. The limit of 8
    // rounds stops hooks that create objects each time from looping forever.
    for (int round = 0; round < 8; ++round) {
        // A copy is needed because destroyNow removes entries from the scenes' root lists.
        std::vector<GameObject*> roots(persistent_->roots_);
        for (auto& s : scenes_) roots.insert(roots.end(), s->roots_.begin(), s->roots_.end());
        if (roots.empty()) break;
        for (GameObject* r : roots) destroyNow(r);
    }
    persistent_->lifetime_.end();
    for (auto& s : scenes_) s->lifetime_.end();
    scenes_.clear();
    objects_.clear();
    needsCompact_ = false;
    // The handle counter is not rewound, so the new scenes do not share a handle with those from
    // before the reset.
    persistent_.reset(new Scene("DontDestroyOnLoad", nextSceneHandle_++, true));
    active_ = newScene("", false);
    buildingScenes_.clear();
    builds_.clear();
    startQueue_.clear();
    destroys_.clear();
    loads_.clear();
    singleThisFrame_ = false;
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* WorldImpl::createObject(std::string name, Transform* parent) {
    // destroyNow lists the tree before it runs hooks, so a child added now would be missed and
    // left pointing at a freed parent.
    if (parent && parent->gameObject().destroying_) {
        log::warn("GameObject::create under an object being destroyed; created as a root instead");
        parent = nullptr;
    }
    objects_.emplace_back(new GameObject(std::move(name), nextObjectId_++));
    GameObject* go = objects_.back().get();
    // The slot number lets destroyNow clear the entry without a search; compact renumbers it.
    go->worldIndex_ = objects_.size() - 1;
    if (parent) {
        go->transform_.setParentRaw(parent, -1);
        // A new child starts out active only if its parent is active in the hierarchy.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        // Roots made while a scene is being built go to the innermost such scene, even when an
        // Additive load leaves another scene active.
        Scene* s = buildingScenes_.empty() ? active_ : buildingScenes_.back();
        go->scene_ = s;
        s->roots_.push_back(go);
    }
    // Within a build the object is marked pending, which holds back its hooks until the build ends
    // and the whole tree exists.
    if (!builds_.empty()) {
        go->pendingBuild_ = true;
        builds_.back().push_back(go);
    }
    return go;
}

void WorldImpl::attachComponent(GameObject* go, std::unique_ptr<Component> c) {
    Component* p = c.get();
    go->components_.push_back(std::move(c));
    // On an active object awake and onEnable run inside this call. Otherwise they wait for the
    // activation or the end of the build that reaches the component.
    if (go->pendingBuild_ || go->destroying_ || !go->activeInHierarchy_) return;
    awakeAndEnable(p);
}

// Awake runs once, on first activation, even for a disabled component; onEnable also needs
// enabled_. Each flag is set before its hook, so a hook that leads back here does not run it
// twice.
void WorldImpl::awakeAndEnable(Component* c) {
    GameObject* go = c->owner_;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    // Tested after awake because that hook may have disabled the component or deactivated its
    // object.
    if (go->activeInHierarchy_ && !go->destroying_ && c->enabled_ && !c->live_) {
        c->live_ = true;
        c->onEnable();
        queueStart(c);
    }
}

// Holds at most one entry per component and records the frame it was queued in, which runStart
// uses to delay the first start.
void WorldImpl::queueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    c->liveSinceFrame_ = Time::frame();
    startQueue_.emplace_back(c);
}

// Lists parents before their children and siblings in order. The pointers are raw, so callers that
// run hooks which might free objects turn them into Refs first.
void WorldImpl::preOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform_.children_) preOrder(&ch->gameObject(), out);
}

void WorldImpl::activateTree(GameObject* root) {
    std::vector<GameObject*> list;
    preOrder(root, list);
    std::vector<Ref<GameObject>> refs(list.begin(), list.end());
    // Safe to repeat over the same tree: awoken_ and live_ keep hooks from running again, and
    // objects still pending in another build are passed over.
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->pendingBuild_ || go->destroying_) continue;
        // Indexed because a hook may add components, which can move the vector's storage.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_) break;  // a hook deactivated it
            awakeAndEnable(go->components_[i].get());
        }
    }
}

// Like activateTree, but visits only the objects whose state flipped rather than the whole
// subtree.
void WorldImpl::enableChanged(const std::vector<GameObject*>& changed) {
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->pendingBuild_ || go->destroying_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_) break;
            awakeAndEnable(go->components_[i].get());
        }
    }
}

void WorldImpl::disableChanged(const std::vector<GameObject*>& changed) {
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->destroying_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (go->activeInHierarchy_) break;  // a hook re-activated it
            Component* c = go->components_[i].get();
            // Only live components get onDisable, so it pairs with an earlier onEnable. Clearing
            // the flag first keeps a nested change from sending it twice.
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
        }
    }
}

// Updates the flags of the whole subtree before any hook runs, so hooks see a settled hierarchy. A
// child switched off by its own activeSelf_ stays inactive when its parent comes on, and is not
// reported as changed.
void WorldImpl::recomputeActive(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && go->activeSelf_;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        changed.push_back(go);
    }
    for (Transform* ch : go->transform_.children_) recomputeActive(&ch->gameObject(), now, changed);
}

void WorldImpl::setActive(GameObject* go, bool on) {
    if (go->activeSelf_ == on) return;
    go->activeSelf_ = on;
    // The flag is stored, but an object being destroyed gets no further enable or disable hooks
    // from here.
    if (go->destroying_) return;
    Transform* p = go->transform_.parent_;
    // A root has nothing above it, so it counts as having an active parent.
    const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    recomputeActive(go, parentActive, changed);
    if (on)
        enableChanged(changed);
    else
        disableChanged(changed);
}

void WorldImpl::setComponentEnabled(Component* c, bool on) {
    if (c->enabled_ == on) return;
    c->enabled_ = on;
    GameObject* go = c->owner_;
    // On an inactive or pending object only the flag changes; awakeAndEnable reads it when the
    // object is activated.
    if (go->pendingBuild_ || go->destroying_ || !go->activeInHierarchy_) return;
    if (on) {
        awakeAndEnable(c);
    } else if (c->live_) {
        c->live_ = false;
        c->onDisable();
    }
}

// Leaves the object with no scene, so the caller must then give it a parent or another scene. Does
// nothing for an object that is not a root.
void WorldImpl::removeRoot(GameObject* go) {
    Scene* s = go->scene_;
    if (!s) return;
    auto& v = s->roots_;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
    go->scene_ = nullptr;
}

void WorldImpl::reparent(Transform* t, Transform* newParent, int index) {
    GameObject* go = t->owner_;
    if (go->destroying_) {
        log::warn("setParent on an object being destroyed is ignored");
        return;
    }
    if (newParent && newParent->isChildOf(*t)) {
        log::error("setParent refused: the new parent is the object itself or one of its descendants");
        return;
    }
    // Must be read before unlinking, since a child's scene comes from its root. A detached child
    // becomes a root of that same scene.
    Scene* oldScene = &go->scene();
    if (t->parent_) {
        auto& v = t->parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
        t->parent_ = nullptr;
    } else {
        removeRoot(go);
    }
    if (newParent) {
        t->setParentRaw(newParent, index);
    } else {
        go->scene_ = oldScene;
        auto& v = oldScene->roots_;
        // The object has already left the list, so the index counts the other roots; negative or
        // too large means the end.
        const size_t at = index < 0 ? v.size() : std::min<size_t>(static_cast<size_t>(index), v.size());
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), go);
    }
    const bool parentActive = newParent ? newParent->gameObject().activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    recomputeActive(go, parentActive, changed);
    if (changed.empty()) return;
    // Only the state above go has changed, so everything that flipped did so in the same direction
    // as go itself.
    if (go->activeInHierarchy_)
        enableChanged(changed);
    else
        disableChanged(changed);
}

void WorldImpl::moveToPersistent(GameObject* go) {
    GameObject* root = &go->root()->transform().gameObject();
    if (root != go) log::warn("dontDestroyOnLoad on a child object: its root is kept instead");
    if (root->scene_ == persistent_.get()) return;
    // Only roots store a scene, so moving the root's entry takes all its descendants along.
    removeRoot(root);
    root->scene_ = persistent_.get();
    persistent_->roots_.push_back(root);
}

// ---- builds ----------------------------------------------------------------------------------

void WorldImpl::beginBuild() {
    builds_.emplace_back();
}

void WorldImpl::endBuild(GameObject* primaryRoot) {
    // The build is closed before hooks run, so objects they create do not join it. They join the
    // enclosing build if there is one, and otherwise activate at once.
    std::vector<GameObject*> made = std::move(builds_.back());
    builds_.pop_back();
    std::vector<Ref<GameObject>> refs(made.begin(), made.end());
    // Cleared for all objects before the first activation, since activateTree skips pending ones.
    for (GameObject* go : made) go->pendingBuild_ = false;
    // The primary tree goes first, then whatever was made outside it. Objects reached twice are
    // not woken twice.
    if (primaryRoot) activateTree(primaryRoot);
    for (auto& r : refs)
        if (GameObject* go = r.get()) activateTree(go);
}

// ---- destroy ---------------------------------------------------------------------------------

void WorldImpl::requestDestroy(GameObject* go, double delay) {
    // The first request stands: asking again with a shorter delay does not bring the destruction
    // forward.
    if (go->destroyRequested_ || go->destroying_) return;
    go->destroyRequested_ = true;
    // Measured in scaled time, so a delay stands still while the time scale is 0.
    destroys_.push_back(DestroyRequest{Ref<GameObject>(go), Time::time(), delay > 0 ? delay : 0.0});
}

void WorldImpl::processDestroys() {
    std::vector<DestroyRequest> keep;
    // Requests made by hooks during the pass join it (index loop over a growing list).
    for (size_t i = 0; i < destroys_.size(); ++i) {
        // Copied because hooks run by destroyNow can append to destroys_ and move its storage.
        DestroyRequest req = destroys_[i];
        GameObject* go = req.obj.get();
        if (!go) continue;
        // The tolerance lets a delay expire on the frame that reaches it when summed frame times
        // fall a hair short: 0.4999999 s counts as 0.5 s.
        if (Time::time() - req.requestTime >= req.delay - 1e-6)
            destroyNow(go);
        else
            keep.push_back(req);
    }
    destroys_ = std::move(keep);
}

void WorldImpl::destroyNow(GameObject* root) {
    if (root->destroying_) return;
    std::vector<GameObject*> list;
    preOrder(root, list);
    // The whole tree is marked before the first hook, so hooks can no longer reparent, activate or
    // build under any part of it.
    for (GameObject* go : list) go->destroying_ = true;
    for (GameObject* go : list) {
        const bool wasActive = go->activeInHierarchy_;
        go->lifetime_.end();
        // Routines end before the disable and destroy hooks.
        for (auto& c : go->components_)
            if (c->routines_) c->routines_->end();
        if (wasActive) {
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->live_) {
                    c->live_ = false;
                    c->onDisable();
                }
            }
        }
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // A component that never awoke gets no onDestroy. The objects are freed only after all
            // these hooks have run, so a hook can still reach the rest of the tree.
            if (c->awoken_) c->onDestroy();
        }
    }
    // Unlink the root, then free children before parents.
    Transform& t = root->transform_;
    if (t.parent_) {
        auto& v = t.parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), &t), v.end());
        t.parent_ = nullptr;
    } else {
        removeRoot(root);
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* go = *it;
        // The slot is emptied, not erased, so the other objects' worldIndex_ values stay right
        // until compact runs.
        objects_[go->worldIndex_].reset();
    }
    needsCompact_ = true;
}

void WorldImpl::compact() {
    if (!needsCompact_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // Erasing shifted the later objects down, so their stored slots must be renumbered before the
    // next destroyNow uses them.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    needsCompact_ = false;
}

// ---- scenes ----------------------------------------------------------------------------------

std::vector<Scene*> WorldImpl::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

SceneLoad WorldImpl::requestLoad(std::string name, LoadSceneMode mode) {
    // The state is shared by the returned handle and the queued request, which is how the handle
    // learns of completion. A dropped request is never completed, so its onDone callbacks do not
    // run.
    auto state = std::make_shared<SceneLoad::State>();
    state->name = name;
    if (!hasScene(name)) {
        log::error("Scenes::load: no scene registered as \"" + name + "\"");
        state->dropped = true;
        return SceneLoad(state);
    }
    // One Single load wins the frame: Additive A, Single B, then Additive C loads only B.
    if (mode == LoadSceneMode::Single) {
        if (singleThisFrame_) {
            log::warn("Scenes::load: a Single load was already requested this frame; \"" + name +
                      "\" is dropped");
            state->dropped = true;
            return SceneLoad(state);
        }
        singleThisFrame_ = true;
        for (auto& l : loads_) l.state->dropped = true;  // Single discards this frame's Additive loads
        loads_.clear();
    } else if (singleThisFrame_) {
        log::warn("Scenes::load: Additive \"" + name + "\" dropped after a Single load in the same frame");
        state->dropped = true;
        return SceneLoad(state);
    }
    loads_.push_back(LoadRequest{std::move(name), mode, state});
    return SceneLoad(state);
}

void WorldImpl::unloadScene(Scene* s) {
    // Repeats for roots created by destroy hooks, up to 8 rounds; buildScene carries over any that
    // still remain.
    for (int round = 0; round < 8 && !s->roots_.empty(); ++round) {
        std::vector<GameObject*> roots(s->roots_);
        for (GameObject* r : roots) destroyNow(r);
    }
    s->lifetime_.end();
}

// Unloads the old scenes for a Single load, makes the new one, runs its builder with hooks held
// back, then activates the objects and completes the request.
void WorldImpl::buildScene(const LoadRequest& req) {
    if (req.mode == LoadSceneMode::Single) {
        std::vector<Scene*> old = loadedScenes();
        for (Scene* s : old) unloadScene(s);
        // Objects created by hooks during the unload were put into a dying scene: move them to
        // the new one below by keeping the vector until the new scene exists.
        std::vector<std::unique_ptr<Scene>> dead = std::move(scenes_);
        scenes_.clear();
        active_ = newScene(req.name, false);
        // The old scenes are freed at the end of this block, so surviving roots must point to the
        // new scene before then.
        for (auto& s : dead) {
            for (GameObject* r : s->roots_) {
                r->scene_ = active_;
                active_->roots_.push_back(r);
            }
        }
    } else {
        newScene(req.name, false);
    }
    Scene* scene = scenes_.back().get();
    auto it = builders_.find(req.name);
    buildingScenes_.push_back(scene);
    beginBuild();
    // A name without a usable builder still gives a loaded scene, just an empty one.
    if (it != builders_.end() && it->second) {
        auto builder = it->second;  // the builder may register scenes
        builder(*scene);
    }
    buildingScenes_.pop_back();
    // Closes the build here instead of through endBuild, so that activation follows the scene's
    // root order. The second pass reaches objects made during the build that are not under those
    // roots, such as ones moved to the persistent scene.
    std::vector<GameObject*> made = std::move(builds_.back());
    builds_.pop_back();
    for (GameObject* go : made) go->pendingBuild_ = false;
    std::vector<Ref<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
    for (auto& r : roots)
        if (GameObject* go = r.get()) activateTree(go);
    std::vector<Ref<GameObject>> rest(made.begin(), made.end());
    for (auto& r : rest)
        if (GameObject* go = r.get()) activateTree(go);
    // Callbacks run after awake and onEnable, but before the new components' start, which waits
    // for a later frame.
    SceneLoad::complete(req.state);
}

void WorldImpl::runEndOfFrame() {
    processDestroys();
    if (!loads_.empty()) {
        // The queue is taken out first, so loads requested by builders or hooks wait for the next
        // end of frame.
        std::vector<LoadRequest> loads = std::move(loads_);
        loads_.clear();
        singleThisFrame_ = false;
        for (auto& l : loads) buildScene(l);
        // Carries out destroys requested while the scenes were being unloaded and built, so they
        // do not linger into the next frame.
        processDestroys();
    }
    singleThisFrame_ = false;
    // Comes last, when no destroy pass or build still relies on slot numbers.
    compact();
}

// ---- phases ----------------------------------------------------------------------------------

void WorldImpl::runStart() {
    const int64_t frame = Time::frame();
    std::vector<Ref<Component>> due;
    std::vector<Ref<Component>> keep;
    for (auto& r : startQueue_) {
        Component* c = r.get();
        if (!c) continue;
        if (c->started_ || !c->live_) {
            // Dropping the entry clears its flag too, so that enabling the component later can
            // queue it again.
            c->startQueued_ = false;
            continue;
        }
        (c->liveSinceFrame_ < frame ? due : keep).push_back(r);
    }
    // Stored before any start runs, so components that a start brings to life are added to this
    // list and not lost.
    startQueue_ = std::move(keep);
    // Starts run in seq_ order, whatever order the components were enabled in. The Refs were just
    // checked and no hook has run since, so get() is not null here.
    std::stable_sort(due.begin(), due.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.get()->seq_ < b.get()->seq_;
    });
    for (auto& r : due) {
        // Looked up again because an earlier start may have changed or removed this component.
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;  // disabled by an earlier start: re-queued on enable
        c->started_ = true;
        c->start();
    }
}

void WorldImpl::runUpdate() {
    // Indexed because an update can create objects and grow the list. Newcomers are reached in the
    // same pass, but get no update until they have started.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go || !go->activeInHierarchy_) continue;
        auto& comps = go->components_;
        for (size_t j = 0; j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (c->live_ && c->started_) c->update();
        }
    }
}

void WorldImpl::runLateUpdate() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go || !go->activeInHierarchy_) continue;
        auto& comps = go->components_;
        for (size_t j = 0; j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (c->live_ && c->started_) c->lateUpdate();
        }
    }
}

// Collects the live components first and calls them in seq_ order. Each is checked again before
// its call, so one that an earlier hook disabled is left out.
void WorldImpl::deliverPause(bool paused) {
    std::vector<Ref<Component>> list;
    for (auto& o : objects_) {
        if (!o || !o->activeInHierarchy_ || o->destroying_) continue;
        for (auto& c : o->components_)
            if (c->live_) list.emplace_back(c.get());
    }
    std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.get()->seq_ < b.get()->seq_;
    });
    for (auto& r : list)
        if (Component* c = r.get(); c && c->live_) c->onApplicationPause(paused);
}

// Visits the persistent scene, then the loaded scenes in load order, parents before children,
// inactive objects included. The snapshot lets fn change the hierarchy; returning false stops the
// visit.
void WorldImpl::visitObjects(const std::function<bool(GameObject&)>& fn) const {
    std::vector<GameObject*> list;
    for (GameObject* r : persistent_->roots_) preOrder(r, list);
    for (auto& s : scenes_)
        for (GameObject* r : s->roots_) preOrder(r, list);
    std::vector<Ref<GameObject>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (GameObject* go = r.get())
            if (!fn(*go)) return;
}

size_t WorldImpl::objectCount() const {
    size_t n = 0;
    // Destroyed objects leave empty slots until compact, so the list's size would count too many.
    for (auto& o : objects_)
        if (o) ++n;
    return n;
}

// ---- public facades --------------------------------------------------------------------------

void World::visitObjects(const std::function<bool(GameObject&)>& fn) {
    WorldImpl::get().visitObjects(fn);
}

void World::visitActiveComponents(const std::function<bool(Component&)>& fn) {
    WorldImpl::get().visitObjects([&](GameObject& go) {
        // Returning true here moves on to the next object; only fn returning false ends the whole
        // visit.
        if (!go.activeInHierarchy()) return true;
        for (size_t i = 0; i < go.componentList().size(); ++i) {
            Component& c = *go.componentList()[i];
            if (c.enabled() && !fn(c)) return false;
        }
        return true;
    });
}

Scene& World::persistentScene() {
    return WorldImpl::get().persistent();
}
Scene& World::activeScene() {
    return WorldImpl::get().active();
}
size_t World::objectCount() {
    return WorldImpl::get().objectCount();
}

std::vector<Ref<GameObject>> Scene::rootObjects() const {
    return {roots_.begin(), roots_.end()};
}

void SceneRegistry::add(std::string name, Builder builder) {
    WorldImpl::get().registerScene(std::move(name), std::move(builder));
}
bool SceneRegistry::has(std::string_view name) {
    return WorldImpl::get().hasScene(name);
}
void SceneRegistry::clear() {
    WorldImpl::get().clearSceneRegistry();
}

SceneLoad Scenes::load(std::string name, LoadSceneMode mode) {
    return WorldImpl::get().requestLoad(std::move(name), mode);
}
SceneLoad Scenes::reloadActive() {
    return load(activeName(), LoadSceneMode::Single);
}
std::string Scenes::activeName() {
    return WorldImpl::get().active().name();
}
bool Scenes::isLoaded(std::string_view name) {
    for (Scene* s : WorldImpl::get().loadedScenes())
        if (s->name() == name) return true;
    return false;
}
std::vector<Scene*> Scenes::loaded() {
    return WorldImpl::get().loadedScenes();
}

const std::string& SceneLoad::sceneName() const {
    // Static, so the returned reference stays valid for a handle that has no state.
    static const std::string empty;
    return state_ ? state_->name : empty;
}

// Runs fn at once when the load has already finished, otherwise keeps it for complete. An empty
// handle or empty function is ignored.
void SceneLoad::onDone(std::function<void()> fn) const {
    if (!state_ || !fn) return;
    if (state_->done) {
        fn();
        return;
    }
    state_->waiters.push_back(std::move(fn));
}

void SceneLoad::complete(const std::shared_ptr<State>& s) {
    if (s->done) return;
    // Marked done, with the list moved out, before any callback runs: one that calls onDone again
    // is then served at once and does not grow the list being walked.
    s->done = true;
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto& fn : waiters) fn();
}

}  // namespace engine
