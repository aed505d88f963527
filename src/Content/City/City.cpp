/*
 * Builds the city under one root: the builder gathers streets, blocks and stunts, EndDistrict
 * closes a batch after each block and after the stunts, and Finish must come last because it bakes
 * the lamps gathered by then.
 */
#include "Content/City/City.h"

#include "App/Graphics/DinamicProbe.h"
#include "Content/City/CityPlan.h"
#include "Engine/Render/StaticElement.h"

void BuildCity(Object& root) {
    root.Add<StaticBatching::StaticElement>();
    CityBuilder city(root);
    AddStreets(city);
    for (int row = 0; row < CityPlan::BLOCKS; ++row)
        for (int column = 0; column < CityPlan::BLOCKS; ++column) {
            AddBlock(city, {column, row});
            city.EndDistrict();
        }
    AddCityStunts(city);
    city.EndDistrict();
    city.Finish();

    // One picture of the downtown lights does for every car in the city.
    Object& probe = root.AddChild("Reflections", {{CityPlan::Road(3), 9, CityPlan::Road(4.5f)}});
    probe.Add<DinamicProbe>(probe.Add<ReflectionProbe>(Vec3(4 * CityPlan::HALF_SIZE)));
}
