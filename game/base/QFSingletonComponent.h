#pragma once
// Base of the scene-level managers that exist once (game manager, audio, popups, vibration, the
// in-game managers). I() returns the cached instance; when none is cached or the cached one was
// destroyed it looks for an active one among the loaded scenes. It never creates an object.
//
// With IsDontDestroy set, the first instance survives scene loads and a later duplicate destroys
// its whole object in its creation hook. Set the flag before the object's awake: in a scene or
// prefab build right after addComponent, or through the constructor.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class QFSingletonComponent : public engine::Component {
public:
    explicit QFSingletonComponent(bool isDontDestroy = false) : IsDontDestroy(isDontDestroy) {}

    bool IsDontDestroy = false;

    static engine::Ref<T> I() {
        if (!instance_) instance_ = engine::World::findFirstActive<T>();
        return instance_;
    }

protected:
    void awake() override {
        if (!IsDontDestroy) return;
        if (I().get() != static_cast<T*>(this)) {
            engine::destroy(gameObject().ref());
            return;
        }
        engine::dontDestroyOnLoad(gameObject().ref());
    }

private:
    static inline engine::Ref<T> instance_;
};
