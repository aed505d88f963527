// Shows the selected element's settings as a column of widgets, which follow it as it is dragged.
#pragma once

#include "Map/Editor/ElementsController.h"
#include "Map/Editor/Properties.h"

namespace MapConstructor {

class ElementInspector : public Component {
public:
    // Adds the widget for a row of this type, with this name as its label.
    using PropertiesList =
        std::function<Propertie&(Object& parent, PropertieType, const std::string& name)>;

    ElementInspector(ElementsController& elementsController, Object& propertiesParent,
                     PropertiesList propertiesList)
        : _elementsController(elementsController), _propertiesParent(propertiesParent),
          _propertiesList(std::move(propertiesList)) {}

private:
    void OnCreate() override;
    void OnFrame() override { UpdateProperties(); }

    void OnSelected();
    void OnDeselect();
    void UpdateProperties();

    Ref<ElementsController> _elementsController;
    Ref<Object> _propertiesParent;
    PropertiesList _propertiesList;
    std::vector<Ref<Propertie>> _properties;
};

} // namespace MapConstructor
