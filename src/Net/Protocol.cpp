/*
 * Turns messages into packets and back by walking the fields that each message lists. A packet is
 * one byte, the message's place in its variant plus one, and then one packed value: an array of
 * the fields, nested wherever a field is itself a record or a list. ToValue and FromValue mirror
 * each other and must change together. Decoding yields nothing when a count, a type or a checked
 * enum does not fit.
 */
#include "Net/Protocol.h"

#include "Net/Packing.h"

namespace Net {

namespace {

// A notice wraps what several clients have sent, so it may be larger and deeper than any request.
constexpr UnpackLimits NOTICE_LIMITS{.values = 1 << 17, .depth = 12};

template <class T>
concept Record = requires(T record) {
    record.Fields();
};

template <class T>
constexpr bool IS_LIST = false;
// Vectors of bytes and of values are left out because they travel as one value, not element by
// element.
template <class T>
constexpr bool IS_LIST<std::vector<T>> = !std::is_same_v<T, uint8_t> && !std::is_same_v<T, Value>;

// Leaves are moved out of the field, so the message is spent afterwards; EncodeRequest and
// EncodeNotice therefore take theirs by value.
template <class T>
Value ToValue(T& field) {
    Array array;
    if constexpr (Record<T>) {
        std::apply([&](auto&... fields) { (array.push_back(ToValue(fields)), ...); },
                   field.Fields());
    } else if constexpr (IS_LIST<T>) {
        for (auto& element : field)
            array.push_back(ToValue(element));
    } else if constexpr (std::is_same_v<T, Properties>) {
        // Keys and values alternate in one flat array: a property "map" of 3 becomes "map", 3.
        for (const auto& [key, value] : field) {
            array.emplace_back(key);
            array.push_back(value);
        }
    } else {
        return Value(std::move(field));
    }
    return array;
}

// The range checks rely on the order of the enumerators: one added before the first or after the
// last named here would be refused.
bool InRange(Receivers value) {
    return value >= Receivers::Others && value <= Receivers::Listed;
}
bool InRange(Caching value) {
    return value >= Caching::None && value <= Caching::InRoom;
}
bool InRange(Ownership value) {
    return value >= Ownership::Fixed && value <= Ownership::Request;
}
template <class T>
bool InRange(const T&) {
    return true;
}

bool FromValue(const Value& value, Value& field) {
    field = value;
    return true;
}

bool FromValue(const Value& value, Properties& field) {
    const auto* array = value.If<Array>();
    if (!array || array->size() % 2 != 0)
        return false;
    for (size_t i = 0; i < array->size(); i += 2) {
        const auto* key = value[i].If<std::string>();
        if (!key)
            return false;
        field.Set(*key, value[i + 1]);
    }
    return true;
}

template <class T>
bool FromValue(const Value& value, T& field) {
    [[maybe_unused]] const auto* array = value.If<Array>();
    if constexpr (Record<T>) {
        [[maybe_unused]] size_t next = 0;
        // The count must match exactly. The fold runs from left to right and stops at the first
        // failure, so `next` keeps step with the fields.
        return array && array->size() == std::tuple_size_v<decltype(field.Fields())> &&
               std::apply(
                   [&](auto&... fields) { return (FromValue(value[next++], fields) && ...); },
                   field.Fields());
    } else if constexpr (IS_LIST<T>) {
        return array && std::all_of(array->begin(), array->end(), [&](const Value& element) {
                   return FromValue(element, field.emplace_back());
               });
    } else {
        auto read = value.As<T>();
        if (read)
            field = std::move(*read);
        // The field is already overwritten when the range check fails; Build then discards the
        // whole message.
        return read && InRange(field);
    }
}

template <class Message>
Bytes Encode(Message& message) {
    Bytes packet{uint8_t(message.index() + 1)}; // 0 opens a packet of states
    Pack(std::visit([](auto& content) { return ToValue(content); }, message), packet);
    return packet;
}

template <class Message, size_t INDEX = 0>
std::optional<Message> Build(size_t number, const Value& fields) {
    // For a Request, number 2 misses Hello at INDEX 0 and matches Time at INDEX 1. Number 0, or
    // one past the last message, ends here.
    if constexpr (INDEX == std::variant_size_v<Message>) {
        return std::nullopt;
    } else {
        if (number != INDEX + 1)
            return Build<Message, INDEX + 1>(number, fields);
        std::variant_alternative_t<INDEX, Message> content;
        return FromValue(fields, content) ? std::optional<Message>(std::move(content))
                                          : std::nullopt;
    }
}

template <class Message>
std::optional<Message> Decode(ByteSpan packet, UnpackLimits limits) {
    // The empty packet is caught first, since both subspan(1) and packet[0] need a byte.
    const auto values = packet.empty() ? std::nullopt : Unpack(packet.subspan(1), limits);
    if (!values || values->size() != 1)
        return std::nullopt;
    return Build<Message>(packet[0], values->front());
}

} // namespace

Bytes EncodeRequest(Request request) {
    return Encode(request);
}

Bytes EncodeNotice(Notice notice) {
    return Encode(notice);
}

std::optional<Request> DecodeRequest(ByteSpan packet) {
    return Decode<Request>(packet, {});
}

std::optional<Notice> DecodeNotice(ByteSpan packet) {
    return Decode<Notice>(packet, NOTICE_LIMITS);
}

} // namespace Net
