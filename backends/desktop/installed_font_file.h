#pragma once
// The file of an installed font family, found through fontconfig.
#include <string>

namespace engine::desktop {

/// The file of the regular face of `family`; empty when fontconfig only offers another family.
std::string InstalledFontFile(const std::string& family);

}  // namespace engine::desktop
