// Whole text files through the program's file system: read with a size limit and a check that
// the bytes are text, and replaced through a work file and one rename, so an interrupted save
// leaves the old file or the new one, never a torn one.
#pragma once

#include "core/ColumnText.h"
#include "runtime/Files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace core {

struct TextRead {
    std::string text;     // without a UTF-8 byte order mark
    std::string error;    // Turkish; empty when the file was read
    bool missing = false; // no file of that name (a folder or a FIFO is no missing file)
    bool ok() const { return error.empty() && !missing; }
};

inline constexpr std::int64_t kTextLimit = 64 * 1024 * 1024;

// Opens for reading only, so a file the user may read but not write reads, and no read creates a
// file. A name that is no plain file (a folder, a FIFO, a device) is told as such.
TextRead readText(rt::FileSystem& files, std::string_view name, std::int64_t limit = kTextLimit);
// The error of text that is not text (zero bytes, other control bytes); empty when it is text.
std::string textProblem(std::string_view bytes);

// Writes bytes to workName, then renames it over name (replaceFile). The Turkish reason on
// failure, naming a link or other file that is no plain file, or the step that failed with the
// system's reason (a full disk may show only when the work file is closed); the old file is then
// untouched and the work file gone.
std::string replaceText(rt::FileSystem& files, std::string_view name, std::string_view workName,
                        std::string_view bytes);

// The system's reason for a failed file step in Turkish where it is one the user can act on (a full
// or read-only disk, no permission); otherwise as the system tells it.
std::string systemReasonText(const std::string& system);

// The same for a file the user chose anywhere on the disk.
TextRead readTextAt(const std::filesystem::path& path, std::int64_t limit = kTextLimit);
std::string writeTextAt(const std::filesystem::path& path, std::string_view bytes);

// The lines of a text: LF, CRLF or a lone CR ends one, a final line without an end counted.

} // namespace core
