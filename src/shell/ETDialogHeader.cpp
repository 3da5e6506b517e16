/*
 * Builds the head bar of a dialog from pictures and connects its help button to an operation
 * installed from outside. The constructor paints the background strip, lays out title, logo and
 * button in a grid and fixes the height. Both launchers are shared by all head bars of the
 * program: installing one affects bars that already exist, since it is looked up at each launch.
 */
#include "ETDialogHeader.h"

#include "ETAppearanceConfig.h"
#include "ETButtonImageSet.h"
#include "ETFactoryButtonsAbstract.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"

#include <QBrush>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QSizePolicy>

#include <algorithm>

namespace {

struct ETDialogHeaderLaunchers
{
    std::function<void()> help;
    std::function<void()> priceList;
};

ETDialogHeaderLaunchers& etDialogHeaderLaunchers()
{
    // Created at the first call, so a launcher can be installed before any head bar exists.
    static ETDialogHeaderLaunchers launchers;
    return launchers;
}

QImage etDialogHeaderImage(const QString& name)
{
    return QImage(ETPlatformIndependent::instance()->resourcePath(name));
}

} // namespace

ETDialogHeader::ETDialogHeader(QWidget* parent, const QString& titleImageName, bool withHelpButton,
                               const QString& logoImageName)
    : QWidget(parent)
{
    // Without this the widget would not fill itself with the palette's window brush set below.
    setAutoFillBackground(true);
    const QImage gradient = etDialogHeaderImage(QStringLiteral("icons/head/topbar_gradient.png"));
    // A 1 x 100 strip in the main background colour (25) with the gradient
    // picture over it, repeated across the bar.
    QImage strip(1, 100, QImage::Format_ARGB32_Premultiplied);
    strip.fill(ETAppearanceConfig::instance()->color(25));
    {
        // The inner block ends the painter before the strip is copied into the brush.
        QPainter painter(&strip);
        painter.drawImage(QPoint(0, 0), gradient);
    }
    // All three colour groups get the strip, so the bar keeps its look when the window is inactive
    // or disabled.
    QPalette palette = this->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(strip));
    setPalette(palette);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->setRowMinimumHeight(0, 1);
    layout->setRowStretch(1, 1);
    layout->setRowMinimumHeight(2, 5);
    layout->setColumnMinimumWidth(0, 5);
    // Columns 1 and 3 share the spare width, which keeps the title in column 0 at the left and
    // pushes the logo in column 4 and the help button in column 8 to the right.
    layout->setColumnStretch(1, 10);
    layout->setColumnStretch(3, 10);
    layout->setColumnMinimumWidth(5, 5);

    if (!titleImageName.isEmpty())
        layout->addWidget(createHeaderLabel(titleImageName), 0, 0, 2, 1);
    layout->addWidget(createHeaderLabel(logoImageName), 0, 4, 3, 1, Qt::AlignTop);
    if (withHelpButton) {
        ETPushButton* help =
            ETFactoryButtonsAbstract::instance()->createSpecialPushButton(this, QStringLiteral("help"));
        // F1 triggers the button's click and so takes the same way to launchHelp as the mouse.
        help->setShortcut(QKeySequence(Qt::Key_F1));
        connect(help, &QPushButton::clicked, this, &ETDialogHeader::launchHelp);
        layout->addWidget(help, 0, 8, 3, 1, Qt::AlignTop);
        // The button takes the size of its state's picture, and the mouse-over
        // picture may be larger than the normal one: its cell keeps room for
        // the largest from the start, so that pointing at it lays out neither
        // the bar nor the dialog below it anew.
        if (ETButtonImageSet* images = help->imageSet()) {
            // Pictures 30, 34, 30 and 30 wide reserve 34; a null picture has width 0 and does not
            // count.
            int width = 0;
            for (const QImage& picture :
                 {images->normalImage(), images->overImage(), images->downImage(), images->disabledImage()})
                width = std::max(width, picture.width());
            layout->setColumnMinimumWidth(8, width);
        }
        layout->setColumnMinimumWidth(9, 5);
    }

    // The gradient picture alone sets the bar's height; title and logo do not make it taller.
    setFixedHeight(gradient.height());
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

ETDialogHeader::~ETDialogHeader() = default;

// A 40 pixel high picture with offset 6 gives 46 rows, the top 6 transparent. With offset -6 it
// gives 34 rows and loses its top 6; an offset that leaves no rows gives a null pixmap.
QPixmap ETDialogHeader::headerPicture(const QString& imageName)
{
    const QImage loaded = etDialogHeaderImage(imageName);
    if (loaded.isNull())
        return QPixmap();
    const int offset = ETAppearanceConfig::instance()->dialogHeaderLogoOffset();
    if (loaded.height() + offset <= 0)
        return QPixmap();
    QImage picture(loaded.width(), loaded.height() + offset, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the rows the picture does not cover must be cleared.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.drawImage(QPoint(0, offset), loaded);
    }
    return QPixmap::fromImage(picture);
}

// The label belongs to the bar. A missing picture leaves it empty, but it still takes its place in
// the grid.
QLabel* ETDialogHeader::createHeaderLabel(const QString& imageName)
{
    auto* label = new QLabel(this);
    label->setPixmap(headerPicture(imageName));
    return label;
}

// Replaces the launcher installed before; an empty function removes it.
void ETDialogHeader::setHelpLauncher(std::function<void()> launcher)
{
    etDialogHeaderLaunchers().help = std::move(launcher);
}

void ETDialogHeader::setPriceListLauncher(std::function<void()> launcher)
{
    etDialogHeaderLaunchers().priceList = std::move(launcher);
}

void ETDialogHeader::launchHelp()
{
    // Calling an empty std::function throws, hence the test before the call.
    if (etDialogHeaderLaunchers().help)
        etDialogHeaderLaunchers().help();
}

void ETDialogHeader::launchPriceList()
{
    if (etDialogHeaderLaunchers().priceList)
        etDialogHeaderLaunchers().priceList();
}
