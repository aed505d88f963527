/*
 * Turns a map into elements of the scene and back. Elements enter the list themselves: their
 * creation calls AddElement, so SetMapData only has to build them. The link in _listedBy tells an
 * element whom to notify when it is destroyed.
 */
#include "Map/Elements/ConstructorManager.h"

#include "App/ProjectKeys.h"
#include "Engine/Ui/Dropdown.h"
#include "Engine/Ui/TextField.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/SupportedVersions.h"
#include "Platform/Prefs.h"

namespace MapConstructor {

MapData ConstructorManager::GetMapData() const {
    MapData map;
    map.createdVersion = SupportedVersions::Instance().Current();
    // A loaded map keeps its author when it is saved again. The player's name is used only when
    // there is none.
    map.author =
        _authorName.empty() ? Prefs::GetString(ProjectKeys::PLAYER_NAME_PREF) : _authorName;
    if (_setup.nameField)
        map.name = _setup.nameField->GetText();
    if (_setup.descriptionField)
        map.description = _setup.descriptionField->GetText();
    if (_setup.gamemodeDropdown)
        map.gameMode = MapGameMode(_setup.gamemodeDropdown->Value());
    map.elements.reserve(_elements.size());
    // Without this check, an element deleted earlier in the same frame would still be saved.
    for (const Element* element : _elements)
        if (!element->GetObject().IsDoomed())
            map.elements.push_back(element->Data());
    return std::move(map).Sealed();
}

void ConstructorManager::SetMapData(const MapData& data) {
    DeleteAllElements();
    _authorName = data.author;
    if (_setup.nameField)
        _setup.nameField->SetText(data.name);
    if (_setup.descriptionField)
        _setup.descriptionField->SetText(data.description);
    if (_setup.gamemodeDropdown)
        _setup.gamemodeDropdown->SetValue(int(data.gameMode));

    _elements.reserve(data.elements.size());
    const ElementsIcons& catalogue = ElementsIcons::Instance();
    // Build gives null for an unknown type. That record is then missing from the list, and from
    // the map made of it later.
    for (size_t i = 0; i < data.elements.size(); ++i)
        catalogue.Build(data, i);
}

void ConstructorManager::AddElement(Element& element) {
    element._listedBy = *this;
    _elements.push_back(&element);
}

void ConstructorManager::RemoveElement(Element& element) {
    element._listedBy = nullptr;
    std::erase(_elements, &element);
}

void ConstructorManager::DeleteAllElements() {
    // The list is emptied first and each link is cut, so the later OnDestroy calls do not touch a
    // list that may already hold the next map.
    for (Element* element : std::exchange(_elements, {})) {
        element->_listedBy = nullptr;
        // It lasts until the end of the frame, and must not be seen or hit before then.
        element->GetObject().SetActive(false);
        element->GetObject().Destroy();
    }
}

} // namespace MapConstructor
