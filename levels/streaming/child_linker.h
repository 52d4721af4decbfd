#pragma once
// A behaviour of a placed object that drives other placed objects, its linked children (a gate and
// the beam that goes with it). Streaming hands it each child as soon as both are placed, in
// whichever order their segments come into view.
#include "platform/scene.h"

class ChildLinker {
public:
    virtual ~ChildLinker() = default;
    /// Must ignore a child it already holds: links are resolved again as neighbours appear.
    virtual void LinkChild(engine::Transform* child) = 0;
};
