// The undo and redo history: an unlimited list of steps with a position in it, knowing nothing of
// what a step changes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace rg {

// Step is whatever the caller needs to revert a change and make it again
// (for instance the cells before and after). The history only keeps the
// order: Record adds a step after the position and drops every step that
// had been undone (a new change after an undo ends the redo branch); Undo
// hands back the step to revert and moves before it; Redo hands back the
// step to make again and moves after it.
template <typename Step> class UndoHistory {
  public:
    void Record(Step step) {
        steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
        steps_.push_back(std::move(step));
        ++position_;
    }

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }

    // The step to revert, or nullptr when there is none. The pointer is valid
    // until the next Record or Clear.
    const Step* Undo() {
        if (!CanUndo()) return nullptr;
        return &steps_[--position_];
    }

    // The step to make again, or nullptr when there is none.
    const Step* Redo() {
        if (!CanRedo()) return nullptr;
        return &steps_[position_++];
    }

    // Forgets every step (a new board was started or loaded).
    void Clear() {
        steps_.clear();
        position_ = 0;
    }

    std::size_t UndoCount() const { return position_; }
    std::size_t RedoCount() const { return steps_.size() - position_; }

  private:
    std::vector<Step> steps_;
    std::size_t position_ = 0; // steps before it are done, from it on undone
};

} // namespace rg
