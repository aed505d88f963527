// The base of everything that can be placed in a custom map. By itself it has a type and a pose,
// and no settings.
#pragma once

#include "Engine/Scene/Object.h"
#include "Map/Elements/PropertieInfo.h"
#include "Map/File/MapData.h"

namespace MapConstructor {

class ConstructorManager;

class Element : public Component {
public:
    // Its place in the catalogue.
    int32_t Index() const { return _index; }
    void Init(int32_t index) { _index = index; }

    // Takes the record's type, pose and settings.
    void Load(const ElementData& record);
    // Whatever has not been moved since Load keeps the record's integers.
    ElementData Data() const;

    virtual std::vector<PropertieInfo> GetPropertiesInfo();
    // An empty text, or one that does not parse, gives the defaults.
    virtual void SetData(std::string_view /*jsonData*/) {}
    virtual std::string GetData() const { return {}; }
    // The settings that its icon shows it with.
    virtual std::string_view IconData() const { return {}; }

    // Call before a change: records an undo step, unless it changes nothing.
    template <class T>
    static void PerformUndo(const T& current, const T& next) {
        if (current != next)
            RememberMap();
    }

protected:
    // An index into `options`.
    static PropertieInfo DropdownRow(std::string name, std::vector<std::string> options,
                                     std::function<int32_t()> get,
                                     std::function<void(int32_t)> set);

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ConstructorManager;

    static void RememberMap();

    int32_t _index = -1;
    Ref<ConstructorManager> _listedBy;
    // The integers that it was loaded with, and the pose that they gave.
    glm::ivec3 _p, _r;
    Pose _loadedPose;
};

} // namespace MapConstructor
