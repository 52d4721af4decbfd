#pragma once
// Which of the worlds' content is loaded. A world's catalogue is requested when its first level
// is built, again when its portal is entered, and released when the run ends or when the runner
// passes its portal by. Worlds share content (models of the common table, looks), so each
// resource path counts its holders: a release frees a path only when no other world still holds
// it.
//
// A request of a world that already holds its content logs a warning and changes nothing; a
// release of a world that holds none does nothing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/all_worlds_data.h"

class WorldContentLoads {
public:
    /// Every resource path of the world's catalogue: its look, particle, obstacle, environment
    /// piece and portal prop models.
    static std::vector<std::string> PathsOf(const SO_WorldReferenceData& world);

    void LoadAll(const SO_WorldReferenceData& world);
    void UnloadAll(const SO_WorldReferenceData& world);
    /// The pick-up and portal element models, shared by every world.
    void LoadAll(const PickUpData& pickUps);
    void UnloadAll(const PickUpData& pickUps);
    void LoadAll(const PortalData& portals);
    void UnloadAll(const PortalData& portals);

    bool IsLoaded(const std::string& path) const;
    /// How many holders the path has.
    int Holders(const std::string& path) const;
    bool Holds(const void* owner) const { return owners_.count(owner) != 0; }

    /// The game's one record (the run scene's streaming asks it).
    static WorldContentLoads& Shared();
    /// Everything released (tests, the end of a run scene).
    void Clear();

private:
    void Request(const void* owner, const std::string& name, const std::vector<std::string>& paths);
    void Release(const void* owner, const std::vector<std::string>& paths);

    std::map<std::string, int> holders_;
    std::set<const void*> owners_;
};
