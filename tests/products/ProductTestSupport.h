// Shared set-up of the product tests: a resource folder with the product
// fixtures, and stand-ins for the template registry, the theme factory and
// the surrounding factory that the family configurations ask.
#pragma once

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETProductTypeConfig.h"
#include "ETSurroundingMaker.h"
#include "ETTemplateLookup.h"
#include "ETTheme.h"
#include "ETThemeLookup.h"
#include "ZelkTest.h"

#include <QImage>
#include <QSet>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace ProductTestSupport {

// Copies tests/fixtures/products into a new resource folder, sets an empty
// writable folder and answers the resource folder (empty on failure).
inline QString useResources(const QString& source = ZelkTest::fixture(QStringLiteral("products")))
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(source, resources))
        return QString();
    if (!ETPlatformIndependent::setResourceDir(resources))
        return QString();
    if (!ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

// A configuration over any file of the resource folder, built afresh.
class TestConfig : public ETProductTypeConfig
{
public:
    explicit TestConfig(const QString& fileName)
        : ETProductTypeConfig(fileName)
    {
    }
    using ETProductTypeConfig::albumElement;
    using ETProductTypeConfig::boolValue;
    using ETProductTypeConfig::intValue;
    using ETProductTypeConfig::stringValue;
};

// Templates by identifier: handles that stand for templates, never read.
class FakeTemplates : public ETTemplateLookup
{
public:
    // Identifiers with the number of picture areas of each.
    void add(const QString& identifier, int imageAreas = 1)
    {
        std::scoped_lock lock(myMutex);
        myIdentifiers.append(identifier);
        myImageAreas.append(imageAreas);
    }
    ETTemplate* handle(const QString& identifier) const
    {
        std::scoped_lock lock(myMutex);
        const qsizetype index = myIdentifiers.indexOf(identifier);
        return index < 0 ? nullptr : reinterpret_cast<ETTemplate*>(const_cast<char*>(&myStorage[index]));
    }
    ETTemplate* templateByIdentifier(const QString& identifier) const override { return handle(identifier); }
    int imageAreaCount(const ETTemplate* layout) const override
    {
        std::scoped_lock lock(myMutex);
        const qsizetype index = reinterpret_cast<const char*>(layout) - myStorage;
        return index >= 0 && index < myImageAreas.size() ? myImageAreas.at(index) : -1;
    }

private:
    mutable std::mutex myMutex;
    QStringList myIdentifiers;
    QList<int> myImageAreas;
    char myStorage[64] = {};
};

class FakeThemes : public ETThemeLookup
{
public:
    explicit FakeThemes(const QStringList& ids)
        : myIds(ids.begin(), ids.end())
    {
    }
    bool hasTheme(const QString& id) const override { return myIds.contains(id); }

private:
    QSet<QString> myIds;
};

// The arguments a surrounding was made with; it is responsible for pages of
// its type, page types and alignments, and of its page index when it has one.
class FakeSurrounding : public ETPhotoFunSurrounding
{
public:
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int, int pageIndex) const override
    {
        return properties->productType() == type && (properties->type() & pageTypes) != 0
            && (properties->alignment() & alignments) != 0 && (pageNr == -1 || pageNr == pageIndex);
    }

    int family = 0;
    ETProductType type;
    int pageTypes = 0;
    int alignments = 0;
    QRect rect;
    bool paintOnTop = false;
    QImage picture;
    int numOfPages = 0;
    int pageNr = 0;
};

// Makes a FakeSurrounding for every family but 0 and remembers them.
class FakeSurroundingMaker : public ETSurroundingMaker
{
public:
    ETPhotoFunSurrounding* createSurrounding(int family, const ETProductType& type, int pageTypes, int alignments,
                                             const QRect& rect, bool paintOnTop, const QImage& picture,
                                             int numOfPages, int pageNr) const override
    {
        if (family == 0)
            return nullptr;
        auto* surrounding = new FakeSurrounding;
        surrounding->family = family;
        surrounding->type = type;
        surrounding->pageTypes = pageTypes;
        surrounding->alignments = alignments;
        surrounding->rect = rect;
        surrounding->paintOnTop = paintOnTop;
        surrounding->picture = picture;
        surrounding->numOfPages = numOfPages;
        surrounding->pageNr = pageNr;
        made.append(surrounding);
        return surrounding;
    }

    // Not owned: the configuration that asked owns them.
    mutable QList<const FakeSurrounding*> made;
};

class FakePage : public ETPhotoFunPagePropertiesAbstract
{
public:
    FakePage(int pageType, int alignment, const ETProductType& type)
        : myPageType(pageType)
        , myAlignment(alignment)
        , myType(type)
    {
    }
    ETPhotoFunPageType type() const override { return static_cast<ETPhotoFunPageType>(myPageType); }
    ETPhotoFunPageAlignment alignment() const override { return static_cast<ETPhotoFunPageAlignment>(myAlignment); }
    ETProductType productType() const override { return myType; }
    ETTemplateFrame* frame() const override { return nullptr; }
    unsigned int allowedAreaTypes() const override { return 0; }
    ETTheme theme() const override { return ETTheme(); }

private:
    int myPageType;
    int myAlignment;
    ETProductType myType;
};

} // namespace ProductTestSupport
