#pragma once
// How the pet meter's pieces look and move in a run: the pet carrier that floats across the track
// and the pet-trail token with its single and doubled looks.
#include <map>
#include <string>

#include "levels/model_asset.h"
#include "outfits/outfit_rows.h"
#include "pets/pet_sound_effect.h"
#include "platform/math.h"

struct PetCarrierTemplate {
    ModelAsset model;
    /// Seconds (min, max) of one leg of the hover from one side to the other.
    engine::Vec2 durationRange{1.5f, 2.5f};
    /// The hover's ends: this far left and right of the track's middle, this high.
    float hoverHalfWidth = 2;
    float hoverHeight = 1;
    /// The touch volume around the carrier.
    engine::Vec3 triggerSize{1.6f, 2, 1.2f};
    /// How far ahead the safe-ground walk looks before the carrier stays where it is.
    float safeGroundSearch = 60;
    PetSoundEffect petMeterFullSoundEffect;
    PetSoundEffect petCarrierHitSoundEffect;
    /// The runner's voice when the meter fills and when the carrier is caught, per character.
    std::map<CharacterAnimationTypes, PetSoundEffect> petMeterFullCharacterSound;
    std::map<CharacterAnimationTypes, PetSoundEffect> petCarrierCollectedCharacterSound;
};

struct PetTokenTemplate {
    ModelAsset single;
    /// One of the two coins of the doubled look.
    ModelAsset doubled;
    /// Where the two doubled coins settle, left and right of the token's centre.
    float doubleSpread = 0.2f;
    float doubleSpreadSeconds = 0.5f;
    /// Spin, degrees per second.
    float speed = 180;
};
