/*
 * Builds one level as a scene node, lays its segments out as handlers, and streams them around a
 * target. Handlers move from the ready list to the visible list and are then retired, always from
 * the front, so both lists stay in track order. Create generates the segments, Load places them,
 * and StartExcistingLevel runs the per-frame management until TidyUp stops it and destroys the
 * node.
 */
#include "levels/streaming/level.h"

#include "foundation/logger.h"
#include "levels/streaming/streaming_events.h"
#include "platform/time.h"

Level* Level::Create(const std::string& name, const LevelSettings& levelSettings,
                     const LevelDescription& levelDescription, engine::Transform* parent,
                     const PlacementKinds& kinds) {
    auto* node = parent->gameObject()->CreateChild(name);
    node->transform()->setLocalPosition(engine::Vec3(0.0f));
    auto* level = node->AddComponent<Level>();
    level->levelSettings = levelSettings;
    level->nearDist = levelSettings.CanSeeNear();
    level->farDist = levelSettings.CanSeeFar();
    level->kinds = kinds;
    // Comes after the settings are stored, because generation takes its generator from them.
    level->InitLevel(levelDescription);
    return level;
}

void Level::InitLevel(const LevelDescription& levelDescription) {
    registeredDescription = levelDescription;
    allSegments.clear();
    // Without a generator the segment list stays empty; Load still marks the level ready, with no
    // handlers.
    if (const auto* generator = levelSettings.LevelGeneratorToUse())
        generator->Generate(levelDescription, allSegments);
    else
        Logger::LogError("Generation failed");
}

void Level::Load() {
    if (IsReady) return;
    segmentsReady.reserve(allSegments.size());
    segmentsVisible.reserve(allSegments.size());
    for (size_t i = 0; i < allSegments.size(); ++i) {
        auto* handler = LevelSegmentHandler::Create(allSegments[i], transform(), kinds);
        handler->transform()->setLocalPosition(
            engine::Vec3(0, 0, LevelSegment::Depth * static_cast<float>(i)));
        segmentsReady.push_back(handler);
    }
    IsReady = true;
    streaming_events::LevelPrepared().Raise();
}

// Collects up to three visible handlers, newest first, and up to four from the front of the ready
// list, leaving out the current one. When called for the first ready handler, that gives at most
// six.
std::vector<LevelSegmentHandler*> Level::GetAllRelatedSegments(const LevelSegmentHandler* current) const {
    std::vector<LevelSegmentHandler*> related;
    related.reserve(7);
    for (size_t n = 0; n < 3 && n < segmentsVisible.size(); ++n)
        related.push_back(segmentsVisible[segmentsVisible.size() - 1 - n]);
    for (size_t n = 0; n < 4 && n < segmentsReady.size(); ++n)
        if (segmentsReady[n] != current) related.push_back(segmentsReady[n]);
    return related;
}

void Level::ShowFirstReady() {
    auto* handler = segmentsReady.front();
    // Shown while still at the front of the ready list, so its neighbours are gathered before the
    // lists change.
    handler->ShowObjects(GetAllRelatedSegments(handler));
    // Both checks are needed: the visible list can empty again mid-level, but the event belongs to
    // the first segment only.
    if (segmentsVisible.empty() && segmentsRemoved == 0) streaming_events::LevelShown().Raise();
    segmentsVisible.push_back(handler);
    segmentsReady.erase(segmentsReady.begin());
}

void Level::StartNewLevel(engine::Transform* target) {
    if (!IsReady || tidying_) {
        Logger::LogWarning("Level not ready to start: " + gameObject()->name());
        return;
    }
    targetObj = target;
    // A third of what is still ready, counted afresh after each shown segment: 7 of 31.
    for (int k = 0; !segmentsReady.empty() && k < (static_cast<int>(segmentsReady.size()) - 1) / 3; ++k)
        ShowFirstReady();
}

void Level::StartExcistingLevel(engine::Transform* target) {
    // The target is replaced even when the manager already runs, which then follows the new one
    // from its next pass.
    targetObj = target;
    if (tidying_ || (segmentManagement && tasks().IsRunning(segmentManagement))) return;
    segmentManagement = tasks().Start(NormalSegmentManagement());
}

void Level::ManageSegments() {
    if (!targetObj) return;
    const float targetZ = targetObj->position().z;
    const size_t visible = segmentsVisible.size();
    // With nearDist -10, a handler at z 30 is retired once the target is past z 40. Retiring comes
    // before showing, so retired handlers are not offered as neighbours to new ones.
    for (size_t i = 0; i < visible && !segmentsVisible.empty(); ++i) {
        auto* handler = segmentsVisible.front();
        if (handler->transform()->position().z - targetZ >= nearDist) break;
        handler->TidyUp();
        segmentsVisible.erase(segmentsVisible.begin());
        ++segmentsRemoved;
    }
    const size_t ready = segmentsReady.size();
    // With farDist 30, a handler at z 60 is shown once the target is past z 30. The first one too
    // far ahead ends the loop, as those behind it lie further on.
    for (size_t j = 0; j < ready && !segmentsReady.empty(); ++j) {
        if (segmentsReady.front()->transform()->position().z - targetZ >= farDist) break;
        ShowFirstReady();
    }
}

engine::Task Level::NormalSegmentManagement() {
    while (true) {
        ManageSegments();
        co_await engine::NextFrame();
    }
}

void Level::TidyUp() {
    if (tidying_) return;
    tidying_ = true;
    // The manager stops first, so no segments are shown or retired while the level waits to be
    // destroyed.
    if (segmentManagement) tasks().Stop(segmentManagement);
    segmentManagement = {};
    tasks().Start(TidyUpTask());
}

engine::Task Level::TidyUpTask() {
    // Real time keeps the limit the same whatever the game's time scale.
    const double started = engine::Time::realtimeSinceStartup();
    while (!IsReady) {
        if (engine::Time::realtimeSinceStartup() - started > kWaitLimitSeconds) {
            Logger::LogError("Level never became ready; tidied anyway: " + gameObject()->name());
            break;
        }
        co_await engine::NextFrame();
    }
    streaming_events::LevelRetired().Raise();
    // Destroying the node takes every handler and placed object under it.
    engine::Destroy(gameObject());
}
