#pragma once
// Reading small files the game ships or the player gives (data files, scripts, exported saves).
//
// Only a regular file is read, and only up to a size cap: a folder, a FIFO (whose open would
// wait for a writer for ever), a device (/dev/zero never ends) or an oversized file is refused
// with a reason, never read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace mf {

inline constexpr std::size_t kMaxDataFileBytes = 1024 * 1024;  // 1 MiB

// The whole file, or nothing with one short reason in `why` ("not a regular file (a folder)",
// "larger than 1 MiB", "No such file or directory", ...). The caller adds the file's name.
std::optional<std::string> read_small_file(const std::filesystem::path& file, std::string& why,
                                           std::size_t max_bytes = kMaxDataFileBytes);

// The folder the running executable is in; empty if the system does not say.
std::filesystem::path executable_folder();

}  // namespace mf
