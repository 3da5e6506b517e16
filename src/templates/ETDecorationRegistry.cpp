#include "ETDecorationRegistry.h"

#include "ETAbstractDecoration.h"

ETDecorationRegistry* ETDecorationRegistry::instance()
{
    static ETDecorationRegistry registry;
    return &registry;
}

void ETDecorationRegistry::addClipart(ETAbstractDecoration* clipart)
{
    if (!clipart)
        return;
    std::scoped_lock lock(myMutex);
    myCliparts.emplace_back(clipart);
}

void ETDecorationRegistry::addFading(ETAbstractDecoration* fading)
{
    if (!fading)
        return;
    std::scoped_lock lock(myMutex);
    myFadings.emplace_back(fading);
}

void ETDecorationRegistry::removeAll()
{
    std::scoped_lock lock(myMutex);
    myCliparts.clear();
    myFadings.clear();
}

QList<ETAbstractDecoration*> ETDecorationRegistry::cliparts() const
{
    std::scoped_lock lock(myMutex);
    QList<ETAbstractDecoration*> result;
    for (const auto& decoration : myCliparts)
        result.append(decoration.get());
    return result;
}

QList<ETAbstractDecoration*> ETDecorationRegistry::fadings() const
{
    std::scoped_lock lock(myMutex);
    QList<ETAbstractDecoration*> result;
    for (const auto& decoration : myFadings)
        result.append(decoration.get());
    return result;
}

ETAbstractDecoration* ETDecorationRegistry::decodeClipartOrFading(const QMimeData* data) const
{
    QList<ETAbstractDecoration*> all = cliparts();
    all += fadings();
    return ETAbstractDecoration::decodeClipartOrFading(all, data);
}
