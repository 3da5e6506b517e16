/*
 * Holds a slideshow as a picture list plus a rotation map and passes title, theme and duration on
 * from its options object. The list may show a picture repeatedly, but rotations are keyed by
 * picture, so all its showings share one. As a cart item it has no preview image and contains no
 * other items.
 */
#include "ETItemDVD.h"

#include "ETDVDOptions.h"
#include "ETProductAbstract.h"
#include "ETProductImageDVD.h"
#include "ETProductRegistry.h"


ETItemDVD::ETItemDVD() : ETOrderableItem(tr("Sorvani DVD"), -1), myOptions(new ETDVDOptions())
{
}

ETItemDVD::~ETItemDVD()
{
    // Pointers handed out by options() become invalid here.
    delete myOptions;
}

bool ETItemDVD::containsItem(int)
{
    return false;
}

QImage ETItemDVD::image()
{
    return QImage();
}

QImage ETItemDVD::image(const QSize&)
{
    return QImage();
}

bool ETItemDVD::acceptsProduct(ETProductAbstract* product)
{
    return dynamic_cast<ETProductImageDVD*>(product) != nullptr;
}

bool ETItemDVD::isOrderableInKeyAccount(int keyAccount)
{
    const ETProductAbstract* dvd = ETProductRegistry::instance()->imageDVDProduct();
    // Without a picture DVD in the catalogue, no key account can order it.
    return dvd && dvd->keyAccount() == keyAccount;
}

void ETItemDVD::writeOrderPosition(QDomDocument&, QDomNode&, int, ETProductAbstract*, int, ETAPMBill*)
{
}

ETImageList ETItemDVD::images()
{
    return myImages;
}

double ETItemDVD::resolutionFactor(ETProductAbstract*)
{
    return 1.0;
}

int ETItemDVD::rotationOf(ETImage* image) const
{
    return myRotations.value(image, 0);
}

void ETItemDVD::addImage(ETImage* image, int rotation)
{
    myImages.append(image);
    // Replaces an earlier value: adding a picture with 0 and again with 1 leaves two showings,
    // both at 1.
    myRotations.insert(image, rotation);
}

void ETItemDVD::setImages(const ETImageList& images, const QMap<ETImage*, int>& rotations)
{
    myImages = images;
    myRotations.clear();
    for (ETImage* image : images) {
        // Pictures without an entry are not stored; rotationOf answers 0 for them.
        if (rotations.contains(image))
            myRotations.insert(image, rotations.value(image));
    }
}

QString ETItemDVD::title() const
{
    return myOptions->title();
}

QString ETItemDVD::themeName() const
{
    return myOptions->theme();
}

int ETItemDVD::themeNumber() const
{
    return themeNumberOf(themeName());
}

int ETItemDVD::themeNumberOf(const QString& themeName)
{
    return ETDVDOptions::themeNumber(themeName);
}

int ETItemDVD::imageDuration() const
{
    return myOptions->imageDuration();
}
