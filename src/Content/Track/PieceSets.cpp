#include "Content/Track/PieceSets.h"

#include "Engine/Assets/Assets.h"
#include "Race/Course/MapGenerator.h"

namespace PieceSets {
namespace {

constexpr int EASY_PRICE = 60;
constexpr int MEDIUM_PRICE = 100;

void RegisterSet(const char* key, std::span<const PieceDesign> designs, int pricePerElement) {
    MapObjects set{pricePerElement};
    for (const PieceDesign& design : designs) {
        RegisterPiece(design);
        set.objects.emplace_back(design.key);
    }
    Assets::Register<MapObjects>(key, [set] { return std::make_shared<MapObjects>(set); });
}

} // namespace

void Register() {
    RegisterSet(KEYS[0], Easy(), EASY_PRICE);
    RegisterSet(KEYS[1], Medium(), MEDIUM_PRICE);
}

} // namespace PieceSets
