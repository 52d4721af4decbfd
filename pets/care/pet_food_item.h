#pragma once
// A food on the pet screen, eaten bite by bite: each contact with the pet's mouth takes the next
// bite unless the last was taken less than a bite's share of three seconds ago; the contact after
// the last bite finishes the meal.
#include <cstdint>

class PetFoodItem {
public:
    static constexpr float totalFeedTime = 3.0f;

    /// A full food of `bites` bites (at least one).
    void Setup(int32_t bites);
    /// The food touches the mouth at `now` (seconds): true once every bite is gone.
    bool FeedFood(double now);

    int32_t bites() const { return bites_; }
    /// Bites taken so far.
    int32_t currentStep() const { return currentStep_; }
    float timeBetweenFeeds() const { return timeBetweenFeeds_; }

private:
    int32_t bites_ = 1;
    int32_t currentStep_ = 0;
    float timeBetweenFeeds_ = totalFeedTime;
    double lastBite_ = -1e9;
};
