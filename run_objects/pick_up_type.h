#pragma once
// Identity of a pick-up kind (token, gem, magnet, ...). Kinds are compared by address, never by
// name; the name is only for logs and content files.
#include <string>

struct PickUpType {
    std::string name;
};
