/*
 * Owns the objects and takes their components from introduction to destruction. New components are
 * held until the outermost assembly closes, then woken as a batch; those that want callbacks are
 * enlisted, and Run walks one list per callback after any first frames that are due. Dooming only
 * records a pointer. DestroyDoomed later ends the components, then frees them and their objects,
 * and repeats until nothing is doomed.
 */
#include "Engine/Scene/World.h"

#include "Engine/Scene/Routines.h"

namespace {

struct State {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Object*> roots;

    // By callback. A component that has gone quiet stays listed until the list is next run.
    std::array<std::vector<Component*>, 4> lists;

    int openAssemblies = 0;
    std::vector<Component*> held;
    uint64_t lastSerial = 0;

    std::vector<Component*> doomedComponents;
    std::vector<Object*> doomedObjects;
};

// Never destroyed: the objects go with the frame loop, while everything they use still exists.
State& state = *new State;

} // namespace

// An object's _slot is its index in `objects`; FreeDoomed relies on this to remove it without a
// search.
Object& World::Own(std::unique_ptr<Object> object) {
    object->_slot = state.objects.size();
    return *state.objects.emplace_back(std::move(object));
}

std::vector<Object*>& World::Roots() {
    return state.roots;
}
void World::OpenAssembly() {
    ++state.openAssemblies;
}

void World::CloseAssembly() {
    if (--state.openAssemblies > 0)
        return;
    // Emptied before waking, so that components introduced meanwhile gather in a new list and this
    // one does not change under the loops.
    const std::vector<Component*> held = std::exchange(state.held, {});
    for (Component* component : held)
        component->_held = false;
    Wake(held);
}

void World::Introduce(Component& component) {
    const Assembly assembly;
    component._serial = ++state.lastSerial;
    component._held = true;
    state.held.push_back(&component);
}

void World::Wake(std::span<Component* const> components) {
    // Two passes, so that CreateIfDue has been called on the whole batch before liveness is
    // updated for any of it.
    for (Component* component : components)
        component->CreateIfDue();
    for (Component* component : components)
        component->UpdateLiveness();
}

void World::Enlist(Component& component) {
    for (size_t list = 0; list < state.lists.size(); ++list) {
        if (component._wanted[list] && !component._listed[list]) {
            component._listed.set(list);
            state.lists[list].push_back(&component);
        }
    }
}

void World::RunFirstFrames() {
    std::vector<Component*>& waiting = state.lists[Component::FIRST_FRAME];
    // A first frame may enlist more components, so batches are taken until none wait. Each batch
    // goes in order of introduction: serials 7, 3, 5 run as 3, 5, 7.
    while (!waiting.empty()) {
        std::vector<Component*> batch = std::exchange(waiting, {});
        std::sort(batch.begin(), batch.end(),
                  [](const Component* a, const Component* b) { return a->_serial < b->_serial; });
        for (Component* component : batch) {
            // A component that is not live leaves the list but keeps its _wanted bit, so Enlist
            // can list it again.
            component->_listed.reset(Component::FIRST_FRAME);
            if (!component->_live || component->_doomed)
                continue;
            component->_wanted.reset(Component::FIRST_FRAME);
            component->Call(&Component::OnFirstFrame);
        }
    }
}

void World::Run(Component::Callback list, void (Component::*callback)()) {
    RunFirstFrames();
    std::vector<Component*>& components = state.lists[list];
    // By index: a callback may add to the list. What it adds waits for the next run.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        // One woken during this run may still have its first frame ahead, and is passed over until
        // that has happened.
        if (component._live && !component._doomed && !component._wanted[Component::FIRST_FRAME])
            component.Call(callback);
    }
    // Quiet components leave only now, as removing them inside the loop would shift the indexes.
    // Clearing _listed lets Enlist add them again.
    std::erase_if(components, [list](Component* component) {
        component->_listed.set(list, component->_live);
        return !component->_live;
    });
}

void World::Doom(Component& component) {
    state.doomedComponents.push_back(&component);
}
void World::Doom(Object& object) {
    state.doomedObjects.push_back(&object);
}

void World::DestroyDoomed() {
    Routines::DropStopped();
    while (!state.doomedComponents.empty() || !state.doomedObjects.empty()) {
        EndDoomedComponents();
        FreeDoomed();
    }
}

void World::EndDoomedComponents() {
    // By index: OnDestroy may doom more, and so may the unwinding of a routine.
    size_t next = 0;
    // Dropping routines can doom more components, hence the outer loop. `next` is never set back,
    // so each entry is ended once.
    while (next < state.doomedComponents.size()) {
        for (; next < state.doomedComponents.size(); ++next) {
            Component& component = *state.doomedComponents[next];
            component._ended = true;
            component.StopRoutines();
            component.UpdateLiveness();
            if (component._created)
                component.Call(&Component::OnDestroy);
        }
        Routines::DropStopped();
    }
}

void World::FreeDoomed() {
    const std::vector<Component*> components = std::exchange(state.doomedComponents, {});
    const std::vector<Object*> objects = std::exchange(state.doomedObjects, {});

    for (std::vector<Component*>& list : state.lists)
        std::erase_if(list, [](const Component* component) { return component->_doomed; });
    for (Component* component : components)
        component->Expire();

    // Each surviving list of children is swept once, however many of them go.
    std::set<std::vector<Object*>*> siblingLists;
    for (Object* object : objects) {
        object->Expire();
        if (!object->_parent || !object->_parent->_doomed)
            siblingLists.insert(&object->Siblings());
    }
    for (std::vector<Object*>* siblings : siblingLists)
        std::erase_if(*siblings, [](const Object* object) { return object->_doomed; });

    // Last added, first destroyed, as with the members of a class.
    for (auto at = components.rbegin(); at != components.rend(); ++at) {
        auto& owned = (*at)->_object->_components;
        const auto found = std::find_if(owned.begin(), owned.end(),
                                        [at](const auto& other) { return other.get() == *at; });
        // Moved out before the erase, so the destructor runs at the end of this pass, when the
        // vector is whole again.
        const std::unique_ptr<Component> component = std::move(*found);
        owned.erase(found);
    }
    for (Object* object : objects) {
        // The last object takes over the freed slot, which avoids shifting the rest. With five
        // objects and slot 1 freed, the one in slot 4 moves to slot 1 and the doomed one is popped
        // off the end.
        state.objects.back()->_slot = object->_slot;
        std::swap(state.objects[object->_slot], state.objects.back());
        state.objects.pop_back();
    }
}

void World::DestroyScene() {
    for (Object* root : state.roots)
        if (!root->_persistent)
            root->Destroy();
    DestroyDoomed();
}

void World::DestroyEverything() {
    // The scene goes first: on its way out it may still call on the services.
    DestroyScene();
    while (!state.roots.empty()) {
        for (Object* root : state.roots)
            root->Destroy();
        DestroyDoomed();
    }
}
