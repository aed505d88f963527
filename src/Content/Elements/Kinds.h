// Makes the template of an element from a shape, by the settings that it offers.
#pragma once

#include "Content/Elements/ElementLook.h"
#include "Engine/Scene/Object.h"

namespace Kinds {

Template Plain(Shape shape);
Template Colored(Hue hue, Shape shape);
Template Snowable(Shape shape);
// Colour and snow: whatever is driven on.
Template Surfaced(Hue hue, Shape shape);

// These three register the templates of their pieces under keys that begin with `name`. A `side` of
// 1 bends right, and -1 left.
Template Pipe(const std::string& name, float diameter, float side);
enum class Length { Short, Long };
Template HalfPipe(const std::string& name, Length length, float side);
Template Cap(const std::string& name);

Template Checkpoint();

// Something from Props.h, with the kind of element that sets it.
template <class Kind, class Add, class... Args>
Template Prop(Add add, Args... args) {
    return [=](Object& object) { object.Add<Kind>(add(object, args...)); };
}

// The same, without settings.
Template Fixed(Template add);

} // namespace Kinds
