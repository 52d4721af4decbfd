#pragma once
// Shows a mission or booster text on a label: through the language's table when it holds the
// key, otherwise in English from content/missions/texts_en.json (the keys that file names are
// not in every language's table yet).
#include <string>
#include <vector>

namespace Trevik::UI {
class UILabel;
}

void ShowMissionText(Trevik::UI::UILabel* label, const std::string& key,
                     std::vector<std::string> arguments = {});
