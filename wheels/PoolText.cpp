/*
 * Turns typed numbers into a ball mask and a mask back into text, for each of the two mask types.
 * Both parsers share eachBall, which stops at the first bad piece, so the mask then holds just the
 * balls before it. Blank text gives an empty mask and no bad piece, and a repeated number sets the
 * same bit again.
 */
#include "wheels/PoolText.h"

#include <bit>

namespace wheels {

namespace {

bool isSeparator(char c) {
    // A dash only separates: 3-7 is read as the balls 3 and 7, not as a range.
    return c == ' ' || c == ',' || c == ';' || c == '-' || c == '\t';
}

// Hands each ball of 1..balls to take; returns the first piece that is none, or empty.
template <class Take> std::string eachBall(std::string_view text, int balls, Take&& take) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::string_view piece = text.substr(i, end - i);
        i = end;
        int value = 0;
        bool digits = piece.size() <= 3;
        for (char c : piece)
            if (c >= '0' && c <= '9')
                value = value * 10 + (c - '0');
            else
                digits = false;
        // The piece is returned as typed. It has at least one character, so an empty result can
        // only mean success.
        if (!digits || value < 1 || value > balls)
            return std::string(piece);
        take(value);
    }
    return {};
}

} // namespace

ParsedBalls parseBalls(std::string_view text, const space::GameShape& game) {
    ParsedBalls result;
    result.bad = eachBall(text, game.balls, [&](int b) { result.balls |= space::ballBit(b); });
    return result;
}

ParsedGameBalls parseGameBalls(std::string_view text, int balls) {
    ParsedGameBalls result;
    result.bad = eachBall(text, balls, [&](int b) { result.balls |= games::Mask::ball(b); });
    return result;
}

std::string ballsText(space::Mask balls) {
    std::string text;
    // Clearing the lowest bit each time gives ascending order, and bit 0 is ball 1: 0b101 becomes
    // "1 3".
    for (; balls != 0; balls &= balls - 1) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(std::countr_zero(balls) + 1);
    }
    return text;
}

std::string gameBallsText(games::Mask balls) {
    std::string text;
    for (int b : games::ballsOf(balls)) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(b);
    }
    return text;
}

} // namespace wheels
