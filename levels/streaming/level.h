#pragma once
// One streamed level: its generated segments as handler nodes 30 units apart, shown when they come
// within `farDist` ahead of the runner and retired once further than `nearDist` behind it.
#include <string>
#include <vector>

#include "levels/level_description.h"
#include "levels/level_segment.h"
#include "levels/level_settings.h"
#include "levels/streaming/level_segment_handler.h"
#include "platform/scene.h"

class Level : public engine::Component {
public:
    /// Waits on a level (never ready, segments never retired) give up after this long.
    static constexpr double kWaitLimitSeconds = 10.0;

    static Level* Create(const std::string& name, const LevelSettings& levelSettings,
                         const LevelDescription& levelDescription, engine::Transform* parent,
                         const PlacementKinds& kinds);

    void InitLevel(const LevelDescription& levelDescription);
    /// Places a handler node per segment. Models live in memory with the level content, so the
    /// level is ready at once.
    void Load();
    /// Shows the first part of the level at once (a portal world entered from a slide).
    void StartNewLevel(engine::Transform* target);
    /// Starts the per-frame segment manager; a level never runs two.
    void StartExcistingLevel(engine::Transform* target);
    /// Stops streaming and destroys the level once its segment lists are settled.
    void TidyUp();
    bool IsTidying() const { return tidying_; }

    std::vector<LevelSegmentHandler*> GetAllRelatedSegments(const LevelSegmentHandler* current) const;
    const std::vector<LevelSegmentHandler*>& GetNextUnseenSegment() const { return segmentsVisible; }
    int TotalSegments() const { return static_cast<int>(allSegments.size()); }
    /// One frame of streaming: retire what fell behind, show what came into view.
    void ManageSegments();

    std::vector<LevelSegment> allSegments;
    std::vector<LevelSegmentHandler*> segmentsReady;
    std::vector<LevelSegmentHandler*> segmentsVisible;
    int segmentsRemoved = 0;
    float nearDist = -10.0f;
    float farDist = 30.0f;
    LevelSettings levelSettings;
    LevelDescription registeredDescription;
    PlacementKinds kinds;
    bool IsReady = false;
    engine::TaskHandle segmentManagement;
    engine::Transform* targetObj = nullptr;

private:
    void ShowFirstReady();
    engine::Task NormalSegmentManagement();
    engine::Task TidyUpTask();
    bool tidying_ = false;
};
