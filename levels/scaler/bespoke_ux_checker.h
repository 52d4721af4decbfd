#pragma once
// Bespoke-level checkers: one checker per play-count condition of a bespoke level; the level's
// block is shown while every condition holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/bespoke_ux.h"

class BespokeUXConditionChecker {
public:
    explicit BespokeUXConditionChecker(const BespokeUXCondition& condition) : conditionData(&condition) {}
    virtual ~BespokeUXConditionChecker() = default;

    /// `playTimes` counts the runs started before this one.
    virtual bool IsMet(int32_t playTimes) const = 0;
    virtual void Prepare() {}
    virtual void TidyUp() { conditionData = nullptr; }

    void Start() { active = true; }
    void Resume() { active = true; }
    void End() { active = false; }
    void Pause() { active = false; }

    bool active = false;
    const BespokeUXCondition* conditionData;

    /// The checker of the kind the condition names, or none for an unknown kind.
    static std::unique_ptr<BespokeUXConditionChecker> Make(const BespokeUXCondition& condition);
};

class BespokeUXChecker {
public:
    bool TryInit(const BespokeUX& bespokeUXData);
    void Prepare();
    void TidyUp();
    void Pause();
    void Resume();
    bool AllConditionsMet(int32_t playTimes) const;
    const BespokeUX* BespokeUXData() const { return bespokeUXData_; }

private:
    const BespokeUX* bespokeUXData_ = nullptr;
    std::vector<std::unique_ptr<BespokeUXConditionChecker>> conditionCheckers_;
};
