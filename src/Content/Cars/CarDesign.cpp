/*
 * Reads the car tables from JSON into CarDesign values. LoadAll takes the names from the catalogue
 * table, and ReadCar builds each car from the table of that name, with one small reader for each
 * kind of part. Fields read with at() are required, and a missing one throws; those read with
 * value() or after contains() have a default. The sizes that handling needs are measured from the
 * finished shape at the end. An exception from any car ends the whole load, so there is no partial
 * list.
 */
#include "Content/Cars/CarDesign.h"

#include "Content/Cars/CarTables.h"

#include <fmt/format.h>

namespace {

constexpr float LINE_WIDTH = 0.011f;
constexpr int DISC_SIDES = 14;

// [x, y, x, y, ...]
std::vector<Vec2> ReadPoints(const Json& numbers) {
    std::vector<Vec2> points;
    // An odd count throws at the last pair, because at(i + 1) is past the end; an empty array
    // gives no points.
    for (size_t i = 0; i < numbers.size(); i += 2)
        points.emplace_back(numbers.at(i).get<float>(), numbers.at(i + 1).get<float>());
    return points;
}

Vec3 ReadVec3(const Json& numbers) {
    // Fewer than three numbers throw, and further ones are ignored.
    return {numbers.at(0).get<float>(), numbers.at(1).get<float>(), numbers.at(2).get<float>()};
}

Spline ReadSpline(const Json& table, const char* key) {
    std::vector<Vec2> points = ReadPoints(table.at(key));
    if (points.size() < 2)
        throw std::runtime_error(fmt::format("'{}' needs two points", key));
    return Spline(std::move(points));
}

// The name of a style, or a colour for glossy trim.
Style ReadStyle(const Json& name) {
    static const std::map<std::string, Style> STYLES{
        {"paint", Styles::PAINT},    {"black", Styles::BLACK}, {"plastic", Styles::PLASTIC},
        {"chrome", Styles::CHROME},  {"steel", Styles::STEEL}, {"white", Styles::WHITE},
        {"lamp", Styles::HEAD_LAMP}, {"amber", Styles::AMBER}, {"brake", Styles::BRAKE_LAMP}};
    // The entry has to be a string, as its conversion to the map's key throws otherwise.
    const auto found = STYLES.find(name);
    return found != STYLES.end() ? found->second : Style{Finish::Gloss, ReadColor(name)};
}

// `end` is 1 for the front and -1 for the rear.
AxleDesign ReadAxle(const Json& car, const char* key, float end) {
    const Json& axle = car.at(key);
    // A wheelbase of 2.6 puts the front axle at z = 1.3 and the rear at -1.3. Wheelbase and track
    // belong to the car, so both axles share them; radius, width, arch and flare are their own.
    return {end * car.at("wheelbase").get<float>() / 2,
            car.at("track").get<float>() / 2,
            axle.at("radius"),
            axle.at("width"),
            axle.at("arch"),
            axle.at("flare")};
}

EndDesign ReadEnd(const Json& end) {
    return {end.at("z"), end.at("sweep"), ReadSpline(end, "setback")};
}

BodyDesign ReadBody(const Json& body) {
    return {ReadEnd(body.at("nose")),   ReadEnd(body.at("tail")),   ReadSpline(body, "halfWidth"),
            ReadSpline(body, "bottom"), ReadSpline(body, "centre"), ReadSpline(body, "shoulder"),
            ReadSpline(body, "flank"),  body.at("edgeRadius")};
}

ScreenDesign ReadScreen(const Json& screen) {
    return {screen.at("base"), screen.at("roof"), screen.at("sweep"), screen.at("pillar")};
}

CabinDesign ReadCabin(const Json& cabin) {
    return {ReadScreen(cabin.at("front")), ReadScreen(cabin.at("rear")),
            cabin.at("baseHalfWidth"),     cabin.at("roofHalfWidth"),
            ReadSpline(cabin, "roof"),     ReadPoints(cabin.at("windows")),
            cabin.value("glazed", true),   cabin.at("seat")};
}

// A line gives one outline for each of its stretches.
std::vector<Outline> ReadOutlines(const Json& shape) {
    // The first key present decides, in the order disc, line, box, shape; with none of them, at()
    // throws on "shape".
    if (shape.contains("disc")) {
        // The centre's x and y, then the radius.
        const Vec3 disc = ReadVec3(shape["disc"]);
        return {DiscOutline(Vec2(disc), disc.z, DISC_SIDES)};
    }
    if (shape.contains("line")) {
        const std::vector<Vec2> points = ReadPoints(shape["line"]);
        std::vector<Outline> stretches;
        // Three points give two stretches, and a single point gives none. Neighbouring points have
        // to differ, since a step of zero length has no direction to normalize.
        for (size_t i = 1; i < points.size(); ++i) {
            // Half the line's width long, so that across, the same vector turned by 90 degrees,
            // reaches from the middle to either edge.
            const Vec2 along =
                glm::normalize(points[i] - points[i - 1]) * (shape.value("width", LINE_WIDTH) / 2);
            const Vec2 across(-along.y, along.x);
            // Each end runs on by a quarter of the width, so stretches overlap where the line
            // bends: at a width of 0.02 that is 0.005.
            const Vec2 from = points[i - 1] - along / 2.0f, to = points[i] + along / 2.0f;
            stretches.push_back({from - across, to - across, to + across, from + across});
        }
        return stretches;
    }
    const Outline points = ReadPoints(shape.at(shape.contains("box") ? "box" : "shape"));
    // Two points are opposite corners of a box, under either key; more are the outline itself.
    return {RoundCorners(points.size() == 2 ? BoxOutline(points[0], points[1]) : points,
                         shape.value("round", 0.0f))};
}

void ReadMark(const Json& row, View view, std::vector<MarkDesign>& marks) {
    // A line counts as fine unless the row says otherwise, and AddMark leaves fine marks out of
    // any model but the near one.
    MarkDesign mark{.view = view,
                    .style = ReadStyle(row.at("style")),
                    .layer = row.value("layer", 1),
                    .raise = row.value("raise", 0.0f),
                    .fine = row.value("fine", row.contains("line"))};
    if (row.contains("from"))
        mark.from = row["from"].get<float>();
    if (row.contains("rim"))
        mark.rim = ReadStyle(row["rim"]);
    // How many, and the step from one to the next.
    const Vec3 repeat = row.contains("repeat") ? ReadVec3(row["repeat"]) : Vec3(1, 0, 0);
    for (const Outline& outline : ReadOutlines(row)) {
        mark.outline = outline;
        for (int i = 0; i < int(repeat.x); ++i) {
            // Stored before the shift, so the first copy stays where the table puts it.
            marks.push_back(mark);
            for (Vec2& point : mark.outline)
                point += Vec2(repeat.y, repeat.z);
        }
    }
}

// Overwrites these fields of the handling read from the table, so that it agrees with the car as
// drawn. Axles, body and cabin have to be filled in first.
void MeasureForHandling(CarDesign& car) {
    const AxleDesign &front = car.frontAxle, &rear = car.rearAxle;
    Handling& handling = car.handling;
    // With the nose at 2.1 and the tail at -1.9, the length is 4 and the centre lies at 0.1.
    handling.length = car.body.nose.z - car.body.tail.z;
    handling.bodyCenter = (car.body.nose.z + car.body.tail.z) / 2;
    // Over the outer sides of the front wheels: 0.75 to each wheel's centre and a width of 0.2
    // make 1.7.
    handling.width = 2 * front.wheelX + front.wheelWidth;
    handling.height = car.cabin.roof.At(car.cabin.seatZ);
    handling.wheelbase = front.z - rear.z;
    handling.track = 2 * front.wheelX;
    handling.wheelRadius = front.wheelRadius;
    handling.wheelWidth = front.wheelWidth;
    // A rear radius of 0.36 against 0.3 in front gives 1.2. The front wheel is the divisor, so its
    // radius and width must not be zero.
    handling.rearWheelScale = {rear.wheelRadius / front.wheelRadius,
                               rear.wheelWidth / front.wheelWidth};
}

// True for 'replay'. Any other word throws, so a misspelt one cannot pass for the default,
// 'state'.
bool ReadSync(const std::string& sync) {
    if (sync != "state" && sync != "replay")
        throw std::runtime_error(
            fmt::format("a car's sync is 'state' or 'replay', not '{}'", sync));
    return sync == "replay";
}

CarDesign ReadCar(const std::string& name, const Json& table) {
    // Designated initializers have to keep the order in which CarDesign declares its fields.
    CarDesign car{.name = name,
                  .price = table.at("price"),
                  .paint = ReadColor(table.at("paint")),
                  .rimPaint = ReadColor(table.at("rimPaint")),
                  .wheel = table.at("wheel"),
                  .handling = Handling::FromJson(table.at("handling")),
                  .replayed = ReadSync(table.value("sync", std::string("state"))),
                  .frontAxle = ReadAxle(table, "frontAxle", 1),
                  .rearAxle = ReadAxle(table, "rearAxle", -1),
                  .body = ReadBody(table.at("body")),
                  .cabin = ReadCabin(table.at("cabin")),
                  .archLips = ReadStyle(table.at("archLips")),
                  .stockSpoiler = ReadStyle(table.at("stockSpoiler")),
                  .plateHeight = table.at("plateHeight"),
                  .spoilerFoot = ReadPoints(table.at("spoilerFoot")).at(0)};
    if (const auto stickers = table.find("stickers"); stickers != table.end())
        car.stickers = ReadPoints(*stickers);
    for (const Json& well : ArrayField(table, "wells"))
        car.wells.push_back({ReadOutlines(well).at(0), well.at("floor")});
    // Marks are stored view by view in this order, and within a view in the order of the table;
    // BuildBodywork adds them in the same order.
    for (const auto& [key, view] : {std::pair("front", View::Front), std::pair("rear", View::Rear),
                                    std::pair("side", View::Side), std::pair("top", View::Top)})
        for (const Json& row : ArrayField(table, key))
            ReadMark(row, view, car.marks);
    for (const Json& block : ArrayField(table, "blocks"))
        car.blocks.push_back({ReadVec3(block.at("at")), ReadVec3(block.at("size")),
                              block.contains("turn") ? ReadVec3(block["turn"]) : Vec3(0),
                              ReadStyle(block.at("style"))});
    MeasureForHandling(car);
    return car;
}

} // namespace

std::vector<CarDesign> CarDesign::LoadAll() {
    std::vector<CarDesign> cars;
    // The cars come out in the order of the catalogue.
    for (const std::string name : ReadCarTable("catalogue"))
        cars.push_back(ReadCar(name, ReadCarTable(name)));
    return cars;
}
