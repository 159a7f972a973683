#pragma once
// Engine-internal: the state behind GameObject, Scene, Scenes and World, and the frame-loop
// entry points the App calls. Game code never includes this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Scenes.h"

namespace engine {

class WorldImpl {
public:
    static WorldImpl& get();

    // Destroys every scene (persistent included) with a full destroy pass and starts over with
    // an empty unnamed active scene.
    void reset();

    // Frame phases.
    void runStart();
    void runUpdate();
    void runLateUpdate();
    void runEndOfFrame();
    void deliverPause(bool paused);

    // Objects.
    GameObject* createObject(std::string name, Transform* parent);
    void attachComponent(GameObject* go, std::unique_ptr<Component> c);
    void setActive(GameObject* go, bool on);
    void setComponentEnabled(Component* c, bool on);
    void reparent(Transform* t, Transform* newParent, int index);
    void requestDestroy(GameObject* go, double delay);
    void moveToPersistent(GameObject* go);

    // Builds: objects created inside get awake/onEnable when the build ends.
    void beginBuild();
    void endBuild(GameObject* primaryRoot);

    // Scenes.
    Scene& persistent() { return *persistent_; }
    Scene& active() { return *active_; }
    std::vector<Scene*> loadedScenes() const;
    void registerScene(std::string name, SceneRegistry::Builder b) {
        builders_[std::move(name)] = std::move(b);
    }
    bool hasScene(std::string_view name) const {
        return builders_.find(std::string(name)) != builders_.end();
    }
    void clearSceneRegistry() { builders_.clear(); }
    SceneLoad requestLoad(std::string name, LoadSceneMode mode);
    // Applies pending destroys and loads now (the App calls it once before frame 1).
    void applyPending() { runEndOfFrame(); }

    void visitObjects(const std::function<bool(GameObject&)>& fn) const;
    size_t objectCount() const;
    uint64_t nextComponentSeq() { return nextComponentSeq_++; }

private:
    WorldImpl();
    struct DestroyRequest {
        Ref<GameObject> obj;
        double requestTime;
        double delay;
    };
    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoad::State> state;
    };

    void activateTree(GameObject* go);
    void disableChanged(const std::vector<GameObject*>& changed);
    void enableChanged(const std::vector<GameObject*>& changed);
    void awakeAndEnable(Component* c);
    void queueStart(Component* c);
    void recomputeActive(GameObject* go, bool parentActive, std::vector<GameObject*>& changed);
    void processDestroys();
    void destroyNow(GameObject* go);
    void unloadScene(Scene* s);
    void buildScene(const LoadRequest& req);
    void compact();
    Scene* newScene(std::string name, bool persistent);
    static void preOrder(GameObject* go, std::vector<GameObject*>& out);
    void removeRoot(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destroy
    bool needsCompact_ = false;
    uint64_t nextObjectId_ = 1;
    uint64_t nextComponentSeq_ = 1;
    uint64_t nextSceneHandle_ = 1;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // load order
    Scene* active_ = nullptr;
    std::vector<Scene*> buildingScenes_;
    std::vector<std::vector<GameObject*>> builds_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<DestroyRequest> destroys_;
    std::vector<LoadRequest> loads_;
    bool singleThisFrame_ = false;
    std::map<std::string, SceneRegistry::Builder, std::less<>> builders_;
};

}  // namespace engine
