// Text is UTF-8 in memory, but lengths and hashes count UTF-16 units, as stored maps do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Text {

// In all conversions a malformed sequence becomes the replacement character.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
std::string Repair(std::string_view bytes);

size_t Length(std::string_view text);
// At most `maxUnits` UTF-16 units, and never half of a surrogate pair.
std::string Truncate(std::string_view text, size_t maxUnits);

std::string ToLower(std::string_view text);
// The order of a dictionary in the system's language: alpha, Beta, Gamma.
bool SortsBefore(std::string_view a, std::string_view b);

// Empty, or nothing but Unicode white space.
bool IsBlank(std::string_view text);
// Without Unicode white space at either end.
std::string Trim(std::string_view text);
// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// "%20" becomes a blank. A percent sign without two hex digits stays.
std::string DecodePercentEscapes(std::string_view text);

// The whole text must be the number. Infinities and NaN do not parse.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace Text
