// A picture DVD slideshow: the pictures in show order, a quarter-turn
// rotation per picture, its title picture and the DVD's options (title,
// seconds per picture, theme). The DVD mode fills it; it owns its options.
// The order run reads the slideshow through the answers below.
#pragma once

#include "ETOrderableItem.h"

#include <QMap>

class ETDVDOptions;

class ETItemDVD : public ETOrderableItem
{
    Q_OBJECT

public:
    ETItemDVD();
    // Deletes the options.
    ~ETItemDVD() override;

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;
    // Any picture-DVD product.
    bool acceptsProduct(ETProductAbstract* product) override;
    // The catalogue's picture-DVD product exists and belongs to the key account.
    bool isOrderableInKeyAccount(int keyAccount) override;
    // Writes nothing: the DVD's preparation job writes its pictures.
    void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product, int pos,
                            ETAPMBill* bill) override;
    // A copy of the show's pictures.
    ETImageList images() override;
    double resolutionFactor(ETProductAbstract* product) override;

    // The stored rotation of the picture; 0 for a picture without one.
    int rotationOf(ETImage* image) const;
    // Appends the picture to the show and stores its rotation.
    void addImage(ETImage* image, int rotation);
    // Replaces the show's pictures and their rotations (picture → quarter
    // turns); rotations of pictures not in the show are dropped.
    void setImages(const ETImageList& images, const QMap<ETImage*, int>& rotations);
    QMap<ETImage*, int> rotations() const { return myRotations; }
    ETDVDOptions* options() const { return myOptions; }

    // The answers the order run reads: the DVD's title, its theme's name
    // and the lab's number of that theme (0 for a name the lab does not
    // know, the options' table), the seconds per picture, and the title
    // picture, which is the cover the DVD page chose (null: none).
    QString title() const;
    QString themeName() const;
    int themeNumber() const;
    static int themeNumberOf(const QString& themeName);
    int imageDuration() const;
    ETImage* titlePicture() const { return myTitlePicture; }
    void setTitlePicture(ETImage* picture) { myTitlePicture = picture; }
    ETImage* coverImage() const { return myTitlePicture; }
    void setCoverImage(ETImage* picture) { myTitlePicture = picture; }

private:
    ETImageList myImages;
    QMap<ETImage*, int> myRotations;
    ETDVDOptions* myOptions;
    ETImage* myTitlePicture = nullptr;
};
