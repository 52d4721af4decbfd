#pragma once
// A debug aid: Save() and hand the blob to the clipboard. There is no clipboard service,
// so the blob is logged instead (and returned).
#include <string>

#include "platform/scene.h"

namespace Trevik::SaveLoad {

class SaveDataToClipboard : public engine::Component {
public:
    std::string CopyToClipboard();
};

}  // namespace Trevik::SaveLoad
