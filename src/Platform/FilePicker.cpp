#include "Platform/FilePicker.h"

#include "Platform/Folders.h"
#include "Platform/Process.h"

namespace FilePicker {
namespace {

using Command = std::vector<std::string>;

bool busy = false;

Path Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "/";
}

void Ask(Command zenity, Command kdialog, std::function<void(std::optional<Path>)> done) {
    busy = true;
    Process::Run(Process::IsInstalled("zenity") ? std::move(zenity) : std::move(kdialog),
                 [done = std::move(done)](const Process::Outcome& outcome) {
                     busy = false;
                     const Path chosen = outcome.output.substr(0, outcome.output.find('\n'));
                     done(outcome.succeeded && chosen.has_filename() ? std::optional(chosen)
                                                                     : std::nullopt);
                 });
}

// Into a folder that the chosen file is not in, or deleting the copy would delete the original.
Path CopyOf(const Path& chosen, size_t maxSize) {
    std::error_code ignored;
    Path folder = Folders::Cache() / "Picked";
    if (std::filesystem::equivalent(folder, chosen.parent_path(), ignored))
        folder /= "Again";
    const Path copy = folder / chosen.filename();
    if (Files::Write(copy, Files::Read(chosen, maxSize).value_or(Bytes())))
        std::filesystem::remove(copy, ignored);
    return copy;
}

} // namespace

bool IsAvailable() {
    return Process::IsInstalled("zenity") || Process::IsInstalled("kdialog");
}
bool IsBusy() {
    return busy;
}

void Pick(size_t maxSize, std::function<void(std::optional<Path>)> done) {
    Ask({"zenity", "--file-selection"}, {"kdialog", "--getopenfilename", Home()},
        [maxSize, done = std::move(done)](std::optional<Path> chosen) {
            done(chosen ? std::optional(CopyOf(*chosen, maxSize)) : std::nullopt);
        });
}

void Export(const Path& file, std::function<void(std::error_code)> done) {
    const std::string suggested = Home() / file.filename();
    Ask({"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=" + suggested},
        {"kdialog", "--getsavefilename", suggested},
        [file, done = std::move(done)](std::optional<Path> chosen) {
            if (!chosen)
                return done(std::make_error_code(std::errc::operation_canceled));
            const std::optional<Bytes> content = Files::Read(file);
            done(content ? Files::Write(*chosen, *content)
                         : std::make_error_code(std::errc::io_error));
        });
}

} // namespace FilePicker
