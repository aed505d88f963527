// Stands in for the desktop's file dialog.
#pragma once

#include "Core/Files.h"

#include <gtest/gtest.h>

// The player will pick this file. The dialog is put beside it, as the only program there is.
inline void WillPick(const Path& file) {
    const Path dialog = file.parent_path() / "zenity";
    ASSERT_FALSE(Files::Write(dialog, AsBytes("#!/bin/sh\necho '" + file.string() + "'\n")));
    std::filesystem::permissions(dialog, std::filesystem::perms::owner_all);
    setenv("PATH", file.parent_path().c_str(), true);
    // A desktop for it to open on.
    setenv("DISPLAY", ":0", true);
}
