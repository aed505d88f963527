// The desktop's dialogs for opening and saving a file. Neither holds up the frame, and the answer
// comes on the main thread.
#pragma once

#include "Core/Files.h"

namespace FilePicker {

bool IsAvailable();
// A dialog is open.
bool IsBusy();

// Answers with a copy of the chosen file, under the same name in the cache, which is the caller's
// to delete. The copy is empty when the file cannot be read or is larger than `maxSize`. Nothing
// when the player cancels.
void Pick(size_t maxSize, std::function<void(std::optional<Path>)> done);

// Copies the file to where the player chooses. Cancelling gives std::errc::operation_canceled.
void Export(const Path& file, std::function<void(std::error_code)> done);

} // namespace FilePicker
