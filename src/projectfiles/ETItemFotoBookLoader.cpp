#include "ETItemFotoBookLoader.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageListModel.h"
#include "ETThemeFactory.h"
#include "ETXMLFileReaders.h"

#include <QDomElement>

#include <atomic>

namespace {

// Highest project-file version this program reads.
constexpr int ProjectFileVersion = 1;

std::atomic<ETItemFotoBookLoader*>& installed()
{
    static std::atomic<ETItemFotoBookLoader*> loader {nullptr};
    return loader;
}

} // namespace

ETItemFotoBookLoader::~ETItemFotoBookLoader() = default;

ETItemFotoBookLoader* ETItemFotoBookLoader::instance()
{
    static ETItemFotoBookLoader builtIn;
    ETItemFotoBookLoader* loader = installed().load();
    return loader ? loader : &builtIn;
}

void ETItemFotoBookLoader::setInstance(ETItemFotoBookLoader* loader)
{
    installed().store(loader);
}

bool ETItemFotoBookLoader::saveFotoBook(const QFileInfo&, ETPhotoFunModel*, const QString&)
{
    // The project file writer is not built yet.
    return false;
}

bool ETItemFotoBookLoader::loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model)
{
    if (!model)
        return false;
    bool parsed = false;
    const QDomElement root = readXmlFile(file, &parsed);
    if (root.isNull() || !parsed)
        return false;
    // A file written by a newer program version is not read.
    if (root.attribute(QStringLiteral("version"), QStringLiteral("1")).toInt() > ProjectFileVersion)
        return false;
    const QString productName = root.attribute(QStringLiteral("productname"), ETProductType::articleCode(6));
    ETProductType type(productName);
    if (type.productKind() == 32 || type.id() == 0)
        type = ETProductType(productName, 200);
    model->setProductType(type, false);
    model->setTheme(ETThemeFactory::instance()->themeById(root.attribute(QStringLiteral("theme"),
                                                                         QStringLiteral("normal"))));
    ETPhotoFunPageFactory factory(model);
    ETPhotoFunPageList pages;
    const int count = root.elementsByTagName(QStringLiteral("page")).count();
    for (int i = 0; i < count; ++i)
        pages.append(factory.createPage(NORMALPAGE));
    model->insertPages(pages, 0);
    return true;
}

QByteArray ETItemFotoBookLoader::saveFotoBookToMemory(ETPhotoFunModel*, const QString&)
{
    return QByteArray();
}
