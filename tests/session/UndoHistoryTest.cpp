// The undo history: order of undo and redo, the redo branch dropped by a new step, clearing, steps
// that can only be moved, and a random edit session against a list of snapshots.
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RandomSource.h"

namespace rg {
namespace {

TEST(UndoHistory, UndoAndRedoScripts) {
    // r: record the next step (1, 2, ...), u: undo, y: redo, c: clear.
    struct Case {
        const char* script;
        std::vector<int> answers; // the step each u or y handed back, 0 for none
        std::size_t undoCount, redoCount;
    };
    const Case cases[] = {
        {"", {}, 0, 0},
        {"uy", {0, 0}, 0, 0},
        {"rrr", {}, 3, 0},
        {"rrruuuu", {3, 2, 1, 0}, 0, 3},
        {"rrruuuyyyy", {3, 2, 1, 1, 2, 3, 0}, 3, 0},
        {"rruyuy", {2, 2, 2, 2}, 2, 0},
        // A new step after undo drops the redo branch.
        {"rrruur", {3, 2}, 2, 0},
        {"rrruuryuu", {3, 2, 0, 4, 1}, 0, 2},
        {"rrruuryy", {3, 2, 0, 0}, 2, 0},
        {"rruuruy", {2, 1, 3, 3}, 1, 0},
        // Clear forgets both directions.
        {"rrucuy", {2, 0, 0}, 0, 0},
        {"rrcru", {3}, 0, 1},
    };
    for (const Case& k : cases) {
        UndoHistory<int> history;
        std::vector<int> answers;
        int next = 1;
        for (const char* op = k.script; *op; ++op) {
            const int* step = nullptr;
            switch (*op) {
            case 'r':
                history.Record(next++);
                continue;
            case 'c':
                history.Clear();
                continue;
            case 'u':
                step = history.Undo();
                break;
            default:
                step = history.Redo();
                break;
            }
            answers.push_back(step ? *step : 0);
        }
        EXPECT_EQ(answers, k.answers) << k.script;
        EXPECT_EQ(history.UndoCount(), k.undoCount) << k.script;
        EXPECT_EQ(history.RedoCount(), k.redoCount) << k.script;
        EXPECT_EQ(history.CanUndo(), k.undoCount > 0) << k.script;
        EXPECT_EQ(history.CanRedo(), k.redoCount > 0) << k.script;
    }
}

TEST(UndoHistory, StepsThatCanOnlyBeMoved) {
    UndoHistory<std::unique_ptr<std::string>> history;
    history.Record(std::make_unique<std::string>("eins"));
    history.Record(std::make_unique<std::string>("zwei"));
    ASSERT_NE(history.Undo(), nullptr);
    const auto* step = history.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(**step, "eins");
    history.Record(std::make_unique<std::string>("drei"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(**history.Undo(), "drei");
}

// An edit of a text: at position, the text before and after.
struct Edit {
    std::size_t position;
    std::string before, after;
};

TEST(UndoHistory, RandomSessionMatchesSnapshots) {
    // A text changed by random edits, undos, redos and clears; after every
    // operation it must equal the snapshot a plain list of versions holds.
    RandomSource random(5);
    std::string text = "Rautengitter";
    UndoHistory<Edit> history;
    std::vector<std::string> versions{text};
    std::size_t current = 0;
    int undone = 0, redone = 0;
    for (int op = 0; op < 5000; ++op) {
        const int kind = random.Random(10);
        if (kind < 4) {
            Edit edit;
            edit.position =
                static_cast<std::size_t>(random.Random(static_cast<int>(text.size()) + 1));
            const std::size_t length = std::min<std::size_t>(
                static_cast<std::size_t>(random.Random(3)), text.size() - edit.position);
            edit.before = text.substr(edit.position, length);
            edit.after = std::string(static_cast<std::size_t>(random.Random(3)),
                                     static_cast<char>('a' + random.Random(26)));
            text.replace(edit.position, edit.before.size(), edit.after);
            history.Record(edit);
            versions.resize(current + 1);
            versions.push_back(text);
            ++current;
        } else if (kind < 7) {
            const Edit* edit = history.Undo();
            ASSERT_EQ(edit != nullptr, current > 0);
            if (edit) {
                text.replace(edit->position, edit->after.size(), edit->before);
                --current;
                ++undone;
            }
        } else if (kind < 9) {
            const Edit* edit = history.Redo();
            ASSERT_EQ(edit != nullptr, current + 1 < versions.size());
            if (edit) {
                text.replace(edit->position, edit->before.size(), edit->after);
                ++current;
                ++redone;
            }
        } else if (random.Random(20) == 0) {
            history.Clear();
            versions = {text};
            current = 0;
        }
        ASSERT_EQ(text, versions[current]) << "operation " << op;
        ASSERT_EQ(history.UndoCount(), current);
        ASSERT_EQ(history.RedoCount(), versions.size() - 1 - current);
    }
    EXPECT_GT(undone, 500);
    EXPECT_GT(redone, 200);
}

} // namespace
} // namespace rg
