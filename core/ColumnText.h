// Columns and draws as people write them down: one a line, in the line ends of any system, the
// numbers separated by commas, semicolons, tabs or blanks, perhaps under a line of column names.
// Every reader of such text (the list import, the check's column files, the draw archive and its
// import) splits and judges its lines here, so a line is taken or refused for the same reasons
// everywhere, and every refused line is named with its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// LF, CRLF and a lone CR (as old Mac files end their lines) each end a line; a last line
// without an end is counted too.
template <class F> void forEachLine(std::string_view text, F&& f) {
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        f(++number, text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
}

enum class Refusal {
    None,
    Empty,
    NotANumber, // a field with letters or signs in it
    TooFew,
    TooMany,
    OutOfRange,
    Repeated,
    BadDate,
    Conflict,   // the archive holds another draw under the same number or date
    TornRecord, // the last record of a column file is not whole
    BadAmount,  // a prize amount of a draw that is no amount of money
};

// How many balls a column holds and how many the game has.
struct ColumnShape {
    int balls = 49;
    int picks = 6;
};

// The Turkish reason shown for a refused line.
std::string refusalText(Refusal refusal, const ColumnShape& shape);

struct ParsedNumbers {
    std::vector<int> numbers; // as written, in order
    std::uint64_t mask = 0;   // ball b is bit b - 1
    Refusal refusal = Refusal::None;
    int offending = 0; // the number out of range or repeated
    bool ok() const { return refusal == Refusal::None; }
};

// Splits a line into its fields; quotes around a field and blanks around it are dropped, empty
// fields between two separators are skipped.
std::vector<std::string_view> splitFields(std::string_view line);

// A field of decimal digits only, as a number; -1 otherwise (or when it is absurdly long).
int wholeNumber(std::string_view field);

// Exactly shape.picks distinct whole numbers in 1..shape.balls.
ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const ColumnShape& shape);
ParsedNumbers parseNumbers(std::string_view line, const ColumnShape& shape);

// True when every field of the line is a known column name, in capitals or not, with Turkish
// letters or plain ones: the program's own headings ("no;tarih;t1;...;t6", "t1;t2;t3;t4;t5;t6")
// and their like ("Çekiliş No", "Sıra", "Top1", "SAYI 1"). Any other first line is read as data,
// so a mistyped column is refused and named, never passed over as a heading.
bool isHeaderLine(std::string_view line);

// A record of a column file that is no column, or a line of a column text that is refused.
struct Damage {
    std::int64_t number = 0; // the record or the line, from 1
    Refusal reason = Refusal::None;
    int offending = 0; // the ball out of range or repeated
};

// A report of damage stays small whatever the input: the first ones are named, the rest only
// counted.
inline constexpr std::size_t kNamedRefusals = 100;

enum class ReadStatus {
    Read,
    Missing,   // no such file
    Unopened,  // it could not be opened
    Failed,    // a read failed: what was read before is kept
    Cancelled, // stopped on request: what was read before is kept
};

// What every reader of columns gives back, from a column file (core/ListFile.h) or a text.
struct ColumnsRead {
    ReadStatus status = ReadStatus::Read;
    std::vector<std::uint64_t> columns; // ball b is bit b - 1
    // The record or line each column stands on; empty for a column file read without damage,
    // whose columns are its records 1..n (numberOf).
    std::vector<std::int64_t> numbers;
    std::vector<Damage> damaged;   // the first kNamedRefusals of them
    std::int64_t damagedCount = 0; // all of them
    std::int64_t records = 0;      // the whole records of a file
    bool tornTail = false;         // a file whose length is not whole records
    bool headerSkipped = false;    // a text's first line of column names
    bool ok() const { return status == ReadStatus::Read; }
    std::int64_t numberOf(std::size_t column) const {
        return numbers.empty() ? static_cast<std::int64_t>(column) + 1 : numbers[column];
    }
    void damage(const Damage& d) {
        ++damagedCount;
        if (damaged.size() < kNamedRefusals)
            damaged.push_back(d);
    }
};

// The columns of a text, one a line (a UTF-8 byte order mark passed over). Blank lines are
// passed over, and a first line that isHeaderLine(); every other line that is no column is
// refused.
ColumnsRead readColumnText(std::string_view text, const ColumnShape& shape);

// The prize class a column name stands for: the balls shared, as in "6bilen", "5_Bilen",
// "4 bilen"; 0 for any other name. Such names are column names for isHeaderLine() too.
int prizeClassOf(std::string_view field);

} // namespace core
