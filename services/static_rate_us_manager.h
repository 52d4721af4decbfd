#pragma once
// The rate-us prompt: asked at most once. The flag is stored as the boolean "RateMeKey" of the
// save store. ShowRateMe asks the store-review facility (here a modal stand-in the title shows)
// for its rating dialog with the texts below, each a key of the language tables; "$PRODUCT_NAME"
// stands for the game's name.
#include <functional>
#include <string>

struct StoreReviewTexts {
    std::string title, message, lowRatingMessage, highRatingMessage;
    std::string postponeButton, refuseButton, rateButton, cancelButton, feedbackButton;
};

class StaticRateUsManager {
public:
    StaticRateUsManager() = delete;
    static constexpr const char* kRateMeKey = "RateMeKey";
    static constexpr const char* kProductNameToken = "$PRODUCT_NAME";

    static bool GetRated();
    /// Stores the flag and saves at once.
    static void ChangeRate(bool rated);
    /// The rating dialog's texts: keys of the language tables, as the dialog is asked for them.
    static StoreReviewTexts ReviewTexts();
    /// Asks for the rating dialog (the stand-in set below shows it).
    static void ShowRateMe();
    /// Who shows the rating dialog (the title scene).
    static void SetStoreReview(std::function<void(const StoreReviewTexts&)> show);
};
