// The information form Inf: the game's name and a short description, a link label that opens the
// help in the browser, and the close button.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>

#include "HelpFiles.h"

class QPushButton;

namespace rg {

inline constexpr const char* kGameName = "Rautengitter XP V5.0m";

// A label that reacts to a click with the left button, like a link.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// cmd15 and the close box end the form; lbl28 opens the help index in the
// default browser (a failure to open it is ignored).
class InformationForm : public QDialog {
    Q_OBJECT
  public:
    InformationForm(QWidget* owner, QStringList helpDirectories, UrlOpener opener);

    QPushButton* CloseButton() const { return cmd15_; }
    ClickLabel* HelpLink() const { return lbl28_; }

    // 400 pixels right of and 218 pixels below the owner's top-left corner,
    // moved back onto the owner's screen where it would stick out.
    void PlaceBesideOwner();

  private:
    void OpenHelpIndex();

    QStringList helpDirectories_;
    UrlOpener opener_;
    QPushButton* cmd15_ = nullptr;
    ClickLabel* lbl28_ = nullptr;
};

// Shows the form modally over the owner and returns when it has been closed.
void RunInformationForm(QWidget* owner, const QStringList& helpDirectories,
                        const UrlOpener& opener);

} // namespace rg
