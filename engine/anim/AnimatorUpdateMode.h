#pragma once

namespace engine {

// Scaled animators freeze at time scale 0; Unscaled ones (popup Show/Hide) keep running.
enum class AnimatorUpdateMode { Scaled, Unscaled };

}  // namespace engine
