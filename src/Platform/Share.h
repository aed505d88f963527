// Hands files and links to the desktop's other programs.
#pragma once

#include "Core/Files.h"

namespace Share {

// What to install when IsAvailable is false.
inline constexpr const char* PROGRAMS = "xdg-utils";

bool IsAvailable();

struct Report {
    enum class Result { Unknown, Shared, NotShared };

    Result result = Result::Unknown;
    std::string target;
};

// Starts a mail with the file attached or, without a mail program, shows it in the file manager.
void File(const Path& file, std::string subject, std::string text,
          std::function<void(Report)> done);

} // namespace Share
