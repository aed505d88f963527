// The desktop's dialogs for opening and saving a file. Neither holds up the frame, and the answer
// comes on the main thread.
#pragma once

#include "Core/Files.h"

namespace FilePicker {

// A dialog program is installed, and there is a desktop for it to open on.
bool IsAvailable();
// A dialog is open.
bool IsBusy();

// How a dialog ended. NoDialog: none could be shown, or it failed before the player answered.
enum class Answer { Chosen, Cancelled, NoDialog };

// Answers with a copy of the chosen file, under the same name in the cache, which is the caller's
// to delete. The copy is empty when the file cannot be read or is larger than `maxSize`. The path
// is empty unless a file was chosen.
void Pick(size_t maxSize, std::function<void(Answer, const Path&)> done);

// Copies the file to where the player chooses. Cancelling gives std::errc::operation_canceled, and
// a dialog that could not be shown std::errc::not_supported.
void Export(const Path& file, std::function<void(std::error_code)> done);

} // namespace FilePicker
