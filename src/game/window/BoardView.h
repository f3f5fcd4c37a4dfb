// The widget that shows the game's picture (the backing store), scaled to fit with its aspect kept.
#pragma once

#include <QImage>
#include <QWidget>

namespace rg {

// The picture is 1024 x 751 logical pixels at the top-left of the client
// area. At the reference client size (that of the default window) it is
// shown 1:1; a larger or smaller client area scales picture and margins
// together. Pointer positions are mapped back to picture pixels.
class BoardView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPictureWidth = 1024;
    static constexpr int kPictureHeight = 751;
    static constexpr QSize kReferenceClient{1272, 943};

    explicit BoardView(const QImage& picture, QWidget* parent = nullptr);

    double Scale() const;
    // Picture pixel under a widget position.
    QPoint ToPicture(QPointF widgetPosition) const;
    QSize sizeHint() const override { return kReferenceClient; }

  signals:
    // After the first frame has been painted.
    void FirstFramePainted();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& picture_;
    bool painted_ = false;
};

} // namespace rg
