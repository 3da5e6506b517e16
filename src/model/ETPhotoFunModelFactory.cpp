#include "ETPhotoFunModelFactory.h"

#include "ETPhotoFunModel.h"
#include "ETXMLFileReaders.h"

#include <QDomElement>

ETPhotoFunModelFactory* ETPhotoFunModelFactory::instance()
{
    static ETPhotoFunModelFactory factory;
    return &factory;
}

ETPhotoFunModel* ETPhotoFunModelFactory::createEmptyModel(const ETProductType& type)
{
    return new ETPhotoFunModel(type);
}

ETPhotoFunModel* ETPhotoFunModelFactory::createModel(const ETProductType& type, const QFileInfo& file)
{
    bool parsed = false;
    const QDomElement root = readXmlFile(file, &parsed);
    if (root.isNull() || !parsed)
        return nullptr;
    // A file written by a newer program version is not read.
    if (root.attribute(QStringLiteral("version"), QStringLiteral("1")).toInt() > ProjectFileVersion)
        return nullptr;
    auto* model = new ETPhotoFunModel(type);
    model->setUp(type, root.attribute(QStringLiteral("theme"), QStringLiteral("normal")));
    model->setFileInfo(file);
    model->setNumberOfPages(root.elementsByTagName(QStringLiteral("page")).count());
    return model;
}
