/*
 * Reads whole files, and replaces them by writing a synced temporary file and renaming it.
 * Background writes run the same Write on their own threads, each waiting for the future of the
 * one before, and post their result to the main thread. The newest future, lastWrite, thus stands
 * for the whole chain; it has no lock, so WriteInBackground and FinishWrites belong on one thread.
 */
#include "Core/Files.h"

#include "Core/Log.h"
#include "Core/MainThread.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <utility>

namespace Files {
namespace {

// The newest background write. Each one waits for the one before it.
std::shared_future<void> lastWrite;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// A write may take just part of the content, so the loop goes on with the rest; an interrupted one
// counts as 0 bytes and is retried. The sync comes before the caller's rename, so that the new
// name does not reach the disk ahead of its content.
std::error_code WriteAndSync(int file, ByteSpan content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return LastError();
        content = content.subspan(size_t(std::max<ssize_t>(written, 0)));
    }
    return fdatasync(file) == 0 ? std::error_code() : LastError();
}

constexpr std::string_view TEMPORARY_PREFIX = ".writing-";

// The process id and counter keep processes and threads apart. It stays in the target's folder
// because a rename cannot cross file systems.
Path TemporaryNameBeside(const Path& path) {
    static std::atomic<unsigned> counter;
    return path.parent_path() / fmt::format("{}{}-{}", TEMPORARY_PREFIX, getpid(), counter++);
}

// A write that a crash cut short leaves its temporary file behind. The first write of a run into
// a folder removes those of processes that are gone. Never destroyed, so that a write may come as
// late as an exit handler.
void RemoveLeftovers(const Path& folder) {
    static auto& mutex = *new std::mutex;
    static auto& cleared = *new std::set<Path>;
    if (const std::lock_guard lock(mutex); !cleared.insert(folder).second)
        return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(TEMPORARY_PREFIX))
            continue;
        // atoi stops at the second dash: ".writing-412-7" gives 412.
        const int writer = std::atoi(name.c_str() + TEMPORARY_PREFIX.size());
        std::error_code ignored;
        // Signal 0 only asks whether the process exists. A refusal for lack of permission means it
        // does, so just ESRCH counts as gone. Zero and negative ids would address process groups.
        if (writer > 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry->path(), ignored);
    }
}

} // namespace

std::optional<Bytes> Read(const Path& path, size_t maxSize) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before anything is allocated for it.
    if (error || size > maxSize)
        return std::nullopt;
    Bytes content(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(content.data()), std::streamsize(size)))
        return std::nullopt;
    return content;
}

std::optional<std::string> ReadText(const Path& path, size_t maxSize) {
    const std::optional<Bytes> content = Read(path, maxSize);
    return content ? std::optional<std::string>(AsText(*content)) : std::nullopt;
}

std::error_code Write(const Path& path, ByteSpan content, Access access) {
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return error;

    RemoveLeftovers(path.parent_path());
    const Path temporary = TemporaryNameBeside(path);
    // The mode is set at creation, so private content is not readable by others even for a moment,
    // and the rename carries it over to the target.
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          access == Access::OwnerOnly ? 0600 : 0666);
    if (file < 0)
        return LastError();
    error = WriteAndSync(file, content);
    // Closes even after a failed write, but keeps the earlier error, which tells more.
    if (close(file) != 0 && !error)
        error = LastError();
    if (!error)
        std::filesystem::rename(temporary, path, error);
    if (error)
        unlink(temporary.c_str());
    return error;
}

void WriteInBackground(Path path, std::function<Bytes()> produce,
                       std::function<void(std::error_code)> done) {
    // The copy of lastWrite is taken at the call, not when the thread starts, which is what fixes
    // the order.
    auto work = [previous = lastWrite, path = std::move(path), produce = std::move(produce),
                 done = std::move(done)]() mutable {
        // Lets go of the earlier future after the wait, so finished ones do not pile up along the
        // chain.
        if (previous.valid())
            std::exchange(previous, {}).wait();
        // Starts as a failure, so that `done` hears of one when `produce` throws and the
        // assignment is skipped.
        std::error_code error = std::make_error_code(std::errc::io_error);
        Log::Guard("a background write", [&] { error = Write(path, produce()); });
        if (done)
            MainThread::Post([done = std::move(done), error] { done(error); });
    };
    lastWrite = std::async(std::launch::async, std::move(work)).share();
}

// Waiting for the newest covers all before it. Their `done` calls are posted by then, but may not
// have run.
void FinishWrites() {
    if (lastWrite.valid())
        std::exchange(lastWrite, {}).wait();
}

} // namespace Files
