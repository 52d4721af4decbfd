/*
 * Tells from the number of earlier runs whether the conditions of a bespoke level hold. TryInit
 * builds a checker for each condition whose kind Make knows, the life-cycle calls are passed on to
 * each checker, and AllConditionsMet joins their answers. Level data and conditions are held by
 * pointer, so they must stay alive until TidyUp.
 */
#include "levels/scaler/bespoke_ux_checker.h"

#include <functional>

namespace {

class PlayCountChecker : public BespokeUXConditionChecker {
public:
    PlayCountChecker(const BespokeUXCondition& condition, std::function<bool(int32_t, int32_t)> rule)
        : BespokeUXConditionChecker(condition), rule_(std::move(rule)) {}
    bool IsMet(int32_t playTimes) const override {
        // After TidyUp the condition is null and the answer is false.
        return conditionData && rule_(playTimes, conditionData->NTimes());
    }

private:
    std::function<bool(int32_t, int32_t)> rule_;
};

// `p` leaves out the current run: with n = 3 this first holds at p = 3, the fourth run.
bool After(int32_t p, int32_t n) {
    return p >= n;
}
// The + 1 counts the current run: n = 3 holds at p = 2, 5 and 8, the third, sixth and ninth runs.
// The zero test keeps the remainder defined.
bool Every(int32_t p, int32_t n) {
    return n != 0 && (p + 1) % n == 0;
}
bool On(int32_t p, int32_t n) {
    return p + 1 == n;
}

}  // namespace

std::unique_ptr<BespokeUXConditionChecker> BespokeUXConditionChecker::Make(
    const BespokeUXCondition& condition) {
    const std::string& kind = condition.GetClassType();
    bool (*rule)(int32_t, int32_t) = nullptr;
    if (kind == "AfterNTotalPlays" || kind == "AfterNTotalLevels") rule = After;
    if (kind == "EveryNTotalPlays" || kind == "EveryNTotalLevels") rule = Every;
    if (kind == "OnNTotalPlays" || kind == "OnNTotalLevels") rule = On;
    if (!rule) return nullptr;
    return std::make_unique<PlayCountChecker>(condition, rule);
}

bool BespokeUXChecker::TryInit(const BespokeUX& bespokeUXData) {
    std::vector<std::unique_ptr<BespokeUXConditionChecker>> made;
    // Conditions of an unknown kind are dropped, and the rest decide alone.
    for (const auto& condition : bespokeUXData.TriggerConditions)
        if (auto checker = BespokeUXConditionChecker::Make(condition)) made.push_back(std::move(checker));
    // Returns before any member is set, so a failed call keeps the earlier level and its checkers.
    if (made.empty()) return false;
    bespokeUXData_ = &bespokeUXData;
    conditionCheckers_ = std::move(made);
    return true;
}

void BespokeUXChecker::Prepare() {
    for (auto& checker : conditionCheckers_) {
        checker->Prepare();
        checker->Start();
    }
}

void BespokeUXChecker::Resume() {
    for (auto& checker : conditionCheckers_) checker->Resume();
}

void BespokeUXChecker::Pause() {
    for (auto& checker : conditionCheckers_) checker->Pause();
}

void BespokeUXChecker::TidyUp() {
    for (auto& checker : conditionCheckers_) {
        checker->End();
        checker->TidyUp();
    }
    conditionCheckers_.clear();
    bespokeUXData_ = nullptr;
}

bool BespokeUXChecker::AllConditionsMet(int32_t playTimes) const {
    bool met = true;
    // IsMet stands first so that each checker is asked even after one has said no. With no
    // checkers the result is true.
    for (const auto& checker : conditionCheckers_) met = checker->IsMet(playTimes) && met;
    return met;
}
