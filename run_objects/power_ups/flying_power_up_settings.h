/*
 * Groups the flying power-up's height, speeds and token spacing as plain defaults;
 * FlyingPowerPowerUp holds its own set.
 */
#pragma once
// Authored tuning of the flying power-up.
#include "platform/math.h"

struct FlyingPowerUpSettings {
    float skyHeight = 5;
    float upFlySpeed = 10;
    float downFlySpeed = 5;
    float flyingSpeed = 30;
    float distanceBetweenTokens = 5;
    engine::Vec2 randomAmountPerSpawnCycle{5, 15};
    float delayBetweenSpawnCycles = 1;
};
