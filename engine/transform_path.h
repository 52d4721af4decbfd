#pragma once
// Finding a node below a model's root by its path of child names ("Armature/Body/Head"), as
// animation tracks and look-at targets name them.
#include <string>

#include "platform/scene.h"

namespace engine {

/// The node at `path` below `root` (empty parts are skipped), or null when a name is missing.
Transform* FindPath(Transform* root, const std::string& path);

}  // namespace engine
