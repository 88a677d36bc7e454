#include "MistypedCharacter.h"

#include "engine/Constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace cofferly {
namespace {

using TCounts = std::array<double, 256>;

// How much likelier, as a natural logarithm, a character's bytes must be once corrected than as
// they stand: e^20 is about 500 million to one. Right text falls far short of it (its characters'
// bytes fit best as they stand), and a typo passes it once the character has a few dozen bytes.
constexpr double EvidenceNats = 20.0;
// A typo or two; more would be a wrong lock string, which leaves no text to read.
constexpr int MostMistyped = 2;
// Text of fewer bits per byte than this (a run of one or two characters) has too few bytes in
// common use for a character's counts to say which value they were exclusive-ored with.
constexpr double LeastBitsPerByte = 2.5;
// Added to every count before the others' counts are taken as likelihoods, so that a byte they
// never hold is unlikely, not impossible.
constexpr double Smoothing = 0.5;
// How far the characters' counts may stray from each other's (their divergence, in nats per byte)
// once the typo is undone: at most this many times, and Stray more than, as far as the counts of
// the same bytes dealt out at random stray, as text with no columns in it does.
constexpr double StrayFactor = 1.5;
constexpr double Stray = 0.05;
constexpr std::size_t ReadSize = 64 * 1024;

// The bytes counted by the lock string character that unlocked each, and the same bytes dealt
// out at random over as many groups.
struct TGroupCounts {
    std::vector<TCounts> ByCharacter;
    std::vector<TCounts> AtRandom;
};

// A position's group at random: a multiplicative hash, which no column width lines up with.
std::size_t RandomGroup(std::size_t position, std::size_t groups) {
    return static_cast<std::size_t>((std::uint64_t{position} * 2654435761u) >> 11) % groups;
}

TGroupCounts CountByCharacter(TFinishedOutput& output, std::int64_t size, std::size_t keyPeriod) {
    TGroupCounts counts{std::vector<TCounts>(keyPeriod, TCounts{}),
                        std::vector<TCounts>(keyPeriod, TCounts{})};
    std::vector<std::uint8_t> buffer(ReadSize);
    for (std::int64_t at = 0; at < size;) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(ReadSize, size - at));
        const std::size_t got = output.ReadAt(at, std::span(buffer).first(want));
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            const auto position = static_cast<std::size_t>(at) + i;
            counts.ByCharacter[((position + 1) % KeyLength) % keyPeriod][buffer[i]] += 1;
            counts.AtRandom[RandomGroup(position, keyPeriod)][buffer[i]] += 1;
        }
        at += static_cast<std::int64_t>(got);
    }
    return counts;
}

TCounts Sum(const std::vector<TCounts>& counts) {
    TCounts total{};
    for (const TCounts& one : counts)
        for (std::size_t b = 0; b < 256; ++b)
            total[b] += one[b];
    return total;
}

double Total(const TCounts& counts) {
    double total = 0;
    for (const double count : counts)
        total += count;
    return total;
}

double BitsPerByte(const TCounts& counts) {
    const double total = Total(counts);
    double bits = 0;
    for (const double count : counts)
        if (count > 0)
            bits -= count / total * std::log2(count / total);
    return bits;
}

// The log-likelihood of each byte value among the bytes of every character but one.
TCounts LogLikelihoods(const TCounts& total, const TCounts& one) {
    TCounts others{};
    for (std::size_t b = 0; b < 256; ++b)
        others[b] = total[b] - one[b] + Smoothing;
    const double sum = Total(others);
    for (double& value : others)
        value = std::log(value / sum);
    return others;
}

struct TBestFix {
    double Gain = 0; // how much likelier, in nats, the bytes are once exclusive-ored with Value
    std::uint8_t Value = 0;
};

TBestFix BestFix(const TCounts& one, const TCounts& logLikelihoods) {
    std::vector<std::uint8_t> held;
    for (std::size_t b = 0; b < 256; ++b)
        if (one[b] > 0)
            held.push_back(static_cast<std::uint8_t>(b));
    const auto fit = [&](std::uint8_t value) {
        double sum = 0;
        for (const std::uint8_t b : held)
            sum += one[b] * logLikelihoods[b ^ value];
        return sum;
    };
    const double asItStands = fit(0);
    TBestFix best{-INFINITY, 0};
    for (int value = 1; value < 256; ++value) {
        const double gain = fit(static_cast<std::uint8_t>(value)) - asItStands;
        if (gain > best.Gain)
            best = {gain, static_cast<std::uint8_t>(value)};
    }
    return best;
}

// Undoes the likeliest typo: the character whose bytes gain most by a correction, if that gain is
// evidence. False when no character's is.
bool UndoLikeliestTypo(std::vector<TCounts>& counts) {
    const TCounts total = Sum(counts);
    TBestFix best{EvidenceNats, 0};
    std::size_t mistyped = counts.size();
    for (std::size_t c = 0; c < counts.size(); ++c) {
        const TBestFix fix = BestFix(counts[c], LogLikelihoods(total, counts[c]));
        if (fix.Gain >= best.Gain) {
            best = fix;
            mistyped = c;
        }
    }
    if (mistyped == counts.size())
        return false;
    TCounts corrected{};
    for (std::size_t b = 0; b < 256; ++b)
        corrected[b ^ best.Value] = counts[mistyped][b];
    counts[mistyped] = corrected;
    return true;
}

// How far each character's bytes stray from the others': the divergence of their distribution
// from the others', in nats per byte; characters that unlocked no byte are left out.
std::vector<double> Divergences(const std::vector<TCounts>& counts) {
    const TCounts total = Sum(counts);
    std::vector<double> divergences;
    for (const TCounts& one : counts) {
        const double size = Total(one);
        if (size == 0)
            continue;
        const TCounts logLikelihoods = LogLikelihoods(total, one);
        double divergence = 0;
        for (std::size_t b = 0; b < 256; ++b)
            if (one[b] > 0)
                divergence += one[b] / size * (std::log(one[b] / size) - logLikelihoods[b]);
        divergences.push_back(divergence);
    }
    return divergences;
}

double MostDivergent(const std::vector<TCounts>& counts) {
    const std::vector<double> divergences = Divergences(counts);
    return divergences.empty() ? INFINITY
                               : *std::max_element(divergences.begin(), divergences.end());
}

// Whether every character's counts are as alike as the same bytes dealt out at random are.
bool AllAlike(const TGroupCounts& counts) {
    return MostDivergent(counts.ByCharacter) <=
           StrayFactor * MostDivergent(counts.AtRandom) + Stray;
}

} // namespace

bool ShowsMistypedCharacter(TFinishedOutput& output, std::int64_t size, std::size_t keyPeriod) {
    if (keyPeriod < 2 || size <= 0)
        return false;
    TGroupCounts counts = CountByCharacter(output, size, keyPeriod);
    if (BitsPerByte(Sum(counts.ByCharacter)) < LeastBitsPerByte)
        return false;
    int undone = 0;
    while (undone < MostMistyped && UndoLikeliestTypo(counts.ByCharacter))
        ++undone;
    return undone > 0 && AllAlike(counts);
}

} // namespace cofferly
