/*
 * Counts a meal's bites against a clock that the caller supplies.
 */
#include "pets/care/pet_food_item.h"

#include <algorithm>

void PetFoodItem::Setup(int32_t bites) {
    bites_ = std::max<int32_t>(1, bites);
    currentStep_ = 0;
    timeBetweenFeeds_ = totalFeedTime / static_cast<float>(bites_);
    // Far enough in the past that the first contact bites at once.
    lastBite_ = -1e9;
}

bool PetFoodItem::FeedFood(double now) {
    if (currentStep_ >= bites_) return true;
    if (now - lastBite_ < timeBetweenFeeds_) return false;
    ++currentStep_;
    lastBite_ = now;
    return false;
}
