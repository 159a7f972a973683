#pragma once

namespace engine::tw {

// How a rotation tween gets from its start to the given Euler angles (degrees).
//   Shortest:   slerp to the target rotation.
//   WholeAngle: per-component lerp of the Euler angles from their read-back values, no wrapping,
//               so (0,0,0) -> (350,0,0) turns almost a full circle.
//   Add:        the angles are a delta applied about the local axes, turning the whole amount.
enum class RotateMode { Shortest, WholeAngle, Add };

}  // namespace engine::tw
