#pragma once
// The application's pause (true: it went to the background) and resume (false) events of the
// current App run, as a stream: delivered in the Begin phase after the components'
// onApplicationPause, to subscribers in subscription order. Subscriptions end with the run;
// without a run nothing is ever delivered.
//
//     rx::pauseEvents().subscribe([this](bool paused) { onPause(paused); }).addTo(this);
#include "engine/rx/Subject.h"

namespace engine::rx {

Subject<bool>& pauseEvents();

}  // namespace engine::rx
