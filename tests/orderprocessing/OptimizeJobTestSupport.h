// Small pieces the product jobs' tests build their documents from: the
// one-page PDF a page's scene would write, a plain photo file and a
// document's normal pages.
#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace OptimizeJobTest {

// A one-page PDF, as the page's scene writes it.
inline bool writePagePdf(const QFileInfo& file, ETPhotoFunPage*, int)
{
    QPdfWriter writer(file.absoluteFilePath());
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Text"));
    return true;
}

// A 600 × 450 JPEG photo of one colour in the folder; its path.
inline QString writePhoto(const QString& folder, const QString& name, const QColor& colour)
{
    QImage image(600, 450, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, "JPG", 90);
    return path;
}

// The normal pages of the document, in list order.
inline ETPhotoFunPageList normalPages(ETPhotoFunModel* model)
{
    ETPhotoFunPageList pages;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        if (page->type() == NORMALPAGE)
            pages << page;
    }
    return pages;
}

} // namespace OptimizeJobTest
