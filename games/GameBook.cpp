/*
 * Turns the user's own games and the name of the chosen one into a text of key=value lines and
 * back, and loads and saves that text. Reading is strict: the first bad line or unacceptable game
 * ends it with an error and an empty book, never a partial one. On both load and save each own
 * game is compared with the built-in games and the own games before it, which keeps names and
 * stems unique. The choice is kept as a plain name and resolved when current() is asked.
 */
#include "games/GameBook.h"

#include "core/FileReplace.h"
#include "core/TextFile.h"

#include <charconv>
#include <sstream>

namespace games {
namespace {

constexpr std::string_view kMagic = "VELOKRAN OYUNLAR ";

std::string trimmed(std::string_view s) {
    // A carriage return is dropped at the end only, so files with CRLF line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return std::string(s);
}

// Reads numbers separated by spaces. "12x" fails because a space or the end must follow the
// digits, and a number beyond 64 bits fails in from_chars. Empty text succeeds with no numbers, so
// callers check how many they got; after a failure out may hold the earlier ones.
bool readInts(std::string_view s, std::vector<std::int64_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
        if (ec != std::errc{} || (end != s.data() + s.size() && *end != ' '))
            return false;
        out.push_back(v);
        i = static_cast<std::size_t>(end - s.data());
    }
    return true;
}

// A coarse limit that makes the casts to int exact and keeps sums of drum values far from
// overflow. The real ranges are left to validate().
bool small(std::int64_t v) {
    return v >= -1000 && v <= 1000;
}

std::string fault(int line, const std::string& why) {
    // Built by appending: GCC 12's optimiser misreads "'" + std::string(...) (-Wrestrict).
    std::string text = "'";
    text.append(kGamesFile).append("' okunamadı (satır ").append(std::to_string(line));
    text.append("): ").append(why);
    return text.append(" Dosya olduğu gibi bırakıldı; yalnız hazır oyunlar kullanılıyor.");
}

} // namespace

std::vector<Game> GameBook::all() const {
    std::vector<Game> out = builtInGames();
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

// Returns a copy because all() builds a temporary list that ends with the loop; a reference into
// it would dangle. An empty or unknown name falls through to the default game.
Game GameBook::current() const {
    for (const Game& g : all())
        if (g.name == chosen)
            return g;
    return defaultGame();
}

// The list of others must not contain the game itself, or it would be reported as a duplicate of
// its own name.
std::string validateAmong(const Game& game, const std::vector<Game>& others) {
    if (std::string p = validate(game); !p.empty())
        return p;
    for (const Game& o : others) {
        if (o.name == game.name)
            return "'" + game.name + "' adında bir oyun zaten var.";
        if (o.stem == game.stem)
            return "'" + game.stem + "' dosya adı kökünü '" + o.name + "' oyunu kullanıyor.";
    }
    return {};
}

// Writes what it is given without checks; saveGames() validates first. The choice has to precede
// the first [oyun], the only place where parse() accepts it.
std::string format(const GameBook& book) {
    std::ostringstream out;
    out << kMagic << kGamesVersion << '\n';
    if (!book.chosen.empty())
        out << "secili=" << book.chosen << '\n';
    for (const Game& g : book.own) {
        out << "\n[oyun]\nad=" << g.name << "\nkok=" << g.stem << "\nana=" << g.main.balls << ' '
            << g.main.picks << ' ' << g.main.drawn << '\n';
        // Şans Topu's second drum would be written "ek=ikinci 14 1 1". A game without an extra
        // gets no such line, and parse() then leaves it at Extra::None.
        if (g.hasSecondDrum())
            out << "ek=ikinci " << g.second.balls << ' ' << g.second.picks << ' ' << g.second.drawn
                << '\n';
        if (g.hasJoker())
            out << "ek=joker\n";
        // The lines keep the prize order, which is also the order of class indexes. A dash stands
        // for kAnyExtra, so a class reads "5;1;5+Joker Bilen" or "6;-;6 Bilen".
        for (const PrizeClass& p : g.prizes) {
            out << "ikramiye=" << p.main << ';';
            if (p.extra == kAnyExtra)
                out << '-';
            else
                out << p.extra;
            out << ';' << p.name << '\n';
        }
        out << "gunler=";
        for (std::size_t i = 0; i < g.drawDays.size(); ++i)
            out << (i != 0 ? " " : "") << g.drawDays[i];
        out << "\nfiyat=" << g.priceKurus << '\n';
    }
    return out.str();
}

GameBookRead parse(std::string_view text) {
    GameBookRead r;
    std::vector<std::string> lines;
    // The <= makes an empty text yield one empty line, which then fails the header check. A final
    // line without a line break is still read, and a final line break adds an empty line that is
    // skipped later.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    // Starts from a fresh result, so nothing read before the fault reaches the caller.
    const auto failed = [&](int line, const std::string& why) {
        GameBookRead bad;
        bad.error = fault(line, why);
        return bad;
    };
    // rfind from position 0 tests for a prefix. A header without a version fails here already,
    // since trimming removed the space that ends kMagic.
    if (lines.empty() || lines[0].rfind(kMagic, 0) != 0)
        return failed(1, "ilk satır '" + std::string(kMagic) + "1' olmalı.");
    std::vector<std::int64_t> ints;
    if (!readInts(std::string_view(lines[0]).substr(kMagic.size()), ints) || ints.size() != 1 ||
        ints[0] < 1)
        return failed(1, "sürüm okunamadı.");
    // A newer version is refused as a whole instead of being read in part.
    if (ints[0] > kGamesVersion)
        return failed(1, "dosya programın daha yeni bir sürümüyle yazılmış.");

    // Holds the built-in games, then the own games as they are read; the last entry is the one
    // being filled in.
    std::vector<Game> known = builtInGames();
    Game* game = nullptr;
    int gameLine = 0;
    // Checks the game whose section has just ended. That game is the last of known, so pop_back()
    // leaves exactly the games it must differ from. Its message is already complete, which is why
    // callers store it directly and do not pass it to failed().
    const auto finish = [&]() -> std::string {
        if (game == nullptr)
            return {};
        const Game g = *game;
        std::vector<Game> others = known;
        others.pop_back();
        if (std::string p = validateAmong(g, others); !p.empty())
            return fault(gameLine, "'" + g.name + "' oyunu: " + p);
        return {};
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        if (line == "[oyun]") {
            if (std::string e = finish(); !e.empty()) {
                r.error = e;
                r.book = {};
                return r;
            }
            known.push_back({});
            // Taken anew after each push_back(), which may move the vector and leave the old
            // pointer dangling.
            game = &known.back();
            gameLine = n;
            continue;
        }
        // Splits at the first '=', so a later one stays in the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return failed(n, "'anahtar=değer' bekleniyordu.");
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        // Accepted only before the first game; after that the key counts as unknown. The name is
        // not looked up here, since current() copes with one that matches no game.
        if (key == "secili" && game == nullptr) {
            r.book.chosen = value;
            continue;
        }
        if (game == nullptr)
            return failed(n, "'" + key + "' bir [oyun] bölümünün dışında.");
        // A repeated key replaces the earlier value, except for prize lines, which add up.
        if (key == "ad") {
            game->name = value;
        } else if (key == "kok") {
            game->stem = value;
        } else if (key == "ana") {
            if (!readInts(value, ints) || ints.size() != 3 || !small(ints[0]) || !small(ints[1]) ||
                !small(ints[2]))
                return failed(n, "'ana' üç sayı olmalı: top, kolon, çekilen.");
            game->main = {static_cast<int>(ints[0]), static_cast<int>(ints[1]),
                          static_cast<int>(ints[2])};
        } else if (key == "ek") {
            if (value == "joker") {
                game->extra = Extra::Joker;
            } else if (value.rfind("ikinci ", 0) == 0 &&
                       readInts(std::string_view(value).substr(7), ints) && ints.size() == 3 &&
                       small(ints[0]) && small(ints[1]) && small(ints[2])) {
                game->extra = Extra::SecondDrum;
                game->second = {static_cast<int>(ints[0]), static_cast<int>(ints[1]),
                                static_cast<int>(ints[2])};
            } else {
                return failed(n, "'ek' ya 'joker' ya da 'ikinci top kolon çekilen' olmalı.");
            }
        } else if (key == "ikramiye") {
            const std::size_t a = value.find(';');
            // Looks for the second ';' only when there is a first. In "5;1;5+Joker Bilen" a is 1
            // and b is 3: the main hits are "5", the extra hits "1", and the name is all that
            // follows, further semicolons included, which validate() then refuses.
            const std::size_t b = a == std::string::npos ? a : value.find(';', a + 1);
            PrizeClass p;
            std::int64_t extra = kAnyExtra;
            if (b == std::string::npos || !readInts(std::string_view(value).substr(0, a), ints) ||
                ints.size() != 1 || !small(ints[0]))
                return failed(n, "'ikramiye' 'bilen;ek bilen;ad' olmalı.");
            p.main = static_cast<int>(ints[0]);
            const std::string e = value.substr(a + 1, b - a - 1);
            if (e != "-") {
                // A negative number is refused, because -1 would otherwise turn into kAnyExtra
                // without the dash.
                if (!readInts(e, ints) || ints.size() != 1 || !small(ints[0]) || ints[0] < 0)
                    return failed(n, "ek bilen bir sayı ya da '-' olmalı.");
                extra = ints[0];
            }
            p.extra = static_cast<int>(extra);
            p.name = value.substr(b + 1);
            game->prizes.push_back(p);
        } else if (key == "gunler") {
            if (!readInts(value, ints) || ints.size() > 7)
                return failed(n, "'gunler' 1 ile 7 arasında sayılar olmalı.");
            game->drawDays.assign(ints.begin(), ints.end());
            for (std::int64_t d : ints)
                if (!small(d))
                    return failed(n, "'gunler' 1 ile 7 arasında sayılar olmalı.");
        } else if (key == "fiyat") {
            // The price skips the small() limit because it is kept in 64 bits; validate() refuses
            // a negative one.
            if (!readInts(value, ints) || ints.size() != 1)
                return failed(n, "'fiyat' kuruş olarak bir sayı olmalı.");
            game->priceKurus = ints[0];
        } else {
            return failed(n, "'" + key + "' bilinmeyen bir anahtar.");
        }
    }
    // No [oyun] line follows the last game, so it is checked here.
    if (std::string e = finish(); !e.empty()) {
        r.error = e;
        r.book = {};
        return r;
    }
    r.book.own.assign(known.begin() + static_cast<std::ptrdiff_t>(builtInGames().size()),
                      known.end());
    return r;
}

GameBookRead loadGames(rt::FileSystem& files) {
    const core::TextRead text = core::readText(files, kGamesFile, 1024 * 1024);
    // A missing file is no error: it means no own games and no choice. Other read failures are
    // passed on with an empty book.
    if (text.missing)
        return {};
    if (!text.ok()) {
        GameBookRead r;
        r.error = text.error;
        return r;
    }
    return parse(text.text);
}

std::string saveGames(rt::FileSystem& files, const GameBook& book) {
    // Grows with each accepted game, so two own games that share a name or stem are caught at the
    // second, before anything is written.
    std::vector<Game> others = builtInGames();
    for (const Game& g : book.own) {
        if (std::string p = validateAmong(g, others); !p.empty())
            return "'" + g.name + "' oyunu kaydedilemedi: " + p;
        others.push_back(g);
    }
    // The whole text exists before the file is replaced, so its size can be announced in adds; it
    // must outlive the call below, whose callback writes from it.
    const std::string bytes = format(book);
    const core::Replacement how{.target = kGamesFile,
                                .work = kGamesWorkFile,
                                .backup = kGamesBackupFile,
                                .adds = static_cast<std::int64_t>(bytes.size())};
    const core::ReplaceResult done = core::replaceFile(
        files, how, [&](rt::File& work) { return work.write(0, std::as_bytes(std::span(bytes))); });
    if (done)
        return {};
    std::string text = "'";
    return text.append(kGamesFile)
        .append("' kaydedilemedi: ")
        .append(core::systemReasonText(done.reason));
}

} // namespace games
