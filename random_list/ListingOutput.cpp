/*
 * Sends the lines to a print job one at a time and looks for failure after each, so a broken job
 * is aborted at once. A job that cannot be finished is aborted too.
 */
#include "random_list/ListingOutput.h"

namespace random_list {

bool printListing(rt::Forms& forms, const std::vector<std::string>& lines) {
    auto job = forms.openPrinter();
    if (!job)
        return false;
    job->setFontSize(kPaperFontPoints);
    job->CurrentY = kPaperTop;
    for (const std::string& line : lines) {
        job->CurrentX = kPaperLeft;
        job->Print(QString::fromStdString(line), true);
        if (job->failed()) {
            job->abort();
            return false;
        }
    }
    if (!job->endDoc()) {
        job->abort();
        return false;
    }
    return true;
}

} // namespace random_list
