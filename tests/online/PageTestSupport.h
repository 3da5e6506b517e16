// The page of an online service as the page factory will build it, for the
// page controllers' tests: log-in button, album tree, picture view, paging
// label and the four paging buttons in their layout, handed to the
// controller. Also small helpers for the pictures the tests drop.
#pragma once

#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETPageControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QList>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace PageTest {

// One heap widget holds the page and the other members are plain pointers to parts of it, so they
// hold good only while the widget lives. The owning pointer makes the struct movable but not
// copyable; a move leaves the widgets where they are, and the pointers stay right.
struct Page
{
    std::unique_ptr<QWidget> widget;
    QPushButton* login = nullptr;
    ETPageOnlineServicesTreeView* tree = nullptr;
    ETImageListView* pictures = nullptr;
    QLabel* paging = nullptr;
    QPushButton* first = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QPushButton* last = nullptr;

    // The states of first, previous, next and last.
    QList<bool> navigation() const
    {
        // The order lets a test compare the four states with one list, for instance {false, false,
        // true, true} on a first page that has more behind it.
        return {first->isEnabled(), previous->isEnabled(), next->isEnabled(), last->isEnabled()};
    }
};

// The page of the controller with its icons from the resource folder.
inline Page makePage(ETPageControllerOnlineService* controller, const QString& resources)
{
    Page page;
    page.widget = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page.login = new QPushButton(QStringLiteral("Anmelden"), page.widget.get());
    page.login->setMinimumHeight(40);
    layout->addWidget(page.login);
    // The splitter lines up its child widgets in the order in which they are made: the tree
    // becomes entry 0 and the picture view entry 1. The stretch factors below count on that order.
    auto* splitter = new QSplitter(Qt::Vertical, page.widget.get());
    splitter->setAutoFillBackground(true);
    page.tree = new ETPageOnlineServicesTreeView(controller, splitter);
    page.tree->setDragDropMode(QAbstractItemView::DropOnly);
    page.tree->setHeaderHidden(true);
    controller->setTreeView(page.tree);
    page.pictures = controller->createPicturesView(splitter);
    // Extra height goes to tree and pictures at about 1 to 3, so 400 spare pixels give the tree
    // some 100 and the pictures some 300.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    page.paging = new QLabel(page.widget.get());
    page.paging->setAlignment(Qt::AlignHCenter);
    layout->addWidget(page.paging);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 2, 0, 2);
    const auto button = [&](const char* icon, const QString& tip) {
        auto* b = new QPushButton(page.widget.get());
        b->setIcon(QIcon(resources + QStringLiteral("/icons/editor/") + QLatin1String(icon)));
        b->setToolTip(tip);
        // The buttons start out disabled; it is left to the controller to enable them once it
        // knows of pages to go to.
        b->setEnabled(false);
        return b;
    };
    page.first = button("icon_firstpage.png", QStringLiteral("Zur ersten Ergebnisseite gehen"));
    page.previous = button("icon_backward.png", QStringLiteral("Zur vorherigen Ergebnisseite gehen"));
    page.next = button("icon_forward.png", QStringLiteral("Zur nächsten Ergebnisseite gehen"));
    page.last = button("icon_lastpage.png", QStringLiteral("Zur letzten Ergebnisseite gehen"));
    row->addWidget(page.first);
    row->addWidget(page.previous);
    // The stretch takes the free width between the pairs, which keeps the backward buttons at the
    // left edge and the forward ones at the right.
    row->addStretch(100);
    row->addWidget(page.next);
    row->addWidget(page.last);
    layout->addLayout(row);
    // The controller gets the label before it is asked to update it, and the buttons before a
    // click can reach one of its slots.
    controller->setPagingLabel(page.paging);
    controller->updatePagingLabel(true);
    controller->setNavigationButtons(page.first, page.previous, page.next, page.last);
    controller->setLoginButton(page.login);
    // Qt drops these connections when either end is destroyed, so one controller can serve several
    // pages in turn without a dead page's buttons calling it.
    QObject::connect(page.login, &QPushButton::clicked, controller, &ETPageControllerOnlineService::loginTab);
    QObject::connect(page.tree, &QAbstractItemView::clicked, controller,
                     &ETPageControllerOnlineService::itemTreeModelTabActivated);
    QObject::connect(page.first, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateFirst);
    QObject::connect(page.previous, &QPushButton::clicked, controller,
                     &ETPageControllerOnlineService::navigatePrevious);
    QObject::connect(page.next, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateNext);
    QObject::connect(page.last, &QPushButton::clicked, controller, &ETPageControllerOnlineService::navigateLast);
    return page;
}

// A small JPEG photo: a sky over a meadow in the colour's tone.
inline QByteArray jpeg(const QColor& tone, int width = 96, int height = 72)
{
    // A format without alpha, because JPEG stores no transparency.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, tone.lighter(160));
    sky.setColorAt(1, tone);
    painter.fillRect(image.rect(), sky);
    // With the default height of 72 the meadow starts at row 48 and is 24 rows high.
    painter.fillRect(QRect(0, height * 2 / 3, width, height / 3), QColor(70, 140, 60));
    painter.setBrush(QColor(250, 220, 80));
    painter.setPen(Qt::NoPen);
    // At 96 by 72 the sun stands at (72, 18) with a radius of 9.
    painter.drawEllipse(QPoint(width * 3 / 4, height / 4), height / 8, height / 8);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named here.
    image.save(&buffer, "JPEG");
    return bytes;
}

// A drop of local files.
inline std::unique_ptr<QMimeData> filesDrop(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// The file names of the model's pictures, in model order.
inline QStringList fileNames(const ETImageListModel* model)
{
    QStringList names;
    for (ETImage* image : model->images())
        names << image->fileInfo().fileName();
    return names;
}

} // namespace PageTest
