/*
 * Keeps a gift document's product choice consistent: the product type names a set, the parameter
 * picks one product out of it, and the variant is kept beside them. A change of type settles the
 * parameter first, then announces the new set, and only then hands the type to the base class.
 * product() reads type and parameter together, so the two must match whenever it is asked.
 */
#include "ETPhotoFunModelGift.h"

#include "ETGiftConverter.h"
#include "ETItemGift.h"
#include "ETMementoGiftModel.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductRegistry.h"

QString ETPhotoFunModelGift::defaultArticleCode()
{
    return QStringLiteral("ZGE011");
}

ETPhotoFunModelGift::ETPhotoFunModelGift() : ETPhotoFunModel(2)
{
    setGiftProductType(ETProductType(defaultArticleCode(), 200));
    connect(this, &ETPhotoFunModel::productTypeChanged, pageListModel(),
            &ETPhotoFunPageListModel::everythingChanged);
}

ETPhotoFunModelGift::ETPhotoFunModelGift(const QFileInfo& file) : ETPhotoFunModel(2)
{
    setFile(file);
    load();
    fixSuffix();
}

bool ETPhotoFunModelGift::load()
{
    return loadUnlocked();
}

ETMementoModel* ETPhotoFunModelGift::createMemento() const
{
    return new ETMementoGiftModel(const_cast<ETPhotoFunModelGift*>(this), productType(), theme(),
                                  pageListModel()->createMemento(), mementoValue(0), mementoValue(1));
}

bool ETPhotoFunModelGift::convertForBinding(int)
{
    return false;
}

bool ETPhotoFunModelGift::convert(const ETProductType& type)
{
    return ETGiftConverter(this, type).convert();
}

ETProductAbstract* ETPhotoFunModelGift::product() const
{
    // A parameter is looked up as a scale within the current type's set. It is empty for a type
    // whose set has at most one product, and then the type's name alone finds the product.
    if (!myProductParameter.isEmpty())
        return ETProductSet(productType()).productWithScale(myProductParameter);
    return ETProductRegistry::instance()->productByTypeCode(productType().name(), 1023);
}

int ETPhotoFunModelGift::contentWarning() const
{
    for (ETPhotoFunPage* page : pageListModel()->pages()) {
        // A page without areas is skipped, or 0 == 0 would count as a warning. With 3 areas the
        // page warns only if the filter keeps all 3; one warning page is enough.
        const qsizetype all = page->areas().size();
        if (all != 0 && page->areas().filterByContent(1).size() == all)
            return 1;
    }
    return 0;
}

ETOrderableItem* ETPhotoFunModelGift::createItem()
{
    return new ETItemGift(this);
}

bool ETPhotoFunModelGift::convertTo(int number)
{
    return convertToDerivedType(number);
}

QStringList ETPhotoFunModelGift::bindingTexts(int number) const
{
    return derivedBindingTexts(number);
}

bool ETPhotoFunModelGift::saveAs()
{
    const QString proposed = proposedFileName(tr("Mein Geschenk.qpt"));
    return runSaveAs(tr("Geschenk (*.qpt)"), tr("Bitte wählen Sie einen Dateinamen für Ihre Geschenk"), proposed,
                     true);
}

void ETPhotoFunModelGift::setGiftProductType(const ETProductType& type)
{
    if (type == productType())
        return;
    const ETProductSet set(type);
    // The old parameter belongs to the old set, so it is replaced before listeners hear of the new
    // one.
    setProductParameter(set.products().size() > 1 ? set.defaultScale() : QString());
    emit newProductSet(set);
    ETPhotoFunModel::setProductType(type, true);
}

void ETPhotoFunModelGift::setProductParameter(QString parameter)
{
    // The check also ends the loop when a view writes back the value it was just told.
    if (parameter == myProductParameter)
        return;
    myProductParameter = parameter;
    emit productParameterChanged(myProductParameter);
}

void ETPhotoFunModelGift::setProductVariant(QString variant)
{
    if (variant == myProductVariant)
        return;
    myProductVariant = variant;
    emit productVariantChanged(myProductVariant);
}
