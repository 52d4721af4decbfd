/*
 * Keeps one constant table of easing curves and their content names, so that lookup by name and
 * NameOfEase, which searches by value, cannot disagree.
 */
#include "foundation/ease_names.h"

const std::array<EaseName, 31>& EaseNames() {
    using engine::Ease;
    // The size is fixed here and in the header: an extra row does not compile, but a missing one
    // leaves a pair with a null name, which Choice cannot compare with its string.
    static constexpr std::array<EaseName, 31> kEases{{
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    }};
    return kEases;
}

const char* NameOfEase(engine::Ease ease) {
    for (const auto& [name, value] : EaseNames())
        if (value == ease) return name;
    // A value outside the table reads as "Linear", so callers get a usable name and never null.
    return "Linear";
}
