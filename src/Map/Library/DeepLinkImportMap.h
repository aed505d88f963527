// Takes a map that the desktop hands over, on the command line or by a drop on the window, into the
// library.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"
#include "Engine/Scene/Service.h"

namespace MapConstructor {

class DeepLinkImportMap : public PersistentService<DeepLinkImportMap> {
public:
    static inline Event<> OnImported;

    // The link may be empty.
    explicit DeepLinkImportMap(std::string startLink) : _startLink(std::move(startLink)) {}

    // Takes a "file" or "content" link, or a plain path.
    static void ProcessDeepLink(const std::string& uriPath);

private:
    void OnFirstFrame() override;

    std::string _startLink;
};

} // namespace MapConstructor
