/*
 * Turns tuner holders into JSON text and back. Each Fields overload hands its holder's keys and
 * members to a callable, which is either a Writer that stores them in an object or a Reader that
 * fills them from one; vectors and stickers recurse through the same overloads. A field added to a
 * Fields list is thereby both written and read. The text does not say which kind of holder it came
 * from, so ReadHolder learns that from its defaults.
 */
#include "Tuning/Tuners/Holders.h"

#include "Core/Json.h"

namespace {

using StickerList = std::shared_ptr<const std::vector<Sticker>>;

// Each holder lists its fields once, in their JSON order, for reading and writing alike.

void Fields(ColorHolder& holder, const auto& field) {
    field("r", holder.r), field("g", holder.g), field("b", holder.b);
}

void Fields(PaintHolder& holder, const auto& field) {
    // The base's channels go into the same object, not a nested one.
    Fields(static_cast<ColorHolder&>(holder), field);
    field("r2", holder.r2), field("g2", holder.g2), field("b2", holder.b2), field("t", holder.t);
}

void Fields(WheelPaintHolder& holder, const auto& field) {
    Fields(static_cast<ColorHolder&>(holder), field);
    field("s", holder.s), field("m", holder.m), field("d", holder.d), field("t", holder.t);
}

void Fields(GlassHolder& holder, const auto& field) {
    field("v", holder.v);
}

void Fields(VariantHolder& holder, const auto& field) {
    field("i", holder.i);
}

void Fields(Vec3& vector, const auto& field) {
    field("x", vector.x), field("y", vector.y), field("z", vector.z);
}

void Fields(Sticker& sticker, const auto& field) {
    field("index", sticker.index), field("pos", sticker.pos), field("rot", sticker.rot);
    field("paintType", sticker.paintType), field("n", sticker.n), field("nf", sticker.nf);
}

void Fields(StickersHolder& holder, const auto& field) {
    field("v", holder.v);
}

void Fields(WheelbaseHolder& holder, const auto& field) {
    field("fCamb", holder.fCamb), field("rCamb", holder.rCamb);
    field("fDist", holder.fDist), field("rDist", holder.rDist);
    field("fDam", holder.fDam), field("rDam", holder.rDam);
    field("fSpr", holder.fSpr), field("rSpr", holder.rSpr);
    field("fOfs", holder.fOfs), field("rOfs", holder.rOfs);
    field("fScX", holder.fScX), field("rScX", holder.rScX);
    field("fRad", holder.fRad), field("rRad", holder.rRad);
}

struct Writer {
    Json& object;

    void operator()(const char* key, int value) const { object[key] = value; }
    void operator()(const char* key, float value) const { object[key] = JsonFloat(value); }
    void operator()(const char* key, Vec3 value) const { Fields(value, Writer{object[key]}); }
    void operator()(const char* key, const StickerList& stickers) const {
        // Set to an array first, so that a list without stickers is still written as an empty
        // array.
        Json& list = object[key] = Json::array();
        // Copied, since Fields wants a mutable reference and the shared list is const.
        for (Sticker sticker : *stickers)
            Fields(sticker, Writer{list.emplace_back()});
    }
};

struct Reader {
    const Json& object;

    void operator()(const char* key, int& value) const { ReadField(object, key, value); }
    void operator()(const char* key, float& value) const { ReadField(object, key, value); }
    void operator()(const char* key, Vec3& value) const {
        Fields(value, Reader{ObjectField(object, key)});
    }
    void operator()(const char* key, StickerList& stickers) const {
        const Json& list = ArrayField(object, key);
        // Counted before any sticker is read: 32 pass, 33 throw.
        if (list.size() > StickersHolder::MAX_STICKERS)
            throw std::runtime_error("There are too many stickers");
        std::vector<Sticker> read;
        for (const Json& entry : list)
            Fields(read.emplace_back(), Reader{entry});
        // A new list each time, so the holder read is unequal to the one before even if the
        // stickers are the same.
        stickers = std::make_shared<std::vector<Sticker>>(std::move(read));
    }
};

} // namespace

Color ColorHolder::GetColor() const {
    // A channel outside 0..255 is clamped: 300 gives about 1.18, then 1, and -5 gives 0.
    return {Clamp01(ToFloat(r)), Clamp01(ToFloat(g)), Clamp01(ToFloat(b))};
}

PaintHolder::PaintHolder(Color color, Color color2, int type)
    : ColorHolder(From(color)), r2(ToInt(color2.r)), g2(ToInt(color2.g)), b2(ToInt(color2.b)),
      t(type) {}

std::string WriteHolder(AnyHolder holder) {
    Json object;
    std::visit([&](auto& fields) { Fields(fields, Writer{object}); }, holder);
    return WriteJson(object);
}

AnyHolder ReadHolder(std::string_view json, AnyHolder defaults) {
    const std::optional<Json> object = ParseJson(json);
    if (!object)
        throw std::runtime_error("A tuner's value is not JSON");
    // Overwrites this function's own copy, so a throw midway leaves the caller's holder alone.
    // Reading {"r": 10} over a white PaintHolder gives r = 10 and leaves the other fields as they
    // were.
    std::visit([&](auto& fields) { Fields(fields, Reader{*object}); }, defaults);
    return defaults;
}
