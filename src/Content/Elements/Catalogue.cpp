/*
 * Holds the table of placeable elements and registers it with Assets in three forms: a template
 * for each row, the list of all keys in row order, and the palette sorted into groups.
 * RegisterElements walks the table once and feeds all three from the same row, so they agree on
 * the keys. Afterwards it changes only the order inside two palette groups; the list of keys keeps
 * the order of the table, on which the type ids rest. Building the table already registers
 * templates, because the pipe kinds register their pieces while their rows are made.
 */
#include "Content/Elements/Catalogue.h"

#include "Content/Elements/Kinds.h"
#include "Content/Elements/Props.h"
#include "Content/Elements/Roads.h"
#include "Content/Elements/Solids.h"
#include "Engine/Render/StaticElement.h"
#include "Map/Elements/ElementsGroup.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/SpeedElements.h"

using namespace MapConstructor;

namespace {

// The value is used as a plain index into the list from EmptyGroups, and the enum is unscoped so
// that it converts to one. RACE is 0 and SCENERY is 10, so that list needs eleven entries. A new
// group has to go into both at the same place, or rows land under the wrong heading or past the
// end.
enum Group {
    // Filled from ids 137 to 142. The gate comes last of these in the table, and is brought to the
    // front when the palette is built.
    RACE,
    ROADS,
    CURVES,
    SLOPES,
    // The two bounce ramps are Fixed and offer no settings; the other rows are Surfaced, with
    // colour and snow.
    RAMPS,
    STUNTS,
    // The pipes, half pipes and the cap are put together from pieces that have templates of their
    // own, while the entries and exits are single models like a road.
    PIPES,
    BLOCKS,
    BARRIERS,
    // These rows all use Prop: the function builds the obstacle and returns its moving component,
    // which is then handed to the element that sets it.
    HAZARDS,
    // Takes its first element, the Finish Arch, from id 136, far from the rest, which start at
    // 158.
    SCENERY
};

// In the order of Group.
std::vector<ElementsManager::ElementsGroup> EmptyGroups() {
    // Only the icon and the name of a group are given here, and the name is a key for the strings.
    // Its lists of elements and flags start empty and grow in step with the table.
    return {{"flag-checkered", "element.group.race"},
            {"road", "element.group.roads"},
            {"subdirectory-arrow-right", "element.group.curves"},
            {"trending-up", "element.group.slopes"},
            {"chart-areaspline", "element.group.ramps"},
            {"reload", "element.group.stunts"},
            {"chart-arc", "element.group.pipes"},
            {"cube-outline", "element.group.blocks"},
            {"block-helper", "element.group.barriers"},
            {"alert", "element.group.hazards"},
            {"pine-tree", "element.group.scenery"}};
}

// One row of the table. The table is a temporary that lives only while RegisterElements loops over
// it, so whatever must last is copied out of the row.
struct Entry {
    // Must be unique. It names the template, and Kinds finds the shared model by the name of the
    // instance, so a second row with the same key would show the model of whichever was built
    // first. "Checkpoint Gate" and "Finish Arch" are also compared as text in RegisterElements:
    // after a rename here alone, the partition there would quietly move nothing.
    const char* key;
    // Has no say in the type id, so an element can change its group without harm to stored maps.
    Group group;
    // Made once for the row and run again for every instance, so it has to own what it captures.
    // The kinds capture their shapes and keys by value for this reason.
    Template fill;
};

// A row's position is the type id that maps store: never move or remove one, and add at the end.
// The numbers are the id of the row below them.
std::vector<Entry> Table() {
    using namespace Elements;
    using namespace Kinds;
    using namespace Props;
    using namespace Roads;
    using namespace Solids;
    using enum Hue;
    // Pipe, HalfPipe and Cap register templates as these rows are evaluated, so each call of this
    // function repeats that work. Their name argument is the row's own key and the start of the
    // piece keys, so it has to stay unique as well. Left rows take a negative angle, offset or
    // side, and right rows the same number with a plus: Curve(-90, 50) against Curve(90, 50). The
    // wall rows hang together by 70: an entry twists from 0 to it, corners and rides take it, and
    // an exit twists from it back to 0, so a change to one concerns them all.
    return {
        // 0
        {"Road 10", ROADS, Surfaced(Orange, Straight(10))},
        {"Road 20", ROADS, Surfaced(Orange, Straight(20))},
        {"Road 40", ROADS, Surfaced(Orange, Straight(40))},
        {"Road 80", ROADS, Surfaced(Orange, Straight(80))},
        {"Road 160", ROADS, Surfaced(Orange, Straight(160))},
        {"Open Road 10", ROADS, Surfaced(Yellow, Straight(10, Edge::Kerb))},
        {"Open Road 20", ROADS, Surfaced(Yellow, Straight(20, Edge::Kerb))},
        {"Open Road 40", ROADS, Surfaced(Yellow, Straight(40, Edge::Kerb))},
        {"Open Road 80", ROADS, Surfaced(Yellow, Straight(80, Edge::Kerb))},
        {"Narrow Road 20", ROADS, Surfaced(Red, Straight(20, Edge::Kerb, NARROW))},
        {"Narrow Road 60", ROADS, Surfaced(Red, Straight(60, Edge::Kerb, NARROW))},
        {"Wide Road 40", ROADS, Surfaced(Blue, Straight(40, Edge::Rail, WIDE))},
        {"Wide Road 80", ROADS, Surfaced(Blue, Straight(80, Edge::Rail, WIDE))},
        {"Road To Narrow", ROADS, Surfaced(Red, Taper(WIDTH, NARROW))},
        {"Narrow To Road", ROADS, Surfaced(Red, Taper(NARROW, WIDTH))},
        {"Road To Wide", ROADS, Surfaced(Blue, Taper(WIDTH, WIDE))},
        {"Wide To Road", ROADS, Surfaced(Blue, Taper(WIDE, WIDTH))},
        {"Beam Road", ROADS, Surfaced(Red, Straight(40, Edge::Kerb, 2))},
        {"Planks", ROADS, Surfaced(Red, Planks())},
        {"Crossing", ROADS, Surfaced(Orange, Crossing())},
        {"Fork", ROADS, Surfaced(Orange, Fork())},
        {"Channel", ROADS, Surfaced(Cyan, Channel(0))},
        {"Dead End", ROADS, Surfaced(Green, DeadEnd())},

        // 23
        {"Bend 15 Left", CURVES, Surfaced(Green, Curve(-15, 160))},
        {"Bend 15 Right", CURVES, Surfaced(Green, Curve(15, 160))},
        {"Bend 45 Left", CURVES, Surfaced(Green, Curve(-45, 80))},
        {"Bend 45 Right", CURVES, Surfaced(Green, Curve(45, 80))},
        {"Tight Corner Left", CURVES, Surfaced(Green, Curve(-90, 30))},
        {"Tight Corner Right", CURVES, Surfaced(Green, Curve(90, 30))},
        {"Corner Left", CURVES, Surfaced(Green, Curve(-90, 50))},
        {"Corner Right", CURVES, Surfaced(Green, Curve(90, 50))},
        {"Long Corner Left", CURVES, Surfaced(Green, Curve(-90, 90))},
        {"Long Corner Right", CURVES, Surfaced(Green, Curve(90, 90))},
        {"Hairpin Left", CURVES, Surfaced(Red, Curve(-180, 30))},
        {"Hairpin Right", CURVES, Surfaced(Red, Curve(180, 30))},
        {"Open Corner Left", CURVES, Surfaced(Yellow, Curve(-90, 50, Edge::Kerb))},
        {"Open Corner Right", CURVES, Surfaced(Yellow, Curve(90, 50, Edge::Kerb))},
        {"Banked Corner Left", CURVES, Surfaced(Blue, Banked(-90, 60, 25))},
        {"Banked Corner Right", CURVES, Surfaced(Blue, Banked(90, 60, 25))},
        {"Banked Hairpin Left", CURVES, Surfaced(Blue, Banked(-180, 40, 30))},
        {"Banked Hairpin Right", CURVES, Surfaced(Blue, Banked(180, 40, 30))},
        {"Lane Change Left", CURVES, Surfaced(Orange, Shift({-20, 0, 90}))},
        {"Lane Change Right", CURVES, Surfaced(Orange, Shift({20, 0, 90}))},
        {"Chicane Left", CURVES, Surfaced(Orange, Weave({-10, 0, 60}))},
        {"Chicane Right", CURVES, Surfaced(Orange, Weave({10, 0, 60}))},
        {"Channel Corner Left", CURVES, Surfaced(Cyan, Channel(-90))},
        {"Channel Corner Right", CURVES, Surfaced(Cyan, Channel(90))},

        // 47
        {"Climb 5", SLOPES, Surfaced(Violet, Shift({0, 5, 70}))},
        {"Climb 10", SLOPES, Surfaced(Violet, Shift({0, 10, 100}))},
        {"Climb 20", SLOPES, Surfaced(Violet, Shift({0, 20, 140}))},
        {"Descent 5", SLOPES, Surfaced(Violet, Shift({0, -5, 70}))},
        {"Descent 10", SLOPES, Surfaced(Violet, Shift({0, -10, 100}))},
        {"Descent 20", SLOPES, Surfaced(Violet, Shift({0, -20, 140}))},
        {"Hump", SLOPES, Surfaced(Pink, Weave({0, 5, 40}))},
        {"Dip", SLOPES, Surfaced(Pink, Weave({0, -5, 40}))},
        {"Waves", SLOPES, Surfaced(Pink, Weave({0, 1, 15}, 3))},
        {"Pitch Up 15", SLOPES, Surfaced(Violet, Pitch(15, 120))},
        {"Pitch Down 15", SLOPES, Surfaced(Violet, Pitch(-15, 200))},
        {"Pitch Up 45", SLOPES, Surfaced(Violet, Pitch(45, 60))},
        {"Pitch Down 45", SLOPES, Surfaced(Violet, Pitch(-45, 120))},
        {"Spiral Up Left", SLOPES, Surfaced(Cyan, Spiral(-1, 20))},
        {"Spiral Up Right", SLOPES, Surfaced(Cyan, Spiral(1, 20))},
        {"Spiral Down Left", SLOPES, Surfaced(Cyan, Spiral(-1, -20))},
        {"Spiral Down Right", SLOPES, Surfaced(Cyan, Spiral(1, -20))},

        // 64
        {"Kicker 10", RAMPS, Surfaced(Orange, Kicker(10, 80))},
        {"Kicker 20", RAMPS, Surfaced(Orange, Kicker(20, 60))},
        {"Kicker 30", RAMPS, Surfaced(Orange, Kicker(30, 50))},
        {"Kicker 45", RAMPS, Surfaced(Orange, Kicker(45, 40))},
        {"Twisted Kicker Left", RAMPS, Surfaced(Violet, Kicker(18, 90, -25))},
        {"Twisted Kicker Right", RAMPS, Surfaced(Violet, Kicker(18, 90, 25))},
        {"Small Wedge", RAMPS, Surfaced(Yellow, Wedge({5, 1, 8}))},
        {"Wedge", RAMPS, Surfaced(Yellow, Wedge({WIDTH, 2.5f, 15}))},
        {"Big Wedge", RAMPS, Surfaced(Yellow, Wedge({WIDTH, 5, 30}))},
        {"Two Wheel Wedge", RAMPS, Surfaced(Yellow, Wedge({1.5f, 1.5f, 10}))},
        {"Table Top", RAMPS, Surfaced(Green, TableTop())},
        {"Landing", RAMPS, Surfaced(Green, Landing())},
        {"Quarter Pipe", RAMPS, Surfaced(Blue, QuarterPipe())},
        {"Bounce Ramp", RAMPS, Fixed([](Object& ramp) { AddBounceRamp(ramp, 6); })},
        {"Wide Bounce Ramp", RAMPS, Fixed([](Object& ramp) { AddBounceRamp(ramp, WIDTH); })},

        // 79
        {"Loop Left", STUNTS, Surfaced(Red, Loop(16, -9))},
        {"Loop Right", STUNTS, Surfaced(Red, Loop(16, 9))},
        {"Big Loop Left", STUNTS, Surfaced(Red, Loop(26, -5.6f))},
        {"Big Loop Right", STUNTS, Surfaced(Red, Loop(26, 5.6f))},
        {"Corkscrew Left", STUNTS, Surfaced(Violet, Loop(12, -35))},
        {"Corkscrew Right", STUNTS, Surfaced(Violet, Loop(12, 35))},
        {"Half Loop", STUNTS, Surfaced(Red, Pitch(180, 20))},
        {"Half Roll", STUNTS, Surfaced(Violet, Twist(0, 180, 120))},
        {"Wall Entry Left", STUNTS, Surfaced(Blue, Twist(0, -70, 60))},
        {"Wall Entry Right", STUNTS, Surfaced(Blue, Twist(0, 70, 60))},
        {"Wall Corner Left", STUNTS, Surfaced(Blue, Wall(-70, -90))},
        {"Wall Corner Right", STUNTS, Surfaced(Blue, Wall(70, 90))},
        {"Wall Ride Left", STUNTS, Surfaced(Blue, Wall(-70, 0))},
        {"Wall Ride Right", STUNTS, Surfaced(Blue, Wall(70, 0))},
        {"Wall Exit Left", STUNTS, Surfaced(Blue, Twist(-70, 0, 60))},
        {"Wall Exit Right", STUNTS, Surfaced(Blue, Twist(70, 0, 60))},
        {"Bowl", STUNTS, Surfaced(Cyan, Bowl(40))},
        {"Ring", STUNTS, Colored(Orange, Ring(6))},
        {"Big Ring", STUNTS, Colored(Pink, Ring(12))},

        // 98
        {"Pipe Left", PIPES, Kinds::Pipe("Pipe Left", BIG_PIPE, -1)},
        {"Pipe Right", PIPES, Kinds::Pipe("Pipe Right", BIG_PIPE, 1)},
        {"Small Pipe Left", PIPES, Kinds::Pipe("Small Pipe Left", SMALL_PIPE, -1)},
        {"Small Pipe Right", PIPES, Kinds::Pipe("Small Pipe Right", SMALL_PIPE, 1)},
        {"Half Pipe Left", PIPES, HalfPipe("Half Pipe Left", Length::Long, -1)},
        {"Half Pipe Right", PIPES, HalfPipe("Half Pipe Right", Length::Long, 1)},
        {"Short Half Pipe Left", PIPES, HalfPipe("Short Half Pipe Left", Length::Short, -1)},
        {"Short Half Pipe Right", PIPES, HalfPipe("Short Half Pipe Right", Length::Short, 1)},
        {"Pipe Cap", PIPES, Cap("Pipe Cap")},
        {"Pipe Entry", PIPES, Surfaced(Orange, PipeMouth(360, Funnel::In))},
        {"Pipe Exit", PIPES, Surfaced(Orange, PipeMouth(360, Funnel::Out))},
        {"Half Pipe Entry", PIPES, Surfaced(Orange, PipeMouth(180, Funnel::In))},
        {"Half Pipe Exit", PIPES, Surfaced(Orange, PipeMouth(180, Funnel::Out))},

        // 111
        {"Platform 20", BLOCKS, Surfaced(Blue, Platform({20, 20}))},
        {"Platform 40", BLOCKS, Surfaced(Blue, Platform({40, 40}))},
        {"Platform 80", BLOCKS, Surfaced(Blue, Platform({80, 80}))},
        {"Stepping Stone", BLOCKS, Surfaced(Lime, RoundPlatform(14, 6))},
        {"Round Platform", BLOCKS, Surfaced(Green, RoundPlatform(50, 48))},
        {"Cube", BLOCKS, Surfaced(Red, Block({5, 5, 5}))},
        {"Big Cube", BLOCKS, Surfaced(Violet, Block({20, 20, 20}))},
        {"Slab", BLOCKS, Surfaced(Cyan, Block({WIDTH, 2.5f, 20}))},
        {"Girder", BLOCKS, Surfaced(Yellow, Block({2.5f, 2.5f, 40}))},
        {"Pillar", BLOCKS, Colored(Grey, Pillar(1.5f, 10))},
        {"Tall Pillar", BLOCKS, Colored(Grey, Pillar(2.5f, 40))},
        {"Mound", BLOCKS, Surfaced(Lime, Dome(6, 1))},
        {"Hill", BLOCKS, Surfaced(Lime, Dome(30, 7))},

        // 124
        {"Barrier", BARRIERS, Colored(Red, Barrier(WIDTH / 2))},
        {"Road Block", BARRIERS, Colored(Red, Barrier(WIDTH))},
        {"Wall", BARRIERS, Colored(Grey, Block({20, 10, 1}))},
        {"Gateway", BARRIERS, Colored(Red, WallWithGap(0, {5, 4}))},
        {"Side Gateway", BARRIERS, Colored(Red, WallWithGap(4, {5, 4}))},
        {"Low Bridge", BARRIERS, Colored(Blue, WallWithGap(0, {WIDTH, 2.8f}))},
        {"Bollards", BARRIERS, Colored(Red, Bollards())},
        {"Slalom", BARRIERS, Colored(Blue, Slalom())},
        {"Traffic Cone", BARRIERS, Colored(Orange, TrafficCone())},
        {"Tyre Stack", BARRIERS, Colored(Red, TyreStack())},
        {"Speed Bumps", BARRIERS, Snowable(SpeedBumps())},
        {"Guard Rail", BARRIERS, Colored(White, Block({0.8f, 1.3f, 20}))},

        // 136
        {"Finish Arch", SCENERY, Colored(Green, FinishArch())}, // only a decoration
        {"Boost Pad", RACE, Prop<BoosterElement>(AddBoostPad, 6.0f)},
        {"Wide Boost Pad", RACE, Prop<BoosterElement>(AddBoostPad, WIDTH - 1)},
        {"Boost Ring", RACE, Prop<BoosterElement>(AddBoostRing)},
        {"Slow Down Pad", RACE, Fixed([](Object& pad) { AddSlowDownPad(pad, 6); })},
        {"Wide Slow Down Pad", RACE, Fixed([](Object& pad) { AddSlowDownPad(pad, WIDTH - 1); })},
        {"Checkpoint Gate", RACE, Checkpoint()},

        // 143
        {"Swinging Ball", HAZARDS, Prop<PendulumElement>(AddPendulum, Bob::Ball)},
        {"Swinging Hammer", HAZARDS, Prop<PendulumElement>(AddPendulum, Bob::Hammer)},
        {"Swinging Blade", HAZARDS, Prop<PendulumElement>(AddPendulum, Bob::Blade)},
        {"Sliding Sign", HAZARDS, Prop<MoveElement>(AddSlidingSign)},
        {"Sliding Wall", HAZARDS, Prop<MoveElement>(AddSlidingBlock, Vec3(8, 4, 1.5f))},
        {"Sliding Road", HAZARDS, Prop<MoveElement>(AddSlidingRoad)},
        {"Windmill 2", HAZARDS, Prop<WindmillElement>(AddWindmill, 2)},
        {"Windmill 4", HAZARDS, Prop<WindmillElement>(AddWindmill, 4)},
        {"Sweeper", HAZARDS, Prop<WindmillElement>(AddSweeper)},
        {"Turntable", HAZARDS, Prop<WindmillElement>(AddTurntable)},
        {"Piston", HAZARDS, Prop<TrapElement>(AddPiston)},
        {"Rising Posts", HAZARDS, Prop<TrapElement>(AddRisingPosts)},
        {"Crusher", HAZARDS, Prop<TrapElement>(AddCrusher)},
        {"Flipper", HAZARDS, Prop<TrapElement>(AddFlipper)},
        {"Swing Gate", HAZARDS, Prop<TrapElement>(AddSwingGate)},

        // 158
        {"Tree", SCENERY, Snowable(Trees(1))},
        {"Grove", SCENERY, Snowable(Trees(5))},
        {"Island", SCENERY, Snowable(Island(16))},
        {"Big Island", SCENERY, Snowable(Island(40))},
        {"Balloon", SCENERY, Plain(Balloon())},
        {"Cloud", SCENERY, Plain(Cloud())},
        {"Arch", SCENERY, Colored(Orange, Arch())},
        {"Chevrons Left", SCENERY, Plain(ChevronBoard(-1))},
        {"Chevrons Right", SCENERY, Plain(ChevronBoard(1))},
        {"Flag", SCENERY, Colored(Red, Flag())},
        {"Lamp Post", SCENERY, Colored(Grey, LampPost())},
    };
}

} // namespace

void RegisterElements() {
    std::vector<std::string> keys;
    // Shared, because the factory registered at the end keeps the palette alive after this
    // function returns.
    auto palette = std::make_shared<ElementsManager::GlobalElementsGroup>();
    // Has to come before the loop, which indexes the groups without checking that they exist.
    palette->Groups = EmptyGroups();
    for (const Entry& entry : Table()) {
        // The fill is copied into the template, since the row it comes from is gone when the loop
        // ends and the template is run later, whenever an element is made.
        Assets::RegisterTemplate(entry.key, [fill = entry.fill](Object& object) {
            // Runs first, so that the static element joins an object that already has what its row
            // puts on it.
            fill(object);
            // Whatever moves leaves the batch by itself.
            object.Add<StaticBatching::StaticElement>();
        });
        // No row is skipped, so the index in this list equals the type id: keys[0] is "Road 10"
        // and keys[142] is "Checkpoint Gate". The palette gets its own copies of the strings, and
        // reordering them below leaves this list alone.
        keys.emplace_back(entry.key);
        palette->Groups[entry.group].Elements.emplace_back(entry.key);
        // One flag for each element, at the same index as its key. The partitions below move the
        // keys and not the flags, which makes no difference as long as all flags are false; with a
        // true one among them, it would end up beside another element.
        palette->Groups[entry.group].IsInvisible.push_back(false);
    }
    // The gate leads its group: a new player looks there first, and no race runs without three.
    std::vector<std::string>& race = palette->Groups[RACE].Elements;
    // The stable form keeps the other keys in table order. Boost Pad, Wide Boost Pad, Boost Ring,
    // the two slow down pads and then the gate become the gate, followed by those five as they
    // were.
    std::stable_partition(race.begin(), race.end(),
                          [](const std::string& key) { return key == "Checkpoint Gate"; });
    // The chequered arch looks like a finish and is none: at the end of the scenery, not where a
    // newcomer looks for the finish.
    std::vector<std::string>& scenery = palette->Groups[SCENERY].Elements;
    // The test is the other way round here, so all keys but one count as the front part. Finish
    // Arch, first by its id of 136, ends up behind Lamp Post, and Tree now leads the group.
    std::stable_partition(scenery.begin(), scenery.end(),
                          [](const std::string& key) { return key != "Finish Arch"; });
    // The factory owns a copy of the keys, as the local list dies with this function.
    Assets::Register<ElementsIcons>(ElementsIcons::ASSET_KEY,
                                    [keys] { return std::make_shared<ElementsIcons>(keys); });
    // Hands out the one palette built above instead of making a new one, so a change made through
    // one pointer is seen through the others.
    Assets::Register<ElementsManager::GlobalElementsGroup>(
        ElementsManager::GlobalElementsGroup::ASSET_KEY, [palette] { return palette; });
}
