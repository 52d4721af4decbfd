#pragma once
// The authored set pieces, read from content/obstacles/set_pieces.json. A file that cannot be
// used is reported with its path, the entry and what is wrong, and no set piece is loaded.
#include <string>
#include <vector>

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
    /// Reads a parsed document; false with `error` filled when it is malformed (nothing kept).
    bool Read(const engine::Json& doc, std::string& error);

    /// The game's set pieces, loaded on first use.
    static const ObstacleSetPieceContent& Shared();
};
