#pragma once
// The runner's authored data, read from content/runner/: the character settings with the action
// set ("character.json") and the body settings with the physics layers ("physics.json"). Authored
// data is read-only at run time and shared by reference.
#include <memory>
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "platform/json.h"
#include "runner/action_type.h"
#include "runner/base_action.h"
#include "runner/character_settings.h"
#include "runner/contact_classifier.h"
#include "runner/runner_layers.h"

struct RunnerPhysicsSettings {
    bool useEnginePhysics = true;
    bool physicsErrorCheck = true;
    /// Least forward progress per physics step that is not a stall.
    float stallEpsilon = 0.01f;
    ContactCoverage coverage;
    engine::Vec3 lineDown{0, -1, 0};
    float radius = 0.5f;
    float centreHeight = 0.5f;
    RunnerLayers layers;
};

class RunnerContent {
public:
    RunnerContent() = default;
    RunnerContent(const RunnerContent&) = delete;
    RunnerContent& operator=(const RunnerContent&) = delete;

    CharacterSettings settings;
    /// Shared variable the speed refers to ("" for a constant speed); with a variable the base
    /// speed is the variable's authored value, which the file may repeat.
    std::string speedVariable;
    float baseSpeed = 10;
    bool runUsingPhysics = true;
    const ActionType* actionRequiresYVelocity = nullptr;
    RunnerPhysicsSettings physics;

    /// The action types of the set, by their authored names.
    const ActionType* FindAction(const std::string& name) const;
    const ActionType* moveLeft = nullptr;
    const ActionType* moveRight = nullptr;
    const ActionType* jump = nullptr;
    const ActionType* slide = nullptr;
    const std::vector<std::unique_ptr<ActionType>>& actionTypes() const { return types_; }
    BaseAction* ActionOf(const ActionType* type) const;

    /// Build from the two documents; nullptr when any problem (file, field) was noted.
    static std::unique_ptr<RunnerContent> FromJson(const engine::Json& character, const engine::Json& physics,
                                                   ContentProblems& problems);
    /// Read content/runner/character.json and physics.json; nullptr when any problem was noted.
    static std::unique_ptr<RunnerContent> Load(ContentProblems& problems);
    /// Loaded once for the process. When the files are missing or bad the error is logged and the
    /// built-in settings (the same tuned values) are used, so a run still plays.
    static RunnerContent& Shared();
    /// The built-in settings.
    static std::unique_ptr<RunnerContent> Defaults();

private:
    static std::unique_ptr<RunnerContent> Read(ContentFile& character, ContentFile& physics);

    std::vector<std::unique_ptr<ActionType>> types_;
    std::vector<std::unique_ptr<BaseAction>> actions_;
    friend class RunnerContentReader;
};
