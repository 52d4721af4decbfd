/*
 * Turns a world's lighting document into settings, or into null when anything in it is wrong. Load
 * and Read differ in where the document comes from and share ReadFile, which goes through fog and
 * sky and then through each optional part whose key is present. The helpers do not stop at a bad
 * value: they note a problem and carry on, so one pass can report several mistakes. ReadFile looks
 * at the problem count once, at the end, and drops the whole result if it is not zero.
 */
#include "levels/environment/lighting_settings_content.h"

#include "foundation/ease_names.h"

namespace lighting_settings_content {
namespace {
// Far scenery stands up to a few hundred units away and may be mountain-sized.
constexpr ContentRange kSceneryOffset = Between(-400, 400);
constexpr ContentRange kScenerySize = Positive(400);
// A bend of 1 already throws the track ten units sideways at 30 units ahead.
constexpr ContentRange kBend = Between(-1, 1);
// Negative values pass this range, so ReadSeconds gets to see them and reports them in its own
// words.
constexpr ContentRange kSeconds = Between(-1000, 1000);

/// [from, to] seconds: neither below 0, and from not after to.
engine::Vec2 ReadSeconds(ContentObject& values, const char* key) {
    float range[2] = {0, 0};
    if (!values.Field(key, Presence::Required).Floats(range, kSeconds)) return {0, 0};
    // Equal ends are fine: [1, 1] gives a fixed time, while [2, 1] is reported. A bad pair is
    // still returned, but the noted problem keeps it from leaving ReadFile.
    if (range[0] < 0 || range[1] < 0)
        values.Problem(key, "seconds cannot be negative");
    else if (range[0] > range[1])
        values.Problem(key, "expected [from, to] with from <= to");
    return {range[0], range[1]};
}

CurveWorldSettings ReadBend(ContentObject& prefab) {
    CurveWorldSettings settings;
    ContentObject values = prefab.Object("curveValues_X", Presence::Required);
    CurvedWorldValues& v = settings.curveValues_X;
    v.min = values.Float("min", 0, kBend);
    v.max = values.Float("max", 0, kBend);
    // TargetRange draws from [min, 0] and [0, max] in turn, so both sides need some width: -0.4
    // and 0.6 pass, 0 and 0.6 do not. The check waits for both keys, since an absent one reads as
    // 0 and would be reported here for the wrong reason.
    if (values.Has("min") && values.Has("max") && !(v.min < 0 && 0 < v.max))
        values.Problem("min", "the bend range must straddle straight: min < 0 < max");
    v.durationRange = ReadSeconds(values, "durationRange");
    v.delayRange = ReadSeconds(values, "delayRange");
    // The names are added in file order, and a name listed twice is twice as likely to be picked.
    for (const ContentValue& name : values.List("EaseOptions"))
        v.EaseOptions.push_back(name.Choice(engine::Ease::Linear, EaseNames()));
    return settings;
}

WorldLights ReadLights(ContentObject& prefab) {
    WorldLights lights;
    lights.direction = prefab.Vec3("direction", lights.direction, Between(-1, 1));
    // Limiting each component to [-1, 1] still lets (0, 0, 0) through, which has no direction and
    // cannot be normalised by the lighting rig. The default takes its place while the rest is
    // read.
    if (glm::length(lights.direction) < 1e-3f) {
        prefab.Problem("direction", "the light needs a direction");
        lights.direction = WorldLights{}.direction;
    }
    lights.color = prefab.Color("color", lights.color);
    lights.ambient = prefab.Color("ambient", lights.ambient);
    return lights;
}

engine::ColorGrade ReadGrade(ContentObject& prefab) {
    engine::ColorGrade grade;
    // No key controls this: having the section at all is what switches the grade on.
    grade.enabled = true;
    grade.tint = prefab.Color("tint", grade.tint);
    grade.saturation = prefab.Float("saturation", grade.saturation, NotNegative(3));
    grade.contrast = prefab.Float("contrast", grade.contrast, Positive(3));
    return grade;
}

void ReadFog(ContentObject& root, EnvironmentLightingSettings& s) {
    s.fogColor = root.Color("fogColor", s.fogColor);
    s.mode = root.Choice("mode", s.mode,
                         {{"linear", engine::FogMode::Linear},
                          {"exponential", engine::FogMode::Exponential},
                          {"exponentialSquared", engine::FogMode::ExponentialSquared}});
    // Left unset on purpose of speed or not, these two are read only after Floats has succeeded.
    float fog[2];
    if (root.Field("fogDistance", Presence::Required).Floats(fog, NotNegative(1000))) {
        // Equal ends are refused as well: both [140, 40] and [40, 40] are reported, and the
        // default distances stay in place.
        if (fog[1] <= fog[0])
            root.Problem("fogDistance", "expected [start, end] with the end beyond the start");
        else
            s.fogDistance = {fog[0], fog[1]};
    }
}

void ReadSky(ContentObject& root, EnvironmentLightingSettings& s) {
    ContentObject material = root.Object("skyboxMaterial", Presence::Required);
    s.skyboxMaterial.top = material.Color("top", s.skyboxMaterial.top);
    s.skyboxMaterial.horizon = material.Color("horizon", s.skyboxMaterial.horizon);
    // Unlike the material, the texture is not marked as required; its defaults are the plain
    // pattern in white.
    ContentObject texture = root.Object("skyBoxTexture");
    s.skyBoxTexture.pattern = texture.Choice("pattern", s.skyBoxTexture.pattern,
                                             {{"plain", engine::SkyPattern::Plain},
                                              {"stars", engine::SkyPattern::Stars},
                                              {"clouds", engine::SkyPattern::Clouds}});
    s.skyBoxTexture.color = texture.Color("color", s.skyBoxTexture.color);
}

std::shared_ptr<const EnvironmentLightingSettings> ReadFile(ContentFile& file) {
    if (!file.Opened()) return nullptr;
    auto settings = std::make_shared<EnvironmentLightingSettings>();
    settings->path = file.path();
    {
        ContentObject root = file.Root();
        ReadFog(root, *settings);
        ReadSky(root, *settings);
        // Asking Has first leaves the optional empty when the section is absent, which the
        // environment manager takes as nothing to place. The three sections below work the same
        // way.
        if (root.Has("horizonPrefab")) {
            ContentObject horizon = root.Object("horizonPrefab");
            std::vector<ModelPart> parts;
            for (const ContentValue& part : horizon.List("parts", Presence::Required))
                parts.push_back(ReadModelPart(part, kScenerySize, kSceneryOffset));
            settings->horizonPrefab = std::move(parts);
        }
        if (root.Has("lightingPrefab")) {
            ContentObject lights = root.Object("lightingPrefab");
            settings->lightingPrefab = ReadLights(lights);
        }
        if (root.Has("postprocessPrefab")) {
            ContentObject grade = root.Object("postprocessPrefab");
            settings->postprocessPrefab = ReadGrade(grade);
        }
        if (root.Has("CurveWorldPrefab")) {
            ContentObject bend = root.Object("CurveWorldPrefab");
            settings->CurveWorldPrefab = ReadBend(bend);
        }
    }  // unknown keys are noted as the objects close
    // Counted after root has closed, so that unknown keys refuse the file too.
    if (file.ProblemCount() != 0) return nullptr;
    return settings;
}
}  // namespace

std::shared_ptr<const EnvironmentLightingSettings> Load(const std::string& path, ContentProblems& problems) {
    // Checked before a ContentFile is made from the path, so a refused path is reported without
    // being opened.
    if (!engine::Content::IsSafePath(path)) {
        problems.push_back({path, "(file)", "expected a content path inside the content folder"});
        return nullptr;
    }
    ContentFile file(path, problems);
    return ReadFile(file);
}

std::shared_ptr<const EnvironmentLightingSettings> Read(const std::string& path, const engine::Json& document,
                                                        ContentProblems& problems) {
    ContentFile file(path, document, problems);
    return ReadFile(file);
}

}  // namespace lighting_settings_content
