// Set-up of the order-run tests: a resource folder with the prints
// catalogue (premium 7201, standard 7202), the books of the product tests
// (7102) and a version of their own; a customer record; pictures; a
// normal left page without margins for the picture jobs.
#pragma once

#include "../products/ProductTestSupport.h"
#include "ETCustomerAccess.h"
#include "ETImage.h"
#include "ETPhotoFunPage.h"
#include "ZelkTest.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>

#include <memory>
#include <vector>

namespace OrderRunTestSupport {

// A normal left page of 4000 × 3000 tenths without margins, at the index
// given, on no product: what a picture job needs of the page of its area.
class MarginlessLeftPage : public ETPhotoFunPage
{
public:
    explicit MarginlessLeftPage(int index)
        : ETPhotoFunPage(nullptr, NORMALPAGE), myGeometry(QSize(4000, 3000), {}, ETPhotoFunMargins(), 1, 0),
          myIndex(index)
    {
    }
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }
    ETPhotoFunPageAlignment modelAlignment() const override { return ALIGNLEFT; }
    int index() const override { return myIndex; }

private:
    ETPhotoFunPageGeometry myGeometry;
    int myIndex;
};

// The resource folder; empty on failure.
inline QString useResources()
{
    const QString resources = ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("orderprocessing/prints")));
    if (resources.isEmpty())
        return QString();
    const QDir products(ZelkTest::fixture(QStringLiteral("orderprocessing/products")));
    for (const QString& name : products.entryList(QDir::Files)) {
        if (!QFileInfo::exists(resources + QLatin1Char('/') + name)
            && !QFile::copy(products.filePath(name), resources + QLatin1Char('/') + name))
            return QString();
    }
    const QDir own(ZelkTest::fixture(QStringLiteral("orderprocessing/orderrun")));
    for (const QString& name : own.entryList(QDir::Files)) {
        if (!name.endsWith(QLatin1String(".xml")))
            continue;
        QFile::remove(resources + QLatin1Char('/') + name);
        if (!QFile::copy(own.filePath(name), resources + QLatin1Char('/') + name))
            return QString();
    }
    return resources;
}

// A customer record of fields by key.
class Customer : public ETCustomerAccess
{
public:
    QMap<QString, QString> values;
    QString countryId;

    QString value(const QString& key) const override { return values.value(key.toLower()); }
    QString country() const override { return countryId; }
    QStringList accountFieldKeys() const override { return {}; }
};

// Pictures named <prefix>00.jpg, <prefix>01.jpg ... of different patterns,
// all with the same modification time.
inline std::vector<std::unique_ptr<ETImage>> pictures(const QString& folder, int count, const QString& prefix)
{
    std::vector<std::unique_ptr<ETImage>> made;
    for (int i = 0; i < count; ++i) {
        QImage image(480 + 16 * i, 320, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((37 * i) % 360, 160, 210));
        QPainter painter(&image);
        painter.fillRect(QRect(12 * i, 30, 50, 180), Qt::darkBlue);
        painter.end();
        const QString path = folder + QStringLiteral("/%1%2.jpg").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
        image.save(path, "JPG", 90);
        ZelkTest::setModificationTime(path, QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
        made.push_back(std::make_unique<ETImage>(QFileInfo(path)));
    }
    return made;
}

// Cuts the picture file short: it can no longer be read.
inline bool breakPicture(const ETImage& picture)
{
    QFile file(picture.absoluteFilePath());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const bool cut = file.resize(150);
    file.close();
    return cut;
}

} // namespace OrderRunTestSupport
