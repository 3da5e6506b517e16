#include "ETTemplateRegistry.h"

#include "ETPriceClass.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTheme.h"

#include <QCoreApplication>

ETTemplateRegistry* ETTemplateRegistry::instance()
{
    static ETTemplateRegistry registry;
    return &registry;
}

ETTemplateRegistry::ETTemplateRegistry()
{
    // The program start makes the registry on a worker, which has no event
    // loop and ends soon after: the registry belongs with the GUI thread, so
    // queued calls of its slots are delivered and it outlives the worker.
    if (QCoreApplication* application = QCoreApplication::instance(); application && thread() != application->thread())
        moveToThread(application->thread());
    ETTemplateLookup::install(this);
}

ETTemplateRegistry::~ETTemplateRegistry() = default;

void ETTemplateRegistry::reloadTemplates()
{
    std::scoped_lock lock(myMutex);
    emit templatesReloaded();
}

void ETTemplateRegistry::addTemplate(ETTemplate* templ)
{
    if (!templ)
        return;
    std::scoped_lock lock(myMutex);
    myTemplates.emplace_back(templ);
}

void ETTemplateRegistry::removeAllTemplates()
{
    std::scoped_lock lock(myMutex);
    myTemplates.clear();
}

QList<ETTemplate*> ETTemplateRegistry::templates() const
{
    std::scoped_lock lock(myMutex);
    QList<ETTemplate*> result;
    for (const auto& templ : myTemplates)
        result.append(templ.get());
    return result;
}

ETTemplate* ETTemplateRegistry::templateByIdentifier(const QString& identifier) const
{
    std::scoped_lock lock(myMutex);
    for (const auto& templ : myTemplates) {
        if (templ->name() == identifier || templ->identifier() == identifier)
            return templ.get();
    }
    QString key = identifier;
    const QString unknownType = QStringLiteral(",unknown type");
    if (key.endsWith(unknownType))
        key.chop(unknownType.size());
    if (key.isEmpty())
        return nullptr;
    for (const auto& templ : myTemplates) {
        if (templ->identifier().startsWith(key))
            return templ.get();
    }
    return nullptr;
}

int ETTemplateRegistry::imageAreaCount(const ETTemplate*) const
{
    // Area definitions of templates are not read yet.
    return 0;
}

void ETTemplateRegistry::loadTemplates(const ETProductType& type)
{
    std::scoped_lock lock(myMutex);
    if (!myLoadedTypes.contains(type.id()))
        myLoadedTypes.append(type.id());
}

QList<int> ETTemplateRegistry::loadedProductTypes() const
{
    std::scoped_lock lock(myMutex);
    return myLoadedTypes;
}

ETTemplate* ETTemplateRegistry::findThemeTemplate(const ETPriceClass& priceClass, const ETTheme& theme,
                                                  const ETProductType& type) const
{
    std::scoped_lock lock(myMutex);
    for (const auto& templ : myTemplates) {
        if (templ->firstTheme() == theme.id() && templ->priceClass().code() == priceClass.code()
            && templ->isForProductType(type.id()))
            return templ.get();
    }
    return nullptr;
}
