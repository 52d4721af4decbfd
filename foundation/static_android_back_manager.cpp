/*
 * Holds the handlers in one static vector, newest at the back, and a press runs just the back one.
 */
#include "foundation/static_android_back_manager.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<StaticAndroidBackManager::Callback>& List() {
    static std::vector<StaticAndroidBackManager::Callback> l;
    return l;
}
}  // namespace

void StaticAndroidBackManager::AddBackButtonCallBack(const Callback& action) {
    auto& l = List();
    // Handlers are compared by pointer, so two pointers holding equal lambdas count as different.
    // Adding a listed one again does not move it to the back.
    if (!action || std::find(l.begin(), l.end(), action) != l.end()) return;
    l.push_back(action);
}

void StaticAndroidBackManager::RemoveBackButtonCallBack(const Callback& action) {
    auto& l = List();
    auto it = std::find(l.begin(), l.end(), action);
    if (it != l.end()) l.erase(it);
}

void StaticAndroidBackManager::BackButtonPressed() {
    auto& l = List();
    if (l.empty()) return;
    auto last = l.back();  // keep it alive: it may remove itself
    if (last && *last) (*last)();
}

size_t StaticAndroidBackManager::Count() {
    return List().size();
}

void StaticAndroidBackManager::Reset() {
    List().clear();
}
