/*
 * Loads a named JSON table and parses colours, naming the file or value at fault in what it
 * throws.
 */
#include "Content/Cars/CarTables.h"

#include "Platform/Folders.h"

Json ReadCarTable(const std::string& name) {
    const Path file = Folders::Assets() / "cars" / (name + ".json");
    // An unreadable file becomes empty text, which does not parse, so both failures end in one
    // throw.
    std::optional<Json> table = ParseJson(Files::ReadText(file).value_or(""));
    if (!table)
        throw std::runtime_error(file.string() + " is missing or is not JSON");
    return std::move(*table);
}

Color ReadColor(const Json& text) {
    if (const std::optional<Color> color = Color::Parse(text.get<std::string>()))
        return *color;
    throw std::runtime_error(text.dump() + " is not a colour");
}
