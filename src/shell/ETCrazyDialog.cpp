/*
 * Opens the dialog with an animated window mask. showEvent starts the timeline, and each value it
 * emits goes to calcMask, which rebuilds the mask from the current size, so a resize during the
 * run counts from the next step on.
 */
#include "ETCrazyDialog.h"

#include "ETConfigGeneral.h"

#include <QRegion>
#include <QShowEvent>
#include <QTimeLine>

#include <algorithm>

ETCrazyDialog::ETCrazyDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_timeLine(new QTimeLine(800, this))
{
    m_timeLine->setFrameRange(0, 10);
    connect(m_timeLine, &QTimeLine::valueChanged, this, &ETCrazyDialog::calcMask);
}

ETCrazyDialog::~ETCrazyDialog() = default;

void ETCrazyDialog::showEvent(QShowEvent* event)
{
    if (ETConfigGeneral::instance()->animatedWindows()) {
        // Set before the window appears, or it would show whole until the first step.
        calcMask(0);
        // A running timeline refuses start(), so a second show during the run has to stop it
        // first.
        m_timeLine->stop();
        m_timeLine->start();
    }
    // The plain widget handling: the dialog base would move the window to
    // the centre of its parent, which the animated dialogs do not do.
    QWidget::showEvent(event);
}

void ETCrazyDialog::calcMask(qreal progress)
{
    const int w = width();
    const int h = height();
    QRegion region(-100, -100, w + 200, h + 200);
    if (progress != 1.0 && w > 0 && h > 0) {
        int columns;
        int rows;
        // The longer side gets ten cells, the shorter one proportionally fewer: 500 x 280 gives 10
        // columns and int(5.6) = 5 rows, with cells of 50 x 56.
        if (w >= h) {
            columns = 10;
            rows = std::max(1, static_cast<int>(10.0 * h / w));
        } else {
            rows = 10;
            columns = std::max(1, static_cast<int>(10.0 * w / h));
        }
        const int cellWidth = w / columns;
        const int cellHeight = h / rows;
        const double q = std::min<qreal>(progress, 1.0);
        // Half the size of a hole: at progress 0.5 a 50 x 56 cell gives 12 and 14, so a hole of 24
        // x 28.
        const int dx = static_cast<int>(cellWidth * (1.0 - q) * 0.5);
        const int dy = static_cast<int>(cellHeight * (1.0 - q) * 0.5);
        QRegion holes;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QPoint centre = QRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight).center();
                holes += QRect(centre.x() - dx, centre.y() - dy, 2 * dx, 2 * dy);
            }
        }
        region -= holes;
    }
    setMask(region);
}
