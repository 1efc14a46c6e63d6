/*
 * Reads whole text files into a TextRead and replaces them through a work file, turning system
 * errors into Turkish messages. readText separates a missing file from one that cannot be used,
 * and hands out text only when textProblem finds no fault in it. replaceText gives replaceFile a
 * writer and notes how far it came, so that the message can name the failed step. The path
 * versions split a path into folder and name and go through the same two functions.
 */
#include "core/TextFile.h"

#include "core/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

namespace core {

std::string textProblem(std::string_view bytes) {
    // Unsigned, because the bytes of UTF-8 letters would be negative in a signed char and count as
    // control bytes.
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return "Bu dosya bir metin dosyası değil.";
    return {};
}

namespace {

std::string withReason(std::string text, const std::string& reason) {
    if (!reason.empty())
        text.append(" (").append(systemReasonText(reason)).append(")");
    text += '.';
    return text;
}

} // namespace

// The system's reason in Turkish where it is one the user can act on; otherwise as the system
// tells it.
std::string systemReasonText(const std::string& system) {
    static constexpr std::pair<int, const char*> kKnown[] = {
        {ENOSPC, "disk dolu"},
        {EDQUOT, "disk kotası dolu"},
        {EROFS, "disk salt okunur"},
        {EACCES, "izin yok"},
        {EPERM, "izin yok"},
        {EIO, "giriş/çıkış hatası"},
        {ENAMETOOLONG, "adı sistem için çok uzun"},
    };
    // Only the message text arrives here, not its number, so it is compared with strerror's text
    // for each code; another wording passes through unchanged.
    for (const auto& [code, text] : kKnown)
        if (system == std::strerror(code))
            return text;
    return system;
}

TextRead readText(rt::FileSystem& files, std::string_view name, std::int64_t limit) {
    TextRead out;
    auto file = files.openRead(name);
    if (!file) {
        // Fetched before exists() is called, so that it is the reason of the failed open. A name
        // too long for the system does not exist either, yet it is told as an error and not as
        // missing.
        const rt::FileError error = rt::lastFileError();
        if (error.refused)
            // Built by appending: GCC 12's optimiser misreads "'" + name + "..." (-Wrestrict).
            out.error.append(1, '\'').append(name).append(
                "' sıradan bir dosya değil (bir klasör, bir bağlantı ya da özel bir "
                "dosya); okunamaz.");
        else if (!files.exists(name) && error.text != std::strerror(ENAMETOOLONG))
            out.missing = true;
        else
            out.error = withReason("Dosya açılamadı", error.text);
        return out;
    }
    const std::int64_t length = file->size();
    // Checked before the buffer is made, so that an oversized file costs no memory.
    if (length > limit) {
        file->close();
        out.error.append("Dosya çok büyük (")
            .append(std::to_string(length / (1024 * 1024)))
            .append(" MB).");
        return out;
    }
    out.text.resize(static_cast<std::size_t>(length));
    const bool read = file->read(0, std::as_writable_bytes(std::span(out.text)));
    file->close();
    if (!read) {
        out.text.clear();
        out.error = withReason("Dosya okunamadı", rt::lastFileError().text);
        return out;
    }
    if (out.text.starts_with("\xEF\xBB\xBF"))
        out.text.erase(0, 3);
    out.error = textProblem(out.text);
    if (!out.error.empty())
        out.text.clear();
    return out;
}

std::string replaceText(rt::FileSystem& files, std::string_view name, std::string_view workName,
                        std::string_view bytes) {
    // Stays NotStarted when replaceFile fails without calling the writer; Written together with a
    // failure points to a step after the write.
    enum { NotStarted, WriteFailed, Written } reached = NotStarted;
    const core::ReplaceResult done =
        replaceFile(files, {.target = name, .work = workName}, [&](rt::File& work) {
            // An empty text counts as written without a call to write().
            const bool ok = bytes.empty() || work.write(0, std::as_bytes(std::span(bytes)));
            reached = ok ? Written : WriteFailed;
            return ok;
        });
    if (done)
        return {};
    if (done.refused())
        return done.reason;
    switch (reached) {
    case NotStarted:
        return withReason("Çalışma dosyası açılamadı", done.reason);
    case WriteFailed:
        return withReason("Çalışma dosyasına yazılamadı", done.reason);
    case Written:
        break;
    }
    // Writes are buffered: a full disk often shows only when the work file is closed.
    return withReason("Yeni dosya yazılıp yerine konamadı", done.reason);
}

TextRead readTextAt(const std::filesystem::path& path, std::int64_t limit) {
    rt::DiskFileSystem folder(path.parent_path());
    TextRead read = readText(folder, path.filename().string(), limit);
    // readText only sets the flag; for a file the user chose, its absence needs a message.
    if (read.missing)
        read.error = "Dosya bulunamadı.";
    return read;
}

std::string writeTextAt(const std::filesystem::path& path, std::string_view bytes) {
    rt::DiskFileSystem folder(path.parent_path());
    const std::string name = path.filename().string();
    return replaceText(folder, name, rt::partialName(name), bytes);
}

} // namespace core
