/*
 * Tries to start a mail with the file attached and, when that fails, opens the file's folder
 * instead; done is called after whichever step comes last.
 */
#include "Platform/Share.h"

#include "Platform/Process.h"

namespace Share {

bool IsAvailable() {
    return Process::IsInstalled("xdg-open");
}

void File(const Path& file, std::string subject, std::string text,
          std::function<void(Report)> done) {
    using enum Report::Result;
    // Absolute, so that no name can read as an option.
    const Path path = std::filesystem::absolute(file);
    Process::Run({"xdg-email", "--utf8", "--subject", std::move(subject), "--body", std::move(text),
                  "--attach", path},
                 [path, done = std::move(done)](const Process::Outcome& mail) {
                     if (mail.succeeded)
                         return done({Shared, "mail"});
                     // Opening the folder says nothing about what the player then does with the
                     // file, so success here is only Unknown.
                     Process::Run({"xdg-open", path.parent_path()}, [done](const auto& shown) {
                         done({shown.succeeded ? Unknown : NotShared, "file manager"});
                     });
                 });
}

} // namespace Share
