/*
 * Returns the loaded audio manager, or instantiates its template and returns whatever a second
 * lookup then finds.
 */
#include "game/framework/audio/GAM.h"

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

engine::Ref<QFAudioManager> GAM::I() {
    if (auto manager = QFAudioManager::I()) return manager;
    if (auto prefab = engine::Resources::load<engine::Prefab>(TemplatePath)) engine::instantiate(prefab);
    return QFAudioManager::I();
}
