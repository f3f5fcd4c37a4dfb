// What the drawing benchmarks share: one application for the whole run, and dialogs that answer.
#pragma once

#include <QApplication>
#include <optional>
#include <string>

#include "Dialogs.h"

namespace rg::bench {

// Fonts and windows need an application; the benchmarks run without a
// screen. One QApplication serves every benchmark, whichever runs first. It
// lives until the process ends: destroyed among the static objects after a
// window was shown, it would go before Qt's input devices.
inline void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rautengitter-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

// Every message box takes its default button; the slot dialog is cancelled.
class QuietDialogs : public Dialogs {
  public:
    int MessageBox(MessageIcon, const std::string&, int defaultButton,
                   const std::string&) override {
        return defaultButton;
    }
    std::optional<int> ChooseSlot(bool, int) override { return std::nullopt; }
};

} // namespace rg::bench
