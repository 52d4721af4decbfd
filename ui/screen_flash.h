#pragma once
// Flashes: the brief white flash over the screen (a popup that closes itself), and the
// scene-change flash that stays up across scenes until its sparkles have died away.
#include <functional>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/ui_view.h"

namespace Trevik::UI {

/// On real time, so a pause straight after it does not leave the screen white: fades the image
/// to fadeIn in 0.2 s, holds 0.3 s, fades to fadeOut in 0.2 s, waits 0.2 s and closes.
class UIScreenFlash : public UIPopup {
public:
    engine::UiElement* flashImage = nullptr;
    engine::Color fadeIn{1, 1, 1, 0.6f};
    engine::Color fadeOut{1, 1, 1, 0};

    void Awake() override;
    /// A flash never catches a touch: the run goes on under it.
    void SetupModelBlocker(const ViewTemplate&) override {}

private:
    engine::Task Flash();
};

/// One persistent instance; a second one removes itself.
class SceneChangeFlash : public engine::Component {
public:
    engine::GameObject* all = nullptr;
    /// Whether the flash's sparkles are still alive (none when unset).
    std::function<bool()> particlesAlive;
    /// Stops the sparkles from emitting more.
    std::function<void()> stopParticles;

    void Awake() override;
    void OnDestroy() override;
    void StartFlash();
    /// Stops the sparkles and hides the flash once none is left, checking every frame.
    void EndFlash();
    static SceneChangeFlash* Instance();

private:
    engine::Task HideWhenDone();
    engine::TaskHandle ending_;
};

}  // namespace Trevik::UI
