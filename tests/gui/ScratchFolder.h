// Temporary folders made current for GUI tests, so that the files a test writes ("brett.rgt" ...)
// go there and nowhere else.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace rg {

// A fresh temporary folder as the current one while it lives; the old one
// afterwards.
class TemporaryCurrentFolder {
  public:
    TemporaryCurrentFolder() : previous_(QDir::currentPath()) {
        changed_ = folder_.isValid() && QDir::setCurrent(folder_.path());
    }
    ~TemporaryCurrentFolder() { QDir::setCurrent(previous_); }
    bool Changed() const { return changed_; }

  private:
    QString previous_;
    QTemporaryDir folder_;
    bool changed_ = false;
};

// A folder of its own for every test function of a test class:
//     void init() { QVERIFY(folder_.Enter()); }
//     void cleanup() { folder_.Leave(); }
class PerTestFolder {
  public:
    // A fresh folder made current; false when it could not be made or entered.
    bool Enter() {
        current_.emplace();
        return current_->Changed();
    }
    // Back in the folder that was current before, the test's folder removed.
    void Leave() { current_.reset(); }

  private:
    std::optional<TemporaryCurrentFolder> current_;
};

} // namespace rg
