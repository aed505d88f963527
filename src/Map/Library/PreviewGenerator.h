// Makes map thumbnails: builds a map on a layer that only its own camera sees, photographs it and
// takes it down again. One map at a time, over several frames, so that the menu stays responsive.
#pragma once

#include "Engine/Scene/Object.h"
#include "Map/Library/PreviewLoader.h"

#include <deque>

namespace MapConstructor {

class PreviewGenerator : public Component {
public:
    // Made in the current scene when there is none. Its queue ends with that scene.
    static PreviewGenerator& Instance();

    // Also saves the picture in the cache. Does nothing without a display.
    void GenerateImage(MapData data, PreviewLoader::Receiver onCompleted);

private:
    struct Request {
        MapData data;
        PreviewLoader::Receiver OnCompleted;
    };

    Routine WorkOffRequests();
    Routine Generate(const Request& request);

    static inline Ref<PreviewGenerator> _instance;

    std::deque<Request> _requests;
    bool _inProcess = false;
};

} // namespace MapConstructor
