#pragma once

namespace engine {

// How a navigation mesh is built: the agent it is made for and the voxel grid it is found on.
// Scenes give them in their NavMeshSurface component; the packer bakes with them.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

}  // namespace engine
