#pragma once
// `content check`'s look at the worlds' looks: every world's look file (fog, sky, far scenery,
// lights, grade, bend), the themed scenery and the portal passage.
#include <string>

#include "foundation/content_reader.h"

/// Reads every world's look and the themed scenery; their problems are noted.
std::string CheckWorldLooks(ContentProblems& problems);
/// Reads the portal passage (approach, curve, portal camera, slide).
std::string CheckPortalPassage(ContentProblems& problems);
