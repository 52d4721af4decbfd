/*
 * Finds components by type in the object tree and answers whether objects are alive or active. A
 * component passes its lookups to its owner and gives null when it has none. The tree searches try
 * an object's own components before following transforms to children or parents.
 */
#pragma once
// Template definitions for platform/scene.h.
#include <type_traits>

namespace engine {

template <class T>
Ref<T>::Ref(T* p) {
    if (!p) return;
    // The object must already be held by a shared_ptr here, as shared_from_this throws otherwise.
    ptr_ = std::static_pointer_cast<T>(p->shared_from_this());
    raw_ = p;
}

template <class T>
bool Ref<T>::IsAlive(const T* p) {
    // Chosen at compile time: a type without destroyed() always counts as alive; otherwise p must
    // not be null.
    if constexpr (requires { p->destroyed(); }) {
        return !p->destroyed();
    } else {
        return true;
    }
}

inline Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

// Inline: the update loops ask it of every listed component every frame.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    // Depth first, and inactive objects are searched too.
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // An inactive object ends the search of its whole branch. Matches are appended and out is
    // never cleared; disabled components still count, destroyed ones do not.
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto* child : transform_.children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
