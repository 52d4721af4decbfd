/*
 * Shows two currency amounts from the local consumable data as pills and keeps them current. The
 * build function makes one holder with the component, the pills and the event listeners on it.
 * Both events lead to the same Refresh, which rereads both amounts instead of adding to what is
 * shown.
 */
#include "app/scenes/title_balance.h"

#include "app/scenes/scene_building.h"
#include "economy/static_consumable_game_data.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"

// A pill that has not been assigned is skipped, so a partly built component can be refreshed.
void TitleBalances::Refresh() {
    const ConsumableLocalData& balances = StaticConsumableGameData::localData();
    if (gems) gems->SetNumber(balances.currentHardCurrency, Trevik::UI::NumberStyle::N0);
    if (tokens) tokens->SetNumber(balances.currentTokenCurrency, Trevik::UI::NumberStyle::N0);
}

TitleBalances* BuildTitleBalances(engine::Scene& scene, engine::Transform* parent) {
    using namespace scenes;
    auto* holder = scene.CreateObject("TitleBalances");
    holder->transform()->SetParent(parent);
    auto* balances = holder->AddComponent<TitleBalances>();
    auto pill = [&](const char* name, float x, engine::Color color, Trevik::UI::UiIcon icon,
                    engine::Color text) -> Trevik::UI::UILabel* {
        // The 60 radius is half the 120 height, which rounds the ends fully. The icon covers x 15
        // to 115 and the amount starts at 125, so they do not overlap.
        auto* back = Panel(scene, name, {x, 60, 380, 120}, color, holder->transform());
        back->cornerRadius = 60;
        back->sortOrder = 5;
        Trevik::UI::BuildIcon(scene, back->transform(), static_cast<int>(icon), {15, 10, 100, 100}, 6);
        auto* label = Label(scene, "Amount", {125, 0, 240, 120}, "", 72, back->transform());
        label->align = engine::TextAlign::Left;
        label->textColor = text;
        label->sortOrder = 6;
        return label->gameObject()->AddComponent<Trevik::UI::UILabel>();
    };
    balances->gems =
        pill("GemBalance", 60, {0.88f, 0.97f, 1, 0.95f}, Trevik::UI::UiIcon::Gem, {0.1f, 0.45f, 0.6f, 1});
    balances->tokens = pill("TokenBalance", 640, {1, 0.95f, 0.82f, 0.95f}, Trevik::UI::UiIcon::Token,
                            {0.6f, 0.4f, 0.05f, 1});
    // The listeners sit under the same holder as the component whose pointer they capture.
    Bind(holder, SharedNames::hardCurrencyAdded, [balances] { balances->Refresh(); });
    Bind(holder, SharedNames::tokensAdded, [balances] { balances->Refresh(); });
    return balances;
}
