#include "engine/render_collect.h"

#include "engine/scene_runtime.h"
#include "platform/ui.h"

namespace engine {

RenderEnvironment& RenderSettings::environment() {
    static RenderEnvironment env;
    return env;
}

namespace {
void CollectScene(Scene& scene, RenderFrame& frame, bool& haveCamera) {
    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        for (auto& c : obj->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<PrimitiveRenderer*>(c.get())) {
                DrawPrimitive p;
                p.shape = r->shape;
                p.color = r->color;
                p.unlit = r->unlit;
                Mat4 m = obj->transform()->localToWorld();
                m = glm::translate(m, r->offset);
                p.model = glm::scale(m, r->size);
                // Every shape is its own mirror image across its x, so a mirrored object draws
                // as an unmirrored one: its faces keep their winding and face the camera.
                if (glm::determinant(glm::mat3(p.model)) < 0) p.model[0] = -p.model[0];
                frame.primitives.push_back(p);
            } else if (!haveCamera) {
                if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                    haveCamera = true;
                    frame.cameraPosition = obj->transform()->position();
                    frame.cameraRotation = obj->transform()->rotation();
                    frame.fieldOfView = cam->fieldOfView;
                    frame.nearClip = cam->nearClip;
                    frame.farClip = cam->farClip;
                }
            }
        }
    }
}
}  // namespace

void CollectFrame(RenderFrame& frame) {
    // What only the picture shows is brought up to date first, whoever collects the frame.
    SceneRuntime::Get().RunBeforeDraw();
    frame.primitives.clear();
    frame.environment = RenderSettings::environment();
    bool haveCamera = false;
    for (const auto& s : SceneRuntime::Get().scenes) CollectScene(*s, frame, haveCamera);
    CollectScene(SceneManager::Persistent(), frame, haveCamera);
    UiSystem::Collect(frame);
}

}  // namespace engine
