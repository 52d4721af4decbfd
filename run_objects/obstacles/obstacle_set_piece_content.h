#pragma once
// The authored set pieces, read from content/obstacles/set_pieces.json. A file with any problem
// is reported (file, field, problem) and no set piece is loaded.
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "platform/json.h"
#include "run_objects/obstacles/obstacle_set_piece.h"

class ObstacleSetPieceContent {
public:
    static constexpr const char* kPath = "obstacles/set_pieces.json";

    std::vector<ObstacleSetPiece> setPieces;

    const ObstacleSetPiece* Find(const std::string& name) const;
    /// The set piece that animates this model, or null.
    const ObstacleSetPiece* ForModel(const std::string& modelName) const;
    /// Loads from the content folder; false (logged) when missing or malformed.
    bool Load();
    /// The same, with the problems noted instead of logged.
    bool Load(ContentProblems& problems);
    /// Reads a parsed document; false with its problems noted when it is malformed (nothing kept).
    bool Read(const engine::Json& doc, ContentProblems& problems);

    /// The game's set pieces, loaded on first use.
    static const ObstacleSetPieceContent& Shared();

private:
    bool ReadFile(ContentFile& file);
};
