/*
 * Pack visits a Value with Writer, which appends MessagePack to the caller's buffer. Unpack lets
 * the library's parser drive Reader, whose callbacks build the values. A callback that returns
 * false ends the parse, and Unpack then returns nothing, not a partial result. Both sides must
 * agree on the extension types and on the order of the components.
 */
#include "Net/Packing.h"

#include <bit>
#include <cstring>

#define MSGPACK_NO_BOOST
#include <msgpack/null_visitor.hpp>
#include <msgpack/pack.hpp>
#include <msgpack/unpack.hpp>

namespace Net {

namespace {

static_assert(std::endian::native == std::endian::little, "vectors travel as they lie in memory");

constexpr int8_t VEC3_TYPE = 1;
constexpr int8_t QUAT_TYPE = 2;

class Writer {
public:
    explicit Writer(Bytes& out) : _out(out) {}

    // The library's packer calls this by name for its output, so its bytes and the handwritten
    // ones reach the same buffer in order.
    void write(const char* data, size_t size) { _out.insert(_out.end(), data, data + size); }

    void operator()(std::monostate) { _packer.pack_nil(); }
    void operator()(bool value) { value ? _packer.pack_true() : _packer.pack_false(); }
    void operator()(int32_t value) { _packer.pack_int32(value); }
    void operator()(float value) { Real(0xCA, std::bit_cast<uint32_t>(value)); }
    void operator()(double value) { Real(0xCB, std::bit_cast<uint64_t>(value)); }
    void operator()(Vec3 v) { Floats(VEC3_TYPE, std::array{v.x, v.y, v.z}); }
    void operator()(Quat q) { Floats(QUAT_TYPE, std::array{q.x, q.y, q.z, q.w}); }

    void operator()(const std::string& text) {
        _packer.pack_str(uint32_t(text.size()));
        write(text.data(), text.size());
    }
    void operator()(const Bytes& bytes) {
        _packer.pack_bin(uint32_t(bytes.size()));
        _out.insert(_out.end(), bytes.begin(), bytes.end());
    }
    void operator()(const Array& array) {
        _packer.pack_array(uint32_t(array.size()));
        for (const Value& element : array)
            std::visit(*this, element.Content());
    }

private:
    // By hand, because the library would write a whole number as an integer and so change its type.
    template <class Bits>
    void Real(uint8_t marker, Bits bits) {
        _out.push_back(marker);
        // MessagePack wants the highest byte first: 1.0f is 0x3F800000 and goes out as CA 3F 80 00
        // 00.
        for (int byte = sizeof bits - 1; byte >= 0; --byte)
            _out.push_back(uint8_t(bits >> 8 * byte));
    }

    void Floats(int8_t type, std::span<const float> floats) {
        // The payload is raw memory, lowest byte first, unlike the numbers in Real; hence the
        // assertion on endianness above.
        _packer.pack_ext(floats.size_bytes(), type);
        write(reinterpret_cast<const char*>(floats.data()), floats.size_bytes());
    }

    Bytes& _out;
    msgpack::packer<Writer> _packer{*this};
};

// Allocates only for what it has read, never for what a length field announces.
class Reader : public msgpack::null_visitor {
public:
    explicit Reader(UnpackLimits limits) : _limits(limits) {}

    // The outermost array collects the top-level values. Call this once, after parsing, since it
    // moves them out.
    Array Take() { return std::move(_open.front()); }

    bool visit_nil() { return Add({}); }
    bool visit_boolean(bool value) { return Add(value); }
    bool visit_positive_integer(uint64_t value) {
        // Integers are held in 32 bits, so a larger one is refused rather than cut short.
        return value <= INT32_MAX && Add(int32_t(value));
    }
    bool visit_negative_integer(int64_t value) { return value >= INT32_MIN && Add(int32_t(value)); }
    bool visit_float32(float value) { return Add(value); }
    bool visit_float64(double value) { return Add(value); }
    bool visit_str(const char* data, uint32_t size) { return Add(std::string(data, data + size)); }
    bool visit_bin(const char* data, uint32_t size) { return Add(Bytes(data, data + size)); }
    bool start_map(uint32_t) { return false; }

    bool visit_ext(const char* data, uint32_t size) {
        float f[4];
        // The size includes the type byte: 13 for a vector, 17 for a rotation.
        const bool isVector = size == 1 + 3 * sizeof(float) && data[0] == VEC3_TYPE;
        const bool isRotation = size == 1 + 4 * sizeof(float) && data[0] == QUAT_TYPE;
        if (!isVector && !isRotation)
            return false;
        std::memcpy(f, data + 1, size - 1);
        // The constructor takes w first, although w travels last.
        return isVector ? Add(Vec3(f[0], f[1], f[2])) : Add(Quat(f[3], f[0], f[1], f[2]));
    }

    bool start_array(uint32_t) {
        _open.emplace_back();
        // The outermost array is not counted: with a depth of 8, eight nested arrays pass and the
        // ninth is refused.
        return _open.size() <= _limits.depth + 1;
    }
    bool end_array() {
        // Taken off the stack before Add, which then appends it to the enclosing array.
        Array array = std::move(_open.back());
        _open.pop_back();
        return Add(std::move(array));
    }

private:
    bool Add(Value value) {
        _open.back().push_back(std::move(value));
        // An array counts as a value besides its elements, so [1, 2] uses up three.
        return ++_count <= _limits.values;
    }

    UnpackLimits _limits;
    size_t _count = 0;
    std::vector<Array> _open = std::vector<Array>(1); // the arrays being read, innermost last
};

} // namespace

void Pack(const Value& value, Bytes& out) {
    Writer writer(out);
    std::visit(writer, value.Content());
}

std::optional<Array> Unpack(ByteSpan bytes, UnpackLimits limits) {
    Reader reader(limits);
    // Each parse moves the offset past one value. Empty input never enters the loop and gives an
    // empty array, not a failure.
    for (size_t offset = 0; offset < bytes.size();)
        if (!msgpack::parse(AsText(bytes).data(), bytes.size(), offset, reader))
            return std::nullopt;
    return reader.Take();
}

} // namespace Net
