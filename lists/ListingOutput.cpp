#include "lists/ListingOutput.h"

#include "runtime/CaptionProgress.h"

#include <QWidget>

namespace lists {

bool printListing(rt::Forms& forms, const std::vector<std::string>& lines) {
    auto job = forms.openPrinter();
    return job && printListing(*job, lines);
}

bool printListing(rt::PrintJob& job, const std::vector<std::string>& lines) {
    job.setFontSize(kPaperFontPoints);
    job.CurrentY = kPaperTop;
    for (const std::string& line : lines) {
        job.CurrentX = kPaperLeft;
        job.Print(QString::fromStdString(line), true);
        if (job.failed()) {
            job.abort();
            return false;
        }
    }
    if (!job.endDoc()) {
        job.abort();
        return false;
    }
    return true;
}

std::optional<std::int64_t> writeListingWithProgress(rt::Forms& forms, QWidget* window,
                                                     core::ColumnFile& source,
                                                     const core::Listing& listing,
                                                     const ListingCaptions& captions) {
    rt::CaptionProgress caption(window, forms.progressInterval());
    caption.finish(captions.start);
    const QString* prefix = &captions.start;
    std::int64_t written = 0;
    auto text = [&] { return *prefix + QString::number(written); };
    const bool ok = core::writeListingFile(
        forms.files(), source, listing, [&](core::ListingPart part, std::int64_t bytes) {
            prefix = part == core::ListingPart::Header   ? &captions.header
                     : part == core::ListingPart::Column ? &captions.column
                                                         : &captions.footer;
            written = bytes;
            caption.step(text);
        });
    if (written > 0)
        caption.finish(text());
    const auto size = forms.files().length(core::kTextFile);
    if (ok && size)
        return size;
    if (forms.files().exists(core::kTextFile))
        forms.files().remove(core::kTextFile);
    return std::nullopt;
}

} // namespace lists
