// Painting the backing store scaled into the client area, and mapping pointer positions back.
#include "BoardView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "PainterSurface.h"
#include "Palette.h"

namespace rg {

BoardView::BoardView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

double BoardView::Scale() const {
    return std::min(static_cast<double>(width()) / kReferenceClient.width(),
                    static_cast<double>(height()) / kReferenceClient.height());
}

QPoint BoardView::ToPicture(QPointF widgetPosition) const {
    const double scale = Scale();
    if (scale <= 0) return {-1, -1};
    return {static_cast<int>(std::floor(widgetPosition.x() / scale)),
            static_cast<int>(std::floor(widgetPosition.y() / scale))};
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PaletteColor(kBackground));
    const double scale = Scale();
    const QRectF target(0, 0, kPictureWidth * scale, kPictureHeight * scale);
    if (std::abs(scale - 1.0) > 1e-9) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture_);
    if (!painted_) {
        painted_ = true;
        emit FirstFramePainted();
    }
}

} // namespace rg
