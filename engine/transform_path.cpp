/*
 * Descends one level per slash-separated name through Transform::Find, taking the first match
 * without backtracking; an empty path returns the root itself.
 */
#include "engine/transform_path.h"

namespace engine {

Transform* FindPath(Transform* root, const std::string& path) {
    Transform* t = root;
    size_t begin = 0;
    while (t && begin < path.size()) {
        const size_t slash = path.find('/', begin);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > begin) t = t->Find(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return t;
}

}  // namespace engine
