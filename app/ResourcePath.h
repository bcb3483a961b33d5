// Artwork and sound live beside the executable.
#pragma once

#include <string>

// The executable's directory (ending in a backslash) followed by the name.
std::wstring ResourcePath(const std::wstring& fileName);
