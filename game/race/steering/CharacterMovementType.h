#pragma once
// How a running runner moves: its character controller, or its navigation-mesh agent (the
// player's agent follows the joystick, an NPC's heads for its chosen destination).
enum class CharacterMovementType { CharacterController = 0, NavMeshMoving = 1, NavMeshDestination = 2 };
