#pragma once

#include "ETPhotoFunModel.h"
#include "ETProductSet.h"

// The document of a gift or decoration: the chosen product of the type's
// product set (its parameter) and a variant.
class ETPhotoFunModelGift : public ETPhotoFunModel
{
    Q_OBJECT

public:
    // The article code of the gift a new gift document starts with.
    static QString defaultArticleCode();

    // A new gift of the default gift type.
    ETPhotoFunModelGift();
    // A gift read from a project file.
    explicit ETPhotoFunModelGift(const QFileInfo& file);

    QString fileSuffix() const override { return QStringLiteral("qpt"); }
    bool load() override;
    ETMementoModel* createMemento() const override;
    bool convertForBinding(int binding) override;
    bool convert(const ETProductType& type) override;
    ETProductAbstract* product() const override;
    int contentWarning() const override;
    ETOrderableItem* createItem() override;
    bool convertTo(int number) override;
    QStringList bindingTexts(int number) const override;
    QString productParameter() const override { return myProductParameter; }
    QString productVariant() const override { return myProductVariant; }
    bool saveAs() override;
    // Changes the gift's product type; nothing happens for the current one.
    virtual void setGiftProductType(const ETProductType& type);

public slots:
    void setProductParameter(QString parameter) override;
    void setProductVariant(QString variant) override;

signals:
    void newProductSet(const ETProductSet& theSet);
    // The variant became another one (chosen, undone or redone): the views
    // showing the product's picture follow.
    void productVariantChanged(const QString& variant);
    // The size became another one (chosen, undone or redone; a new product
    // type's default): the size box and the window title follow.
    void productParameterChanged(const QString& parameter);

private:
    QString myProductParameter;
    QString myProductVariant;
};
