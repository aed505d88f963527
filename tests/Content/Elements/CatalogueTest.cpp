/*
 * Walks the whole catalogue of map elements and checks their order, palette, options, road ends,
 * stored form and pictures. Elements are addressed by their index, which is also what a map holds,
 * so most loops run from 0 to the number of elements. The same setup serves two fixtures, one on
 * the plain engine and one that can draw. A map of all elements is used twice: once packed and
 * read back a hundred times, once drawn as a thumbnail.
 */
#include "Content/Content.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/ElementsGroup.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/PreviewLoader.h"
#include "Support/LogCapture.h"
#include "Support/PictureTest.h"

#include <set>

using namespace MapConstructor;

namespace {

// Takes the engine fixture as its base, so its constructor runs when the engine is already up.
// Content is registered before the manager that works with it.
template <class Engine>
struct WithCatalogue : Engine {
    WithCatalogue() {
        RegisterContent();
        Object::Create("Manager").Add<ConstructorManager>(
            ConstructorManager::Setup{.isInConstructor = true});
    }

    static ElementsIcons& Catalogue() { return ElementsIcons::Instance(); }
    static int Count() { return int(Catalogue().elements.size()); }
};

using ElementCatalogue = WithCatalogue<EngineTest>;
using CatalogueIcons = WithCatalogue<PictureTest>;

TEST_F(ElementCatalogue, KeepsTheOrderThatStoredMapsRelyOn) {
    constexpr int RELEASED = 169; // new types go after these
    std::string keys;
    for (int i = 0; i < RELEASED; ++i)
        keys += Catalogue().elements.at(size_t(i)) + "\n";
    // The hash covers the names in order, each closed by a line break, so a swap, a new name or an
    // insertion among them changes it. Names added behind them do not.
    EXPECT_EQ(FixedStringHash(keys), 16758125);
    EXPECT_EQ(Catalogue().GetElementIndex("Checkpoint Gate"), ElementData::CHECKPOINT_INDEX);
}

TEST_F(ElementCatalogue, OffersEveryElementOnceInThePalette) {
    // A multiset keeps repeats, so an element offered in two groups is counted twice and fails,
    // just like one that is offered nowhere.
    std::multiset<std::string> offered;
    for (const auto& group : ElementsManager::GlobalElementsGroup::Instance().Groups)
        for (const std::string& key : group.ElementsVisible())
            offered.insert(key);
    for (const std::string& key : Catalogue().elements)
        EXPECT_EQ(offered.count(key), 1u) << key;
    // Before the finish arch, which looks like a gate but counts for nothing.
    EXPECT_EQ(ElementsManager::GlobalElementsGroup::Instance().Groups.front().Elements.front(),
              "Checkpoint Gate");
}

TEST_F(ElementCatalogue, EveryOptionOfEveryElementWorksAndSharesItsMeshes) {
    const LogCapture log;
    // Lists the addresses of the meshes, so two elements compare equal only if they share them in
    // the same order.
    const auto meshesOf = [](const Element& element) {
        std::vector<const Mesh*> meshes;
        for (const auto* renderer : element.GetObject().GetAllInChildren<MeshRenderer>())
            meshes.push_back(renderer->GetMesh().get());
        return meshes;
    };
    for (int index = 0; index < Count(); ++index) {
        SCOPED_TRACE(Catalogue().elements[size_t(index)]);
        Element& element = *Catalogue().Create(index);
        EXPECT_EQ(meshesOf(element), meshesOf(*Catalogue().Create(index)));
        for (const PropertieInfo& row : element.GetPropertiesInfo()) {
            for (int32_t option = 0; option < std::ssize(row.data); ++option) {
                // Options are set one after another on the same element, so each row is tried with
                // the earlier rows left at their last option.
                row.setter(option);
                EXPECT_EQ(row.getter(), PropertieValue(option)) << row.name;
                EXPECT_FALSE(meshesOf(element).empty()) << row.name << " " << option;
            }
        }
        const auto colliders = element.GetObject().GetAllInChildren<Collider>();
        EXPECT_TRUE(std::any_of(colliders.begin(), colliders.end(), [](auto* collider) {
            return !collider->IsTrigger();
        })) << "the editor could not select it";
    }
    EXPECT_EQ(log.Errors(), 0);
}

// A car that drives up to an end is still on the road a metre before it, and off it just after.
TEST_F(ElementCatalogue, EveryRoadEndsWhereItSaysItDoes) {
    // Casts three rays, 1 m apart across the road, from 2 m above the end to 1 m below it. One hit
    // is enough. A negative distance lies before the end, a positive one beyond it.
    const auto roadUnder = [](const Pose& end, float along) {
        for (const float across : {-1.0f, 0.0f, 1.0f})
            if (Physics::Raycast({end * Vec3(across, 2, along), -end.Up()}, 3, Layer::Default))
                return true;
        return false;
    };
    int ends = 0;
    for (int index = 0; index < Count(); ++index) {
        SCOPED_TRACE(Catalogue().elements[size_t(index)]);
        // Elements stand 3000 m apart along x, so that a ray cannot meet the road of a neighbour.
        Element& element = *Catalogue().Create(index, {{3000.0f * float(index), 0, 0}});
        const auto check = [&](const std::string& setting) {
            for (const RoadEnds* road : element.GetObject().GetAllInChildren<RoadEnds>()) {
                for (const Pose& exit : road->Exits()) {
                    // Exits are given relative to the object that holds the road, so its pose
                    // comes first in the product.
                    const Pose end = road->GetObject().WorldPose() * exit;
                    EXPECT_TRUE(roadUnder(end, -1)) << setting << " at " << ToString(end.position);
                    EXPECT_FALSE(roadUnder(end, 1.5f))
                        << setting << " at " << ToString(end.position);
                    ++ends;
                }
            }
        };
        check("default");
        for (const PropertieInfo& row : element.GetPropertiesInfo()) {
            for (int32_t option = 0; option < std::ssize(row.data); ++option) {
                row.setter(option);
                // A frame passes so that the rays meet the road as the new option shapes it.
                RunFrames();
                check(row.name + " " + row.data[size_t(option)]);
            }
        }
        element.GetObject().Destroy();
    }
    // Guards against a pass in which hardly any road reported an end.
    EXPECT_GT(ends, 100);
}

TEST_F(ElementCatalogue, AMapOfEveryElementSurvivesAHundredRoundTrips) {
    ConstructorManager& manager = *ConstructorManager::Instance;
    MapData map = manager.GetMapData();
    for (int index = 0; index < Count(); ++index) {
        Element& element = *Catalogue().Create(index);
        // The index picks the option, so different elements take different ones: number 7 takes
        // option 1 of three. Both values of a Bool occur.
        for (const PropertieInfo& row : element.GetPropertiesInfo())
            if (row.type == PropertieType::Enum)
                row.setter(index % int32_t(row.data.size()));
            else if (row.type == PropertieType::Bool)
                row.setter(index % 2 == 0);
        // A checkpoint stands itself upright.
        const int tilt = index == ElementData::CHECKPOINT_INDEX ? 0 : 2111 * index;
        // The numbers are chosen to show rounding: 16'777'217 is 2²⁴ + 1, the first whole number
        // that a float cannot hold.
        map.elements.push_back({index,
                                {251 + 100'003 * index, -253 * index, 16'777'217 + index},
                                {tilt, 251 + 1999 * index, tilt / 3},
                                element.GetData()});
    }
    const MapData original = std::move(map).Sealed();

    // The map was moved from when it was sealed, so it is filled again from the original.
    map = original;
    for (int trip = 0; trip < 100; ++trip) {
        manager.SetMapData(map);
        RunFrames();
        const Bytes file = FileSaver::PackMapContent(manager.GetMapData().ToJson());
        // A refused file has no value, so value() throws and ends the test on that trip. Each trip
        // starts from the result of the last, so small losses would add up.
        map = MapLoader::ValidateMap(FileSaver::UnpackMapContent(file), "trip.gmf").value();
    }
    EXPECT_TRUE(map == original);
}

TEST_F(CatalogueIcons, AMapOfEveryElementGetsAThumbnailAndLeavesNothingBehind) {
    MapData map{.createdVersion = "1.4"};
    // Lays the elements out in rows of 13: number 14 stands in column 1 of row 1.
    for (int index = 0; index < Count(); ++index)
        map.elements.push_back({index, 100'000 * glm::ivec3(index % 13, 0, index / 13)});

    const LogCapture log;
    TexturePtr thumbnail;
    PreviewLoader::GetPreviewForMap(map, [&](TexturePtr picture) { thumbnail = picture; });
    ASSERT_TRUE(RunUntil([&] { return thumbnail != nullptr; }));
    const Bytes& pixels = thumbnail->GetImage().pixels;
    // Compares each byte with the one four places before it. They all agree only if every pixel
    // equals the first.
    EXPECT_FALSE(std::equal(pixels.begin() + 4, pixels.end(), pixels.begin())) << "it is blank";
    EXPECT_EQ(Object::Find<Element>(), nullptr);
    EXPECT_EQ(log.Errors(), 0);
}

// Set CONTACT_SHEET to the name of a PNG file to look at them all.
TEST_F(CatalogueIcons, EachShowsItsOwnElementWhole) {
    constexpr int SIZE = ElementsIcons::ICON_SIZE, COLUMNS = 13;
    // The number of rows is rounded up: 170 elements need 14 rows of 13.
    Image sheet(COLUMNS * SIZE, (Count() + COLUMNS - 1) / COLUMNS * SIZE);
    std::set<Bytes> seen;
    for (int index = 0; index < Count(); ++index) {
        const std::string& key = Catalogue().elements[size_t(index)];
        const Image& icon = Catalogue().GetElementSprite(key)->GetImage();
        int covered = 0, cutOff = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const Color pixel = icon.At(x, y);
                covered += pixel.a > 0.5f;
                // Within the icon the remainder is 0 only at the first and last pixel, so this
                // counts solid pixels on the outer edge, where an element would be cut off.
                cutOff += pixel.a > 0.5f && (x % (SIZE - 1) == 0 || y % (SIZE - 1) == 0);
                sheet.Set(index % COLUMNS * SIZE + x, index / COLUMNS * SIZE + y,
                          Lerp(Color::Hex(0x566480), pixel, pixel.a).WithAlpha(1));
            }
        }
        // More than one pixel in a hundred must be solid, which a blank icon fails.
        EXPECT_GT(covered, SIZE * SIZE / 100) << key;
        EXPECT_EQ(cutOff, 0) << key;
        // Inserting fails if the same pixels are already in the set, so two elements cannot have
        // identical icons.
        EXPECT_TRUE(seen.insert(icon.pixels).second) << key << " looks like another";
    }
    // Drawing the icons creates elements, and none of them may end up in the map.
    EXPECT_TRUE(ConstructorManager::Instance->GetMapData().elements.empty());
    if (const char* path = std::getenv("CONTACT_SHEET")) {
        EXPECT_FALSE(Files::Write(path, sheet.ToPng()));
    }
}

} // namespace
