#pragma once
// Per-frame streams. everyUpdate() ticks in the Update phase after the components' update();
// everyLateUpdate() in the LateUpdate phase after lateUpdate(). Subscribers run in subscription
// order with the frame number, every frame (also at time scale 0, whatever their owner's active
// state) from the frame after the subscription, until disposed or their lifetime ends:
//
//     rx::everyUpdate().subscribe([this](int64_t) { tick(); }).addTo(this);
#include <cstdint>

#include "engine/rx/Observable.h"

namespace engine::rx {

Observable<int64_t> everyUpdate();
Observable<int64_t> everyLateUpdate();

}  // namespace engine::rx
