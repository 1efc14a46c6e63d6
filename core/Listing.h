// The printed list and the text listing file VELOKRAN.TXT share one layout: a title line, a
// line naming the list and the date, an empty line, one column line per record, an empty line
// and the total. The random column list and the combination list differ only in the second
// line, the range of records and the width of the record numbers.
#pragma once

#include "core/ColumnFile.h"
#include "runtime/Files.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

inline constexpr const char* kListingTitle = "< VELOKRAN 2005 Kelvorenta >";

// "Kolon 007 - 03, 12, 17, 25, 33, 48  [138]": the record number zero-padded to width digits,
// each ball to two, the sum to three.
std::string columnLine(std::int64_t number, int width, const ColumnRecord& record);
std::string totalLine(std::int64_t total);

struct Listing {
    std::string secondLineFile;  // the second line as the text file has it
    std::string secondLinePaper; // and as it is printed
    std::int64_t first = 1;      // records first..last of the source file
    std::int64_t last = 0;
    int width = 1; // digits of the record numbers
    std::int64_t total() const { return last - first + 1; }
};

// What the file output has written so far, for the caption: the header is reported after each
// of its bytes, each column after its line, the footer after each of its bytes.
enum class ListingPart { Header, Column, Footer };
using ListingProgress = std::function<void(ListingPart part, std::int64_t bytesWritten)>;

// The size of the text listing file when every record holds balls in 1..49.
std::int64_t listingFileSize(const Listing& listing);

// How often the column lines are reported: after each line, or only after each chunk of lines
// written to the file, for a caption that is shown at a person's pace anyway.
enum class ListingPace { EachLine, EachChunk };

// Writes the text listing file anew (lines end in CR LF). False when it could not be written
// whole: it stops at the first failed read or write, and the caller removes what was written
// and tells the user.
bool writeListingFile(rt::FileSystem& files, ColumnFile& source, const Listing& listing,
                      const ListingProgress& progress, ListingPace pace = ListingPace::EachLine);

// The printed lines, in order ("" for an empty line), for the printer to lay out; none when a
// record could not be read, so nothing read badly reaches the paper.
std::vector<std::string> paperLines(ColumnFile& source, const Listing& listing);

} // namespace core
