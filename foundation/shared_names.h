#pragma once
// Every shared event channel and shared variable of the game, named once, with the authored value
// of each variable. Code takes its assets through these entries
// (SharedAssets::Event(SharedNames::GameReadyEvent)); a name that arrives as text (content files,
// names built from an action or a power-up kind) goes through Find, so a name the game does not
// have is an error the caller can report instead of a fresh, silent asset.
//
// The asset names are the game's own: traces and logs report event raises by them, and content
// files name them.
#include <cstdint>
#include <span>
#include <string_view>

// X(identifier, authored value...) lists, one line per asset; the identifier is the asset's name.
#define TW_SHARED_EVENTS(X)                                                              \
    /* Run flow */                                                                       \
    X(GameInitializeEvent)     /* the run scene is shown: the run may start */           \
    X(EndTransitionEvent)      /* a scene change has finished */                         \
    X(StartGameEvent)          /* the title hands over to the run */                     \
    X(GameReadyEvent)          /* a run is about to start */                             \
    X(GameRunningEvent)        /* play goes on after a pause or a revive */              \
    X(GameOverEvent)           /* the run's end condition was met */                     \
    X(ShowEndGameEvent)        /* no revive left: the game-over screen */                \
    X(ShowReviveEvent)         /* a revive is offered */                                 \
    X(ShowGameMenuScreenEvent) /* the in-run screen comes back on resume */              \
    X(PauseGameEvent)          /* the pause control */                                   \
    X(ResumeGameEvent)         /* the pause panel's resume */                            \
    X(ReturnHomeEvent)         /* the pause panel's home */                              \
    /* The run's screens */                                                              \
    X(ReviveGameOverEvent)    /* the revive offer ran out: the game-over screen */       \
    X(PlayerRevived)          /* a revive was paid for: count it */                      \
    X(GameContinuedEvent)     /* after a revive: back on the lane, the area cleared */   \
    X(GameDelayResumeEvent)   /* after a revive: play restarts in slow motion */         \
    X(OnEndgameShown)         /* the game-over screen is up: the run is recorded */      \
    X(QuitGameEvent)          /* the game-over screen's continue: back to the title */   \
    X(ShowMainScreenEvent)    /* the resume count-down reached 0 */                      \
    X(NotEnoughCurrencyEvent) /* a gem spend was refused */                              \
    X(CurrencyRemovedEvent)   /* gems were spent */                                      \
    X(NotEnoughGemsDismissed) /* the not-enough-gems answer went away */                 \
    /* Runner */                                                                         \
    X(OnHardHit) /* a stall against an obstacle, or the runner left the track */         \
    X(OnSoftHit) /* a side contact */                                                    \
    X(SwipeLeft)                                                                         \
    X(SwipeRight)                                                                        \
    X(SwipeUp)                                                                           \
    X(SwipeDown)                                                                         \
    /* Each action's start and end ("OnActionStarted_" + the action's authored name) */  \
    X(OnActionStarted_MoveLeft)                                                          \
    X(OnActionEnded_MoveLeft)                                                            \
    X(OnActionStarted_MoveRight)                                                         \
    X(OnActionEnded_MoveRight)                                                           \
    X(OnActionStarted_Jump)                                                              \
    X(OnActionEnded_Jump)                                                                \
    X(OnActionStarted_Slide)                                                             \
    X(OnActionEnded_Slide)                                                               \
    /* Obstacles */                                                                      \
    X(OnObstacleJumped)            /* the runner passed over an obstacle */              \
    X(OnObstacleSlid)              /* the runner passed under an obstacle */             \
    X(ObjectFallingCharacterSound) /* a set piece's prop falls in front of the runner */ \
    /* Pick-ups (the pick-up table maps each kind to one of these) */                    \
    X(OnTokenCollected)                                                                  \
    X(OnGemCollected)                                                                    \
    X(OnPowerUpCollected_Magnet)                                                         \
    X(OnPowerUpCollected_Shield)                                                         \
    X(OnPowerUpCollected_Flying)                                                         \
    X(OnPowerUpCollected_DoubleToken)                                                    \
    /* Power-ups: each one's start and end ("OnPowerUpStarted_" + the kind's name) */    \
    X(OnPowerUpStarted_magnet)                                                           \
    X(OnPowerUpEnded_magnet)                                                             \
    X(OnPowerUpStarted_shield)                                                           \
    X(OnPowerUpEnded_shield)                                                             \
    X(OnPowerUpStarted_flying)                                                           \
    X(OnPowerUpEnded_flying)                                                             \
    X(OnPowerUpStarted_doubleToken)                                                      \
    X(OnPowerUpEnded_doubleToken)                                                        \
    X(OnPowerUpTimedOut) /* the power-up timer ran out on screen */                      \
    X(ShieldUsed)        /* the shield took a hard hit */                                \
    X(FlashScreen)       /* the shield cleared the area: the screen flashes */           \
    X(FlyingClearArea)   /* the flying runner starts its descent: clear the landing */   \
    X(FlyingLanding)     /* the flying runner is back on the ground */                   \
    /* Levels */                                                                         \
    X(LevelPrepared)         /* a level was built and loaded */                          \
    X(LevelShown)            /* a level's first segment came into view */                \
    X(LevelRetired)          /* a level was tidied away */                               \
    X(OnNewWorldSpawned)     /* a world became the current world */                      \
    X(SpawnerHitBySomething) /* the runner crossed a level spawner */                    \
    X(PortalHit)             /* the runner entered a portal */                           \
    /* Pets and rewards */                                                               \
    X(petTokenMeterUpdated) /* the pet meter's tokens or cost changed */                 \
    X(petCarrierSpawned)    /* the meter is full: a pet carrier floats ahead */          \
    X(petCarrierCollected)  /* the runner caught the carrier: the reveal comes */        \
    X(showCollectionEvent)  /* a reward was queued for the reveal */                     \
    X(endCollectionEvent)   /* the reveal of a run's win is over */                      \
    X(hardCurrencyAdded)    /* the reveal counted gems: gem counters catch up */         \
    X(tokensAdded)          /* the reveal counted tokens: the pet meter catches up */    \
    X(updateRunnerOutfit)   /* the worn outfit changed */                                \
    X(runnerPetChanged)     /* another pet was chosen to run beside the character */     \
    X(petFedEvent)          /* a pet on the pet screen ate a whole meal */               \
    X(petPattedEvent)       /* a pet on the pet screen was stroked */                    \
    X(outfitEquiped)        /* the reveal's equip control wore the outfit */             \
    X(CollectionPhase)      /* a phase of the reveal's animation started */              \
    X(OnCollectionClosed)   /* the reveal showed its whole queue */                      \
    /* The pet screens */                                                                \
    X(showPetDetailPage)      /* a gallery icon was tapped: its detail screen */         \
    X(ShowGalleryScreenEvent) /* back from a pet's detail screen to the gallery */       \
    X(showTitleScreenEvent)   /* back from the pet screens to the title */               \
    X(feedPetEvent)           /* the feed control: the care brings food */               \
    /* The portal passage and the slide into a world, in the order they come */          \
    X(startSlidePreSequence)          /* the approach took control */                    \
    X(repositionWorld)                /* the mouth: the new world's level is shown */    \
    X(startSlideSequence)             /* the curve into the portal begins */             \
    X(showSlideTransitionEnviornment) /* the slide takes over from the curve */          \
    X(midSlideTransition)             /* the substitutes slide; the runner is held */    \
    X(endTransition)                  /* the slide is over: control comes back */        \
    /* The run camera's switches */                                                      \
    X(CameraFlyingState) /* the flying power-up took off */                              \
    X(CameraStaticState) /* the flying power-up landed */                                \
    /* Missions and boosters */                                                          \
    X(dailyMissionUpdated) /* the mission popup showed a change */                       \
    X(ShowBoosterPopup)    /* a run-start power-up is offered */                         \
    X(pausedEvent)         /* the booster popup opened: the run pauses */                \
    X(resumeDelayEvent)    /* the booster popup closed: the resume count-down */         \
    /* Prompts */                                                                        \
    X(ShowRateUsPopup) /* the title asks, once ever, whether the player likes the game */

#define TW_SHARED_FLOATS(X)                                                                 \
    X(RunnerSpeed, 10.0f)       /* forward speed, units/s; the level scaler raises it */    \
    X(PickUpRange, 0.5f)        /* extra reach for tokens and gems; the magnet widens it */ \
    X(PetTrailTokenBonus, 0.0f) /* percent of extra pet tokens (outfit bonus) */            \
    X(ResumeTimer, 0.0f)        /* seconds left on the resume count-down */                 \
    /* Each power-up's extra seconds (outfit bonus) */                                      \
    X(PowerUpBonusDuration_magnet, 0.0f)                                                    \
    X(PowerUpBonusDuration_shield, 0.0f)                                                    \
    X(PowerUpBonusDuration_flying, 0.0f)                                                    \
    X(PowerUpBonusDuration_doubleToken, 0.0f)                                               \
    /* Each power-up's remaining share of its time, 0 when not running */                   \
    X(PowerUpUsage_magnet, 0.0f)                                                            \
    X(PowerUpUsage_shield, 0.0f)                                                            \
    X(PowerUpUsage_flying, 0.0f)                                                            \
    X(PowerUpUsage_doubleToken, 0.0f)

#define TW_SHARED_BOOLS(X)                                                           \
    X(AvoidCollision, false)              /* hits cost no life (the shield is up) */ \
    X(CharacterControllsEnabled, true)    /* false drops every swipe decision */     \
    X(DoublePetTokenBoosterActive, false) /* double tokens runs: each token counts 2 */

// No shared int or vector variable yet; their lists stay here so a new one has its place.
#define TW_SHARED_INTS(X)
#define TW_SHARED_VECTORS(X)

enum class SharedKind { Event, Float, Bool, Int, Vector };

struct EventName {
    const char* name;
};
struct FloatName {
    const char* name;
    float authored;
};
struct BoolName {
    const char* name;
    bool authored;
};
struct IntName {
    const char* name;
    int32_t authored;
};
struct VectorName {
    const char* name;
    float x, y, z;
};

namespace SharedNames {

#define TW_EVENT_ENTRY(id) inline constexpr EventName id{#id};
#define TW_VALUE_ENTRY(type, id, ...) inline constexpr type id{#id, __VA_ARGS__};
#define TW_FLOAT_ENTRY(id, ...) TW_VALUE_ENTRY(FloatName, id, __VA_ARGS__)
#define TW_BOOL_ENTRY(id, ...) TW_VALUE_ENTRY(BoolName, id, __VA_ARGS__)
#define TW_INT_ENTRY(id, ...) TW_VALUE_ENTRY(IntName, id, __VA_ARGS__)
#define TW_VECTOR_ENTRY(id, ...) TW_VALUE_ENTRY(VectorName, id, __VA_ARGS__)
TW_SHARED_EVENTS(TW_EVENT_ENTRY)
TW_SHARED_FLOATS(TW_FLOAT_ENTRY)
TW_SHARED_BOOLS(TW_BOOL_ENTRY)
TW_SHARED_INTS(TW_INT_ENTRY)
TW_SHARED_VECTORS(TW_VECTOR_ENTRY)
#undef TW_EVENT_ENTRY
#undef TW_VALUE_ENTRY
#undef TW_FLOAT_ENTRY
#undef TW_BOOL_ENTRY
#undef TW_INT_ENTRY
#undef TW_VECTOR_ENTRY

/// One row of the table: an asset's name and kind; `entry` points at its typed entry above.
struct Entry {
    std::string_view name;
    SharedKind kind;
    const void* entry;
};

/// Every shared asset, in the order listed above.
std::span<const Entry> All();
/// The asset of that name, or nullptr when the game has none.
const Entry* Find(std::string_view name);
/// The typed entry of that name, or nullptr when there is none of that kind.
const EventName* FindEvent(std::string_view name);
const FloatName* FindFloat(std::string_view name);
const BoolName* FindBool(std::string_view name);
const IntName* FindInt(std::string_view name);
const VectorName* FindVector(std::string_view name);
/// An action's start and end events ("OnActionStarted_" / "OnActionEnded_" + the action's
/// authored name), or nullptr for an action the table has none for.
const EventName* ActionStarted(std::string_view action);
const EventName* ActionEnded(std::string_view action);
/// "event", "float", "bool", "int" or "vector", for error messages.
const char* KindName(SharedKind kind);

}  // namespace SharedNames
