// Putting a listing on paper or into VELOKRAN.TXT, shared by both output dialogs. On paper: the
// lines in the printer's font at 11 points, the first 500 twips below the top, each 1000 twips
// from the left, new pages as they fill; a job that fails part way is cancelled, so no half list
// comes out. In the file: the listing written with its progress in the window's caption.
#pragma once

#include "core/ColumnFile.h"
#include "core/Listing.h"
#include "runtime/Forms.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace lists {

inline constexpr double kPaperTop = 500;
inline constexpr double kPaperLeft = 1000;
inline constexpr double kPaperFontPoints = 11;

// False when there is no printer or the job failed; the caller then tells the user
// "Printer hazır değil !".
bool printListing(rt::Forms& forms, const std::vector<std::string>& lines);
// The same on a job already open (a PDF file, say).
bool printListing(rt::PrintJob& job, const std::vector<std::string>& lines);

// The captions of a file output: the one shown when it starts, and the ones put in front of the
// byte count after each header byte, each column line and each footer byte.
struct ListingCaptions {
    QString start;
    QString header;
    QString column;
    QString footer;
};

struct ListingWrite {
    enum class Status {
        Written,
        NoRoom, // refused before anything changed: the text cannot fit on the disk
        Failed, // stopped at the first failed read or write; the partial file is removed
    };
    Status status = Status::Failed;
    std::int64_t size = 0;  // Written: the file's size; NoRoom: the size the text needs
    std::int64_t space = 0; // NoRoom: the bytes free for it
};

// Writes the text listing file, showing the progress in window's caption at the pace of
// forms.progressInterval() and always ending on the exact last count. A listing that cannot fit
// in the free space (counting the old file it replaces) is refused before anything is written.
ListingWrite writeListingWithProgress(rt::Forms& forms, QWidget* window, core::ColumnFile& source,
                                      const core::Listing& listing,
                                      const ListingCaptions& captions);

// What the output dialogs tell the user when a listing was not written.
QString listingFailureText(const ListingWrite& result);

} // namespace lists
