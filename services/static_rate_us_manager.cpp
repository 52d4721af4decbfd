/*
 * Stores the rated flag and passes requests for the rating dialog to whoever registered to show
 * it. The display function sits in one process-wide slot that SetStoreReview fills. ShowRateMe
 * neither reads nor sets the flag, so checking and storing it is left to the caller.
 */
#include "services/static_rate_us_manager.h"

#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "platform/service_trace.h"

namespace {
// A function-local static, so the slot exists whenever it is first used. It starts empty, and
// ShowRateMe tests for that because calling an empty std::function throws.
std::function<void(const StoreReviewTexts&)>& Review() {
    static std::function<void(const StoreReviewTexts&)> show;
    return show;
}
}  // namespace

bool StaticRateUsManager::GetRated() {
    return Trevik::SaveLoad::SaveDataManager::ReadBool(kRateMeKey);
}

void StaticRateUsManager::ChangeRate(bool rated) {
    Trevik::SaveLoad::SaveDataManager::WriteBool(kRateMeKey, rated);
    Trevik::SaveLoad::SaveDataManager::Save();
}

StoreReviewTexts StaticRateUsManager::ReviewTexts() {
    StoreReviewTexts t;
    // The title is the key followed by the product token; the message's {0} is the token.
    t.title = "UI_StoreReview/Title";
    t.message = "UI_StoreReview/Message";
    t.lowRatingMessage = "UI_StoreReview/Low Rating Message";
    t.highRatingMessage = "UI_StoreReview/High Rating Message";
    t.postponeButton = "UI_StoreReview/Postpone Button Title";
    t.refuseButton = "UI_StoreReview/Refuse Button Title";
    t.rateButton = "UI_StoreReview/Rate Button Title";
    t.cancelButton = "UI_StoreReview/Cancel Button Title";
    t.feedbackButton = "UI_StoreReview/Feedback Button Title";
    return t;
}

void StaticRateUsManager::ShowRateMe() {
    const StoreReviewTexts t = ReviewTexts();
    engine::ServiceTrace::Call("store-review", "RequestReview", {{"title", t.title}, {"message", t.message}});
    if (Review())
        Review()(t);
    else
        Logger::LogWarning("Store review: nothing shows the rating dialog here");
}

// Replaces the earlier function; passing an empty one unregisters it, and ShowRateMe then logs a
// warning in place of the dialog.
void StaticRateUsManager::SetStoreReview(std::function<void(const StoreReviewTexts&)> show) {
    Review() = std::move(show);
}
