// An element whose settings are a few choices from lists. A kind declares them, and this stores
// them, offers them to the inspector, and has the kind apply them after every change.
#pragma once

#include "Map/Elements/Element.h"
#include "Map/Elements/MaterialsSet.h"

#include <span>

namespace MapConstructor::Elements {

class ChoiceElement : public Element {
public:
    std::vector<PropertieInfo> GetPropertiesInfo() final;
    void SetData(std::string_view jsonData) final;
    std::string GetData() const final;

protected:
    struct Choice {
        const char* key;   // in the settings text
        const char* label; // a key of the string table
        // The texts of the dropdown. Without them it is a toggle, and is stored as a boolean.
        std::function<std::vector<std::string>()> options;
        int32_t initial = 0;
    };

    // What a settings text that lacks a key gives.
    enum class Missing { Zero, Unchanged };

    ChoiceElement(std::vector<Choice> choices, Missing missing = Missing::Zero);

    static Choice ColorChoice(MaterialsSetPtr materials, int32_t initial = 0);
    // The options are keys of the string table.
    static Choice ListChoice(const char* key, const char* label,
                             std::span<const char* const> options, int32_t initial = 0);

    // As stored: a file may hold any number.
    int32_t Value(size_t choice) const { return _values[choice]; }
    virtual void Apply() = 0;

private:
    std::optional<std::vector<int32_t>> Parse(std::string_view text) const;
    std::vector<int32_t> InitialValues() const;
    PropertieInfo Row(size_t choice);

    std::vector<Choice> _choices;
    Missing _missing;
    std::vector<int32_t> _values;
};

} // namespace MapConstructor::Elements
