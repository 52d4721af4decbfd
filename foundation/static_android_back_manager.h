#pragma once
// The back-key stack: the most recently added screen handles the back key. Views register their
// handler while they are open; the persistent back-key poller (app/) calls BackButtonPressed.
#include <cstddef>
#include <functional>
#include <memory>

class StaticAndroidBackManager {
public:
    using Callback = std::shared_ptr<std::function<void()>>;
    /// Appends unless that callback is already in the list.
    static void AddBackButtonCallBack(const Callback& action);
    static void RemoveBackButtonCallBack(const Callback& action);
    /// Runs only the last callback; nothing when the list is empty.
    static void BackButtonPressed();
    static size_t Count();
    static void Reset();
};
