#pragma once
// The easing curves by the names content files give them ("Linear", "InOutSine", ...).
#include <array>
#include <utility>

#include "platform/tween.h"

using EaseName = std::pair<const char*, engine::Ease>;
/// Every easing curve with its content name, for ContentValue::Choice.
const std::array<EaseName, 31>& EaseNames();
/// The content name of an easing curve.
const char* NameOfEase(engine::Ease ease);
