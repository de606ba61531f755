#pragma once
// Durable whole-file replacement: the file at `path` holds either its old or its new contents after a crash
// at any moment, never a mixture.
#include <string>
#include <string_view>

namespace tl {

// Writes `contents` to `path` + ".tmp" in the same folder, fsyncs it, renames it over `path` and fsyncs the
// folder. On failure the old file is untouched, the temporary file is removed and `error` says what failed.
bool writeFileAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr);

// Where a damaged file is kept aside: the first of `path` + ".broken", ".broken.1", ".broken.2", ... that does
// not exist yet. Never an existing name, however many copies were kept before.
std::string freeAsidePath(const std::string& path);

// Creates the folder and its parents when missing; false (with `error`) when that is impossible.
bool ensureDirectory(const std::string& path, std::string* error = nullptr);

}  // namespace tl
