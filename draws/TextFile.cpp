/*
 * Reads a whole text file into memory under a size limit and replaces a file by way of a work
 * file. Failures come back as Turkish sentences, an empty string meaning success. The two
 * functions that take a path split it into folder and name and pass these to the versions that
 * work on a file system.
 */
#include "draws/TextFile.h"

#include "core/FileReplace.h"

#include <span>

namespace draws {

std::string textProblem(std::string_view bytes) {
    // The unsigned type matters: as signed chars, the UTF-8 bytes of Turkish letters would be
    // negative and count as control characters.
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return "Bu dosya bir metin dosyası değil.";
    return {};
}

TextRead readText(rt::FileSystem& files, std::string_view name, std::int64_t limit) {
    TextRead out;
    if (!files.exists(name)) {
        // Absence sets only this flag and leaves error empty, so that each caller decides whether
        // it is a failure; readTextAt makes it one.
        out.missing = true;
        return out;
    }
    const auto length = files.length(name);
    if (!length) {
        out.error = "Dosya okunamadı.";
        return out;
    }
    if (*length > limit) {
        out.error = "Dosya çok büyük (" + std::to_string(*length / (1024 * 1024)) + " MB).";
        return out;
    }
    auto file = files.open(name);
    if (!file) {
        out.error = "Dosya açılamadı.";
        return out;
    }
    out.text.resize(static_cast<std::size_t>(*length));
    const bool read = file->read(0, std::as_writable_bytes(std::span(out.text)));
    file->close();
    if (!read) {
        out.text.clear();
        out.error = "Dosya okunamadı.";
        return out;
    }
    if (out.text.starts_with("\xEF\xBB\xBF"))
        out.text.erase(0, 3);
    out.error = textProblem(out.text);
    if (!out.error.empty())
        out.text.clear();
    return out;
}

std::string replaceFile(rt::FileSystem& files, std::string_view name, std::string_view workName,
                        std::string_view bytes) {
    // Tells the failures apart that come without a reason: NotStarted remains when the callback
    // was never reached, WriteFailed when its write failed.
    enum { NotStarted, WriteFailed, Written } reached = NotStarted;
    const core::ReplaceResult done =
        core::replaceFile(files, {.target = name, .work = workName}, [&](rt::File& work) {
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
        return "Çalışma dosyası açılamadı.";
    case WriteFailed:
        return "Çalışma dosyasına yazılamadı (disk dolu olabilir).";
    case Written:
        break;
    }
    return "Dosya yerine konamadı.";
}

TextRead readTextAt(const std::filesystem::path& path, std::int64_t limit) {
    rt::DiskFileSystem folder(path.parent_path());
    TextRead read = readText(folder, path.filename().string(), limit);
    if (read.missing)
        read.error = "Dosya bulunamadı.";
    return read;
}

std::string writeTextAt(const std::filesystem::path& path, std::string_view bytes) {
    rt::DiskFileSystem folder(path.parent_path());
    const std::string name = path.filename().string();
    return replaceFile(folder, name, rt::partialName(name), bytes);
}

} // namespace draws
