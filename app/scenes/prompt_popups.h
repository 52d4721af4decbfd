#pragma once
// The prompts for grown-ups, drawn over the scene that asks: the update popup of the start-up
// scene (forced or optional), the title's rate-us question and the store's rating dialog
// stand-in. Each is a panel of large buttons over a dimmed cover, closes itself, and answers the
// back key as its kind should. Every text is a key of the language tables.
#include <functional>
#include <memory>

#include "platform/scene.h"

/// The update popup (`update-store`, and `update-close` when optional). The store button saves,
/// opens the store page and quits; close (or back, optional only) goes on with start-up, once.
class UpdateAppPopup : public engine::Component {
public:
    bool forceUpdate = false;
    std::function<void()> endInitialScene;

    static UpdateAppPopup* Show(engine::Scene& scene, bool forced, std::function<void()> endInitialScene);
    void OpenStorePage();
    void CloseScreen();
    void OnBackButton();
    void OnDestroy() override;

private:
    bool closed_ = false;
    std::shared_ptr<std::function<void()>> back_;
};

/// On the title: after a second, asks a player with more than 4 pets, once ever, whether they
/// like the game (`rate-yes` asks for the rating dialog, `rate-no` and back close).
class RateUsManager : public engine::Component {
public:
    static constexpr int kPetsBeforeAsking = 4;
    void Start() override;

private:
    engine::Task AskLater();
};

/// Shows the rate-us question.
void ShowRateUsPopup(engine::Scene& scene);
/// Shows the rating dialog stand-in (`review-rate`, `review-cancel`).
void ShowStoreReview(engine::Scene& scene);
