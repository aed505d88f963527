// Keeps the placed elements of a scene that shows a custom map, builds them from a map, and makes a
// map of them again.
#pragma once

#include "Engine/Scene/Service.h"
#include "Map/Elements/Element.h"

namespace Ui {
class Dropdown;
class TextField;
} // namespace Ui

namespace MapConstructor {

class ConstructorManager : public SceneService<ConstructorManager> {
public:
    // The editor's. A race has none of this.
    struct Setup {
        Ref<Ui::TextField> nameField;
        Ref<Ui::TextField> descriptionField;
        Ref<Ui::Dropdown> gamemodeDropdown;
        bool isInConstructor = false;
    };

    ConstructorManager() = default;
    explicit ConstructorManager(Setup setup) : _setup(std::move(setup)) {}

    bool IsInConstructor() const { return _setup.isInConstructor; }

    MapData GetMapData() const;
    // The whole map is in the scene when this returns.
    void SetMapData(const MapData& data);

    // In the order of their creation. One that is destroyed stays until the end of the frame.
    const std::vector<Element*>& Elements() const { return _elements; }
    void AddElement(Element& element);
    void RemoveElement(Element& element);
    void DeleteAllElements();

private:
    Setup _setup;
    std::string _authorName;
    std::vector<Element*> _elements;
};

} // namespace MapConstructor
