// Answering modal dialogs from a test as they come up, and the names a hall-of-fame list shows.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace rg {

// Answers each modal dialog as it comes up with the handler for its kind.
// A dialog without a handler, or one still open after a few seconds, is
// rejected and counted, so a broken case fails instead of hanging.
class ModalAnswers {
  public:
    using Handler = std::function<bool(QDialog*)>; // true when it took the dialog

    explicit ModalAnswers(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int Stray() const { return stray_; }

  private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (dialog->property("answered").toBool()) {
            if (openSince_.elapsed() > 5000) {
                ++stray_;
                dialog->reject();
            }
            return;
        }
        dialog->setProperty("answered", true);
        openSince_.start();
        for (const Handler& handler : handlers_)
            if (handler(dialog)) return;
        ++stray_;
        dialog->reject();
    }

    std::vector<Handler> handlers_;
    QTimer timer_;
    QElapsedTimer openSince_;
    int stray_ = 0;
};

// The names of a hall-of-fame list, row by row.
inline QStringList ListedNames(const QTreeWidget* list) {
    QStringList names;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        names << list->topLevelItem(row)->text(1);
    return names;
}

} // namespace rg
