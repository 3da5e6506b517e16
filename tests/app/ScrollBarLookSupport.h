// How a scroll bar looks to the user: where the style puts its handle, and
// how dark its groove is drawn beside the handle, measured on the pixels
// of the bar as it is shown. A groove drawn dark reads as the handle, so the
// bar seems to run against its content; the tests compare the groove with
// that of a plain scroll bar of the same size and position, which the
// application draws in its own colours.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace ScrollBarLook {

inline QStyleOptionSlider option(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return option;
}

// The handle's place on the bar, in the bar's coordinates.
inline QRect handle(const QScrollBar* bar)
{
    const QStyleOptionSlider style = option(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &style, QStyle::SC_ScrollBarSlider, bar);
}

// How dark the groove is drawn where the handle is not: of the lines along
// the bar across the groove (its columns on an upright bar), the lowest
// average lightness (0 to 255), so that a dark edge counts as well as a
// dark fill; -1 when the handle fills the groove.
inline int grooveLightness(QScrollBar* bar)
{
    const QStyleOptionSlider style = option(bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &style, QStyle::SC_ScrollBarGroove, bar);
    const QRect slider = handle(bar).adjusted(-2, -2, 2, 2);
    const QImage image = bar->grab().toImage();
    const double scale = image.width() / double(qMax(1, bar->width()));
    const bool vertical = bar->orientation() == Qt::Vertical;
    const int across = vertical ? groove.width() : groove.height();
    const int along = vertical ? groove.height() : groove.width();
    int darkest = -1;
    for (int line = 0; line < across; ++line) {
        long sum = 0;
        int count = 0;
        for (int step = 0; step < along; ++step) {
            const QPoint at = vertical ? QPoint(groove.left() + line, groove.top() + step)
                                       : QPoint(groove.left() + step, groove.top() + line);
            if (slider.contains(at))
                continue;
            const QPoint pixel(int(at.x() * scale), int(at.y() * scale));
            if (!image.rect().contains(pixel))
                continue;
            sum += QColor(image.pixel(pixel)).lightness();
            ++count;
        }
        if (count > 0 && (darkest < 0 || sum / count < darkest))
            darkest = int(sum / count);
    }
    return darkest;
}

// The same of a scroll bar of the application's own colours with the
// bar's size, range and position.
inline int plainGrooveLightness(const QScrollBar* bar)
{
    QScrollBar plain(bar->orientation());
    plain.setPalette(QApplication::palette(&plain));
    plain.resize(bar->size());
    plain.setRange(bar->minimum(), bar->maximum());
    plain.setPageStep(bar->pageStep());
    plain.setValue(bar->value());
    return grooveLightness(&plain);
}

// Scrolls the area from its top with the mouse wheel over its content, as
// the user does, and checks its vertical bar on the way: at the top the
// handle is at the top and the groove as light as a plain bar's; after the
// wheel the bar's value grew, the handle went down, contentMoved() (given)
// says the content went up, and the groove is still as light. Answers what
// was wrong, empty when nothing was.
inline QString followsTheContent(QAbstractScrollArea* area, const std::function<bool()>& contentMoved = {})
{
    QScrollBar* bar = area->verticalScrollBar();
    if (!QTest::qWaitFor([bar] { return bar->isVisible() && bar->maximum() > 0; }, 5000))
        return QStringLiteral("no scroll bar to use (maximum %1)").arg(bar->maximum());
    bar->setValue(0);
    QCoreApplication::processEvents();
    const QRect top = handle(bar);
    if (top.top() > bar->height() / 3)
        return QStringLiteral("at the top the handle is at %1 of %2").arg(top.top()).arg(bar->height());
    const auto grooveFault = [bar]() -> QString {
        const int groove = grooveLightness(bar);
        const int plain = plainGrooveLightness(bar);
        if (qAbs(groove - plain) >= 40)
            return QStringLiteral("the groove's darkest line has lightness %1, a plain one's %2").arg(groove).arg(plain);
        return QString();
    };
    if (const QString fault = grooveFault(); !fault.isEmpty())
        return QStringLiteral("at the top: ") + fault;
    QWidget* content = area->viewport();
    const QPoint inside = content->rect().center();
    QWheelEvent wheel(inside, content->mapToGlobal(inside), QPoint(), QPoint(0, -120 * 3), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(content, &wheel);
    if (!QTest::qWaitFor([bar] { return bar->value() > 0; }, 5000))
        return QStringLiteral("the wheel did not scroll");
    if (handle(bar).top() <= top.top())
        return QStringLiteral("the handle did not go down (%1, before %2)").arg(handle(bar).top()).arg(top.top());
    if (contentMoved && !contentMoved())
        return QStringLiteral("the content did not go up");
    if (const QString fault = grooveFault(); !fault.isEmpty())
        return QStringLiteral("after the wheel: ") + fault;
    return QString();
}

} // namespace ScrollBarLook
