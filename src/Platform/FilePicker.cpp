/*
 * Shows file dialogs by running zenity or kdialog as a separate process and reports the outcome
 * through a callback. Pick and Export both go through Ask, which turns the program's exit into an
 * Answer. Pick then passes on a copy made in the cache folder, while Export writes its file to the
 * chosen path.
 */
#include "Platform/FilePicker.h"

#include "Platform/Folders.h"
#include "Platform/Process.h"

namespace FilePicker {
namespace {

using Command = std::vector<std::string>;

// Both programs end so when the player closes the dialog without choosing.
constexpr int CANCELLED = 1;

bool busy = false;

// Without one, either program ends as though the player had cancelled.
bool HasDesktop() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && value[0] != '\0')
            return true;
    return false;
}

Path Home() {
    const char* home = std::getenv("HOME");
    // A relative HOME counts as unset.
    return home && home[0] == '/' ? home : "/";
}

void Ask(Command zenity, Command kdialog, std::function<void(Answer, const Path&)> done) {
    if (!IsAvailable())
        return done(Answer::NoDialog, {});
    busy = true;
    // IsAvailable has found at least one of the two, so without zenity there is kdialog.
    Process::Run(Process::IsInstalled("zenity") ? std::move(zenity) : std::move(kdialog),
                 [done = std::move(done)](const Process::Outcome& outcome) {
                     // Cleared before `done` runs, so that the callback already finds IsBusy
                     // false.
                     busy = false;
                     const Path chosen = outcome.output.substr(0, outcome.output.find('\n'));
                     // Success with no file name, as with empty output, counts as cancelled.
                     if (outcome.succeeded && chosen.has_filename())
                         done(Answer::Chosen, chosen);
                     else if (outcome.succeeded || outcome.exitCode == CANCELLED)
                         done(Answer::Cancelled, {});
                     else
                         done(Answer::NoDialog, {});
                 });
}

// Into a folder that the chosen file is not in, or deleting the copy would delete the original.
Path CopyOf(const Path& chosen, size_t maxSize) {
    std::error_code ignored;
    Path folder = Folders::Cache() / "Picked";
    // Picking Picked/a.png gives Picked/Again/a.png. While the folder does not exist yet, the
    // comparison fails and reads as false.
    if (std::filesystem::equivalent(folder, chosen.parent_path(), ignored))
        folder /= "Again";
    const Path copy = folder / chosen.filename();
    // Write returns an error code, so true means failure, and what was written of the copy is
    // removed. The path is returned either way.
    if (Files::Write(copy, Files::Read(chosen, maxSize).value_or(Bytes())))
        std::filesystem::remove(copy, ignored);
    return copy;
}

} // namespace

bool IsAvailable() {
    return HasDesktop() && (Process::IsInstalled("zenity") || Process::IsInstalled("kdialog"));
}
bool IsBusy() {
    return busy;
}

void Pick(size_t maxSize, std::function<void(Answer, const Path&)> done) {
    Ask({"zenity", "--file-selection"}, {"kdialog", "--getopenfilename", Home()},
        [maxSize, done = std::move(done)](Answer answer, const Path& chosen) {
            done(answer, answer == Answer::Chosen ? CopyOf(chosen, maxSize) : Path());
        });
}

void Export(const Path& file, std::function<void(std::error_code)> done) {
    const std::string suggested = Home() / file.filename();
    Ask({"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=" + suggested},
        {"kdialog", "--getsavefilename", suggested},
        [file, done = std::move(done)](Answer answer, const Path& chosen) {
            if (answer != Answer::Chosen)
                return done(std::make_error_code(answer == Answer::Cancelled
                                                     ? std::errc::operation_canceled
                                                     : std::errc::not_supported));
            // Read only once the dialog has closed, so the file must still exist by then.
            const std::optional<Bytes> content = Files::Read(file);
            done(content ? Files::Write(chosen, *content)
                         : std::make_error_code(std::errc::io_error));
        });
}

} // namespace FilePicker
