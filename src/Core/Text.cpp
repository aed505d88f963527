/*
 * Handles UTF-8 text by way of ICU, and parses numbers. Work that depends on characters decodes to
 * UTF-16, acts on that and encodes the result, so malformed input comes out repaired. Split and
 * ReplaceAll work on the bytes directly and leave them as they are. Lengths and limits count
 * UTF-16 units, not bytes or characters.
 */
#include "Core/Text.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>

namespace Text {
namespace {

// Malformed sequences become U+FFFD here, which is all that Repair relies on.
icu::UnicodeString Decode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

std::string Encode(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

std::unique_ptr<icu::Collator> MakeCollator() {
    // The "C" locale sorts by character code, which is no dictionary's order.
    const icu::Locale& system = icu::Locale::getDefault();
    const bool isPosix = std::string_view(system.getVariant()) == "POSIX" ||
                         std::string_view(system.getLanguage()) == "c";
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Collator>(
        icu::Collator::createInstance(isPosix ? icu::Locale::getRoot() : system, status));
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    // from_chars accepts no leading plus, so one is dropped. "+-5" keeps its plus and is refused,
    // instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, which refuses "12px". The last test refuses "inf" and "nan",
    // which from_chars accepts for floating-point types.
    if (error != std::errc() || stop != end || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

} // namespace

std::u16string ToUtf16(std::string_view text) {
    const icu::UnicodeString units = Decode(text);
    return {units.getBuffer(), size_t(units.length())};
}

std::string FromUtf16(std::u16string_view units) {
    return Encode(icu::UnicodeString(units.data(), int32_t(units.size())));
}

std::u32string ToCodePoints(std::string_view text) {
    const icu::UnicodeString units = Decode(text);
    std::u32string result;
    // Steps by code point, so a surrogate pair is added once and not as two halves.
    for (int32_t i = 0; i < units.length(); i = units.moveIndex32(i, 1))
        result.push_back(char32_t(units.char32At(i)));
    return result;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    icu::UnicodeString units;
    for (const char32_t codePoint : codePoints)
        units.append(UChar32(codePoint));
    return Encode(units);
}

std::string Repair(std::string_view bytes) {
    return Encode(Decode(bytes));
}

size_t Length(std::string_view text) {
    return size_t(Decode(text).length());
}

std::string Truncate(std::string_view text, size_t maxUnits) {
    icu::UnicodeString units = Decode(text);
    // A cut inside a surrogate pair moves back to its start. A letter and an emoji make 3 units;
    // cut to 2, only the letter remains.
    if (size_t(units.length()) > maxUnits)
        units.truncate(units.getChar32Start(int32_t(maxUnits)));
    return Encode(units);
}

std::string ToLower(std::string_view text) {
    // The root locale keeps the result the same on every system; Turkish rules would turn "I" into
    // a dotless i.
    return Encode(Decode(text).toLower(icu::Locale::getRoot()));
}

bool SortsBefore(std::string_view a, std::string_view b) {
    // Made once, on the first call, so a later change of the default locale has no effect. If ICU
    // supplies no collator, the order falls back to comparing bytes.
    static const std::unique_ptr<icu::Collator> collator = MakeCollator();
    return collator ? collator->compare(Decode(a), Decode(b)) == icu::Collator::LESS : a < b;
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string Trim(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::u16string_view rest = units;
    // Looking at single units is enough, as no white space character needs a surrogate pair.
    while (!rest.empty() && u_isUWhiteSpace(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && u_isUWhiteSpace(rest.back()))
        rest.remove_suffix(1);
    return FromUtf16(rest);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // There is always at least one piece: "a,,b" gives "a", "" and "b", and an empty text gives
    // one empty piece.
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever, so it replaces nothing. Inserted text is not
    // searched again: replacing "a" by "aa" in "aa" gives "aaaa" and ends.
    for (size_t at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string DecodePercentEscapes(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t byte = 0;
        const char* digits = text.data() + i + 1;
        // Both digits must be present and valid, so "%41" becomes "A", while "%4" at the end and
        // "%4g" stay as written.
        const bool isEscape = text[i] == '%' && i + 2 < text.size() &&
                              std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        result += isEscape ? char(byte) : text[i];
        i += isEscape ? 2 : 0;
    }
    // Escapes can spell bytes that are not UTF-8, such as "%FF", so the repair comes after
    // decoding.
    return Repair(result);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

} // namespace Text
