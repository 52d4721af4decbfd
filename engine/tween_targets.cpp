// Tween factories: what each kind of tween reads and writes.
#include <algorithm>

#include "engine/tween_internal.h"
#include "platform/log.h"
#include "platform/render.h"

namespace engine {
namespace {

// Warns and returns an empty handle, so a factory given a null target creates no node.
Tween Missing(const char* what) {
    Log::Warning(std::string("Tween: ") + what + " without a target");
    return {};
}

// Shared tail of the transform factories. The accessors capture a raw Transform pointer, so the
// link to its game object matters: the pool drops the tween silently once that object is gone.
// Setting the transform as target lets Kill and IsTweening find the tween by it.
Tween OnTransform(Transform* t, TweenBlend blend, std::function<Vec4()> get,
                  std::function<void(const Vec4&)> set, const Vec4& to, float duration) {
    return MakeValueTween(blend, std::move(get), std::move(set), to, duration)
        .SetLink(Ref<GameObject>(t->gameObject()))
        .SetTarget(t);
}

// Tweens a single component, carried in x of the Vec4. The setter reads the whole position again
// on every step and replaces only its own axis, so separate axis tweens can run together on one
// transform.
Tween MoveAxis(Transform* t, int axis, bool local, float to, float duration) {
    if (!t) return Missing("Move");
    auto get = [t, axis, local] { return Vec4((local ? t->localPosition() : t->position())[axis], 0, 0, 0); };
    auto set = [t, axis, local](const Vec4& v) {
        Vec3 p = local ? t->localPosition() : t->position();
        p[axis] = v.x;
        if (local) {
            t->setLocalPosition(p);
        } else {
            t->setPosition(p);
        }
    };
    return OnTransform(t, TweenBlend::Linear, get, set, Vec4(to, 0, 0, 0), duration);
}

// Fast converts the goal to a quaternion and slerps, and there 360 degrees is the same orientation
// as 0. The other modes blend the Euler angles component by component, so going from 0 to 360
// about one axis passes through the angles between and makes a full turn.
Tween RotateEuler(Transform* t, bool local, const Vec3& toEuler, float duration, RotateMode mode) {
    if (!t) return Missing("Rotate");
    if (mode == RotateMode::Fast) {
        auto get = [t, local] { return QuatToVec(local ? t->localRotation() : t->rotation()); };
        auto set = [t, local](const Vec4& v) {
            if (local) {
                t->setLocalRotation(VecToQuat(v));
            } else {
                t->setRotation(VecToQuat(v));
            }
        };
        return OnTransform(t, TweenBlend::Slerp, get, set, QuatToVec(QuatFromEuler(toEuler)), duration);
    }
    auto get = [t, local] { return Vec4(local ? t->localEulerAngles() : t->eulerAngles(), 0); };
    auto set = [t, local](const Vec4& v) {
        if (local) {
            t->setLocalRotation(QuatFromEuler(Vec3(v)));
        } else {
            t->setRotation(QuatFromEuler(Vec3(v)));
        }
    };
    return OnTransform(t, TweenBlend::Linear, get, set, Vec4(toEuler, 0), duration);
}

Vec4 ToVec(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}
Color ToColorValue(const Vec4& v) {
    return Color(v.x, v.y, v.z, v.w);
}

}  // namespace

// Common base of all the factories: takes a pool node and fills in its accessors, goal and length.
// A negative duration becomes 0. Either accessor may be empty, in which case the caller can fill
// the node's typed float or Vec2 slots instead.
Tween MakeValueTween(TweenBlend blend, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                     const Vec4& to, float duration) {
    auto& pool = TweenPool::Get();
    const uint32_t index = pool.Create(false);
    TweenNode& n = pool.at(index);
    n.blend = blend;
    n.get = std::move(get);
    n.set = std::move(set);
    n.to = to;
    n.duration = std::max(0.0f, duration);
    return TweenAccess::MakeTween(index);
}

// Writes all three components on every step, so an axis tween running on the same transform is
// overwritten, or overwrites this one, depending on which plays later in the frame.
Tween Tweens::Move(Transform* t, const Vec3& to, float duration) {
    if (!t) return Missing("Move");
    return OnTransform(
        t, TweenBlend::Linear, [t] { return Vec4(t->position(), 0); },
        [t](const Vec4& v) { t->setPosition(Vec3(v)); }, Vec4(to, 0), duration);
}

Tween Tweens::LocalMove(Transform* t, const Vec3& to, float duration) {
    if (!t) return Missing("LocalMove");
    return OnTransform(
        t, TweenBlend::Linear, [t] { return Vec4(t->localPosition(), 0); },
        [t](const Vec4& v) { t->setLocalPosition(Vec3(v)); }, Vec4(to, 0), duration);
}

Tween Tweens::MoveX(Transform* t, float to, float duration) {
    return MoveAxis(t, 0, false, to, duration);
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return MoveAxis(t, 1, false, to, duration);
}
Tween Tweens::MoveZ(Transform* t, float to, float duration) {
    return MoveAxis(t, 2, false, to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return MoveAxis(t, 0, true, to, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return MoveAxis(t, 1, true, to, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return MoveAxis(t, 2, true, to, duration);
}

Tween Tweens::Scale(Transform* t, const Vec3& to, float duration) {
    if (!t) return Missing("Scale");
    return OnTransform(
        t, TweenBlend::Linear, [t] { return Vec4(t->localScale(), 0); },
        [t](const Vec4& v) { t->setLocalScale(Vec3(v)); }, Vec4(to, 0), duration);
}

Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vec3(uniform), duration);
}

Tween Tweens::Rotate(Transform* t, const Vec3& toEuler, float duration, RotateMode mode) {
    return RotateEuler(t, false, toEuler, duration, mode);
}

Tween Tweens::LocalRotate(Transform* t, const Vec3& toEuler, float duration, RotateMode mode) {
    return RotateEuler(t, true, toEuler, duration, mode);
}

// Takes the goal as a quaternion directly, avoiding the trip through Euler angles that Rotate
// makes.
Tween Tweens::RotateQuaternion(Transform* t, const Quat& to, float duration) {
    if (!t) return Missing("RotateQuaternion");
    return OnTransform(
        t, TweenBlend::Slerp, [t] { return QuatToVec(t->rotation()); },
        [t](const Vec4& v) { t->setRotation(VecToQuat(v)); }, QuatToVec(to), duration);
}

Tween Tweens::LocalRotateQuaternion(Transform* t, const Quat& to, float duration) {
    if (!t) return Missing("LocalRotateQuaternion");
    return OnTransform(
        t, TweenBlend::Slerp, [t] { return QuatToVec(t->localRotation()); },
        [t](const Vec4& v) { t->setLocalRotation(VecToQuat(v)); }, QuatToVec(to), duration);
}

// Keeps a raw pointer to the colour and sets no link, so the colour must outlive the tween or the
// caller must kill it first. The colour's address is the target to pass to Kill.
Tween Tweens::ToColor(Color& target, const Color& to, float duration) {
    Color* c = &target;
    return MakeValueTween(
               TweenBlend::Linear, [c] { return ToVec(*c); }, [c](const Vec4& v) { *c = ToColorValue(v); },
               ToVec(to), duration)
        .SetTarget(c);
}

Tween Tweens::ToColor(PrimitiveRenderer* renderer, const Color& to, float duration) {
    if (!renderer) return Missing("ToColor");
    // Builds on the reference overload, then adds the link that protects the pointer into the
    // renderer. The target becomes the renderer, so Kill has to be given the renderer and not the
    // address of its colour.
    return ToColor(renderer->color, to, duration).SetLink(Ref<Component>(renderer)).SetTarget(renderer);
}

// Has neither target nor link, so Kill by target cannot find it. Whatever the two functions
// capture has to stay valid until the tween ends or its handle is killed.
Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                      float duration) {
    if (!getter || !setter) return Missing("ToColor");
    return MakeValueTween(
        TweenBlend::Linear, [g = std::move(getter)] { return ToVec(g()); },
        [s = std::move(setter)](const Vec4& v) { s(ToColorValue(v)); }, ToVec(to), duration);
}

// Touches only the alpha, carried in x, so changes made to the other channels during the fade are
// kept. As with ToColor on a reference, the colour must outlive the tween.
Tween Tweens::Fade(Color& target, float toAlpha, float duration) {
    Color* c = &target;
    return MakeValueTween(
               TweenBlend::Linear, [c] { return Vec4(c->a, 0, 0, 0); }, [c](const Vec4& v) { c->a = v.x; },
               Vec4(toAlpha, 0, 0, 0), duration)
        .SetTarget(c);
}

Tween Tweens::Fade(PrimitiveRenderer* renderer, float toAlpha, float duration) {
    if (!renderer) return Missing("Fade");
    // The null check above has to come first, because this line already takes a reference into the
    // renderer.
    return Fade(renderer->color, toAlpha, duration).SetLink(Ref<Component>(renderer)).SetTarget(renderer);
}

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha,
                   float duration) {
    if (!getter || !setter) return Missing("Fade");
    // Only the alpha moves; the colour is read fresh on every step so other changes to it stay.
    return MakeValueTween(
        TweenBlend::Linear, [getter] { return Vec4(getter().a, 0, 0, 0); },
        [getter, setter](const Vec4& v) {
            Color c = getter();
            c.a = v.x;
            setter(c);
        },
        Vec4(toAlpha, 0, 0, 0), duration);
}

// Stores the functions in the node's float slots instead of wrapping them in Vec4 lambdas, leaving
// get and set empty. The goal sits in x.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) return Missing("To");
    Tween t = MakeValueTween(TweenBlend::Linear, {}, {}, Vec4(to, 0, 0, 0), duration);
    if (TweenNode* n = TweenAccess::Node(t)) {
        n->getFloat = std::move(getter);
        n->setFloat = std::move(setter);
    }
    return t;
}

// Same scheme as the float version, with the goal in x and y and the functions in the Vec2 slots.
Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to,
                 float duration) {
    if (!getter || !setter) return Missing("To");
    Tween t = MakeValueTween(TweenBlend::Linear, {}, {}, Vec4(to, 0, 0), duration);
    if (TweenNode* n = TweenAccess::Node(t)) {
        n->getVec2 = std::move(getter);
        n->setVec2 = std::move(setter);
    }
    return t;
}

// Vec3 goes through the general Vec4 accessors: w is 0 on the way in and dropped on the way out.
Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to,
                 float duration) {
    if (!getter || !setter) return Missing("To");
    return MakeValueTween(
        TweenBlend::Linear, [g = std::move(getter)] { return Vec4(g(), 0); },
        [s = std::move(setter)](const Vec4& v) { s(Vec3(v)); }, Vec4(to, 0), duration);
}

// The starting value is a captured constant, not read from a target, so only the setter uses a
// typed slot. No target is set; the returned handle is the way to stop this one tween.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) return Missing("Float");
    Tween t = MakeValueTween(
        TweenBlend::Linear, [from] { return Vec4(from, 0, 0, 0); }, {}, Vec4(to, 0, 0, 0), duration);
    if (TweenNode* n = TweenAccess::Node(t)) n->setFloat = std::move(onValue);
    return t;
}

// A tween that writes nothing and whose duration is the delay; the callback is its onComplete.
// Killing it without completing drops the call, while killing it with complete set runs the
// callback at once. A negative delay counts as 0.
Tween Tweens::DelayedCall(float delay, TweenCallback cb) {
    return MakeValueTween(TweenBlend::None, {}, {}, Vec4(0.0f), delay)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(cb));
}

}  // namespace engine
