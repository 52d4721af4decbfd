#pragma once
// The runner's reach as the passability search sees it, taken from the runner's own content: how
// high and how long a jump carries it, how long a slide and a lane change take, how fast it runs.
#include "levels/passability_check.h"

class RunnerContent;

/// The envelope of the runner as `runner` makes it move, up to `topSpeedFactor` times its base
/// speed. Action kinds the search does not know keep the envelope's defaults.
RunnerEnvelope RunnerEnvelopeOf(const RunnerContent& runner, float topSpeedFactor);
