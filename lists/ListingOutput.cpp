/*
 * Prints a listing line by line through a print job, or writes it to the text file while a
 * callback keeps the window's caption up to date. The write goes from a check of the free space to
 * core::writeListingFile, then to the file's length, and the outcome comes back as a ListingWrite
 * that listingFailureText can put into words.
 */
#include "lists/ListingOutput.h"

#include "runtime/CaptionProgress.h"

#include <QWidget>

namespace lists {

bool printListing(rt::Forms& forms, const std::vector<std::string>& lines) {
    if (lines.empty()) // the records could not be read
        return false;
    auto job = forms.openPrinter();
    return job && printListing(*job, lines);
}

bool printListing(rt::PrintJob& job, const std::vector<std::string>& lines) {
    job.setFontSize(kPaperFontPoints);
    job.CurrentY = kPaperTop;
    for (const std::string& line : lines) {
        // Set again for each line to return to the left margin, while CurrentY is set once and
        // then left to Print.
        job.CurrentX = kPaperLeft;
        job.Print(QString::fromStdString(line), true);
        if (job.failed()) {
            job.abort();
            return false;
        }
    }
    // The job can still fail here after every line was accepted, so the end is checked too.
    if (!job.endDoc()) {
        job.abort();
        return false;
    }
    return true;
}

ListingWrite writeListingWithProgress(rt::Forms& forms, QWidget* window, core::ColumnFile& source,
                                      const core::Listing& listing,
                                      const ListingCaptions& captions) {
    rt::FileSystem& files = forms.files();
    ListingWrite result;
    // When the free space is not known the check is skipped, and a full disk shows up only as a
    // failed write.
    if (const auto space = files.freeSpace()) {
        const std::int64_t needed = core::listingFileSize(listing);
        const std::int64_t replaced = files.length(core::kTextFile).value_or(0);
        // The old file's bytes count as room: a text of 900 bytes with 500 free passes if the old
        // file has at least 400.
        if (needed > *space + replaced) {
            result.status = ListingWrite::Status::NoRoom;
            result.size = needed;
            result.space = *space + replaced;
            return result;
        }
    }
    rt::CaptionProgress caption(window, forms.progressInterval());
    caption.finish(captions.start);
    const QString* prefix = &captions.start;
    std::int64_t written = 0;
    // Reads prefix and written at the moment it is called, so the callback below updates both
    // before it steps the caption.
    auto text = [&] { return *prefix + QString::number(written); };
    // A caption shown at a person's pace needs the column count only once a chunk.
    const auto pace = forms.progressInterval().count() > 0 ? core::ListingPace::EachChunk
                                                           : core::ListingPace::EachLine;
    const bool ok = core::writeListingFile(
        files, source, listing,
        [&](core::ListingPart part, std::int64_t bytes) {
            written = bytes;
            if (part == core::ListingPart::Column) {
                prefix = &captions.column;
                caption.stepRarely(text);
                return;
            }
            prefix = part == core::ListingPart::Header ? &captions.header : &captions.footer;
            caption.step(text);
        },
        pace);
    // The last steps may not have been displayed, so the final count is put up explicitly; if
    // nothing was written, the start caption stays.
    if (written > 0)
        caption.finish(text());
    const auto size = files.length(core::kTextFile);
    // Success needs a readable length as well. Otherwise the status stays at its default, Failed,
    // and the file is removed below.
    if (ok && size) {
        result.status = ListingWrite::Status::Written;
        result.size = *size;
        return result;
    }
    if (files.exists(core::kTextFile))
        files.remove(core::kTextFile);
    return result;
}

QString listingFailureText(const ListingWrite& result) {
    // Every status but NoRoom gets this text, Written too, so call this only for a listing that
    // was not written.
    if (result.status != ListingWrite::Status::NoRoom)
        return QStringLiteral("VELOKRAN.TXT dosyasına yazılamadı !");
    return QStringLiteral("VELOKRAN.TXT dosyası diske sığmıyor !\r") +
           QString::number(result.size) + QStringLiteral(" byte gerekiyor, diskte ") +
           QString::number(result.space) + QStringLiteral(" byte boş yer var.\rDosya yazılmadı.");
}

} // namespace lists
