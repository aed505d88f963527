#include "Map/Editor/ElementInspector.h"

namespace MapConstructor {

void ElementInspector::OnCreate() {
    _elementsController->OnSelect.Subscribe(*this, &ElementInspector::OnSelected);
    _elementsController->OnDeselect.Subscribe(*this, &ElementInspector::OnDeselect);
}

void ElementInspector::OnSelected() {
    OnDeselect();
    const Assembly assembly;
    for (const PropertieInfo& row : _elementsController->SelectedElement()->GetPropertiesInfo()) {
        Propertie& widget = _propertiesList(*_propertiesParent, row.type, row.name);
        widget.Initialize(row);
        widget.Set();
        _properties.emplace_back(widget);
    }
}

// Switched off at once, which ends the typing and closes an open list: the element may be about to
// go.
void ElementInspector::OnDeselect() {
    for (const Ref<Propertie>& widget : std::exchange(_properties, {})) {
        widget->GetObject().SetActive(false);
        widget->GetObject().Destroy();
    }
}

void ElementInspector::UpdateProperties() {
    if (!_elementsController->SelectedElement())
        OnDeselect();
    for (const Ref<Propertie>& widget : _properties)
        widget->Set();
}

} // namespace MapConstructor
