// Artwork and sound live beside the executable.
#pragma once

#include <string>

// The executable's directory (ending in a backslash) followed by the name.
std::wstring ResourcePath(const std::wstring& fileName);
// Forgets the directory, so that the next run of the game in this process
// asks for it again as the first one did.
void ForgetResourceDirectory();

// The directory part of a device path, ending in its last backslash; a single
// backslash when the path has none past its first character.
std::wstring DirectoryOf(const std::wstring& modulePath);
