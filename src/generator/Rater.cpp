// The rating: the solution path by the easiest technique that helps, step by step, and its score.
#include "Rater.h"

#include <algorithm>

#include "ExactSolver.h"

namespace rg {

namespace {

// Every technique between None and Guessing, easiest first.
constexpr auto kLogicalTechniques = [] {
    std::array<Technique, kTechniqueCount - 2> all{};
    for (int t = 1; t + 1 < kTechniqueCount; ++t) all[t - 1] = static_cast<Technique>(t);
    return all;
}();

} // namespace

const char* TechniqueName(Technique technique) {
    static constexpr const char* kNames[kTechniqueCount] = {
        "none",     "box-single", "hidden-single",    "naked-single",    "pointing",
        "claiming", "naked-pair", "hidden-pair",      "naked-triple",    "hidden-triple",
        "x-wing",   "swordfish",  "jellyfish",        "cross-grid-fish", "xy-wing",
        "xyz-wing", "w-wing",     "simple-colouring", "x-chain",         "xy-chain",
        "guessing",
    };
    // The names are read by enum value, so their order must follow the enum's order, as the
    // weights below must.
    return kNames[static_cast<int>(technique)];
}

int TechniqueWeight(Technique technique) {
    static constexpr int kWeights[kTechniqueCount] = {
        0, 8, 10, 15, 30, 35, 45, 55, 65, 75, 90, 105, 120, 130, 140, 150, 160, 170, 185, 200, 300};
    // Weights are read by enum value as well: Pointing is value 4, so one step of it costs 30.
    return kWeights[static_cast<int>(technique)];
}

Rating RatePuzzle(const Shape& shape, const CellDigits& givens, bool stopAtGuess) {
    Rating rating;
    LogicSolver solver(shape, givens);
    std::optional<CellDigits> solution;
    bool solutionSought = false;
    // Records `times` steps of a technique: its use count, `times` times its weight in the score,
    // and the hardest technique so far. The max works because the enum lists the techniques
    // easiest first.
    const auto use = [&rating](Technique technique, int times) {
        rating.uses[static_cast<int>(technique)] += times;
        rating.score += times * TechniqueWeight(technique);
        rating.hardest = std::max(rating.hardest, technique);
    };
    while (!solver.Contradiction() && !solver.Full()) {
        bool progressed = false;
        // After any progress the break below starts again from the easiest technique, so a harder
        // one is tried only when every easier one finds nothing.
        for (Technique technique : kLogicalTechniques) {
            const int instances = solver.Apply(technique);
            if (instances > 0) {
                // One step, however many places it found; singles also
                // count the digits they placed.
                use(technique, 1);
                if (technique <= Technique::NakedSingle) rating.placed += instances;
                progressed = true;
                break;
            }
            // A technique that finds nothing may still have left a contradiction. Trying harder
            // techniques on that position would be useless, so the search stops.
            if (solver.Contradiction()) break;
        }
        if (progressed || solver.Contradiction()) continue;
        // The guess is counted before stopAtGuess is checked, so a stopped rating still reports
        // Guessing as its hardest technique.
        use(Technique::Guessing, 1);
        if (stopAtGuess) break;
        // The exact solver runs at most once per rating. Its limit of 2 is enough to tell a unique
        // solution from several. Only a unique answer within its budget is used, and otherwise the
        // rating ends here.
        if (!solutionSought) {
            solutionSought = true;
            const CountResult count = CountSolutions(shape, givens, 2);
            if (count.count == 1 && !count.budgetExhausted) solution = count.solution;
        }
        if (!solution) break;
        solver.Guess(*solution);
        ++rating.placed;
    }
    // Each placed digit adds one point. A round of hidden singles that places 5 digits adds 10 + 5
    // = 15.
    rating.score += rating.placed;
    rating.complete = solver.Full() && !solver.Contradiction();
    rating.contradiction = solver.Contradiction();
    return rating;
}

std::string StepsText(const Rating& rating) {
    std::string text;
    for (int t = 0; t < kTechniqueCount; ++t) {
        if (rating.uses[t] == 0) continue;
        if (!text.empty()) text += ' ';
        text += TechniqueName(static_cast<Technique>(t));
        text += '=' + std::to_string(rating.uses[t]);
    }
    return text;
}

bool SolvableWithoutGuessing(const CellDigits& givens) {
    // Uses the inline overload, which rates on the Diamond shape.
    const Rating rating = RatePuzzle(givens, true);
    return rating.complete && rating.hardest != Technique::Guessing;
}

} // namespace rg
