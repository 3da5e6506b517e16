/*
 * Holds the templates in one ordered list, takes new ones in and answers filtered queries and key
 * look-ups. Both loading paths create an ETTemplateLoader, which reads files and hands each result
 * back through addTemplate; the listeners hear of it separately through templatesReloaded. A
 * change of the list happens under myListMutex and drops the look-up tables. Queries copy the list
 * under that lock and walk the copy without it, because a template may ask the registry again
 * while it answers. Neither registryMutex nor myListMutex is held while the signal goes out.
 */
#include "ETTemplateRegistry.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETFileSystemWatcher.h"
#include "ETPriceClass.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateFrame.h"
#include "ETTemplateLoader.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETUserTemplateHandler.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// Guards the creation of the registry and the announcement of a reload.
std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Page-type query mask that also takes templates without page types.
constexpr uint AllPageTypes = 0x3F7F;

// Content page and the content slots 0 to 4 of the background type.
constexpr int ContentPageBits = 0x1F4;

// The exception for templates without page types needs the exact AllPageTypes value. With mask 16
// a template of page types 0 is left out; with 0x3F7F it passes. Bit 0x80 is not in 0x3F7F, so a
// template with only that bit fails even the wide mask.
bool sharesPageType(const ETTemplate* templ, uint mask)
{
    return (templ->pageTypeMask() & mask) != 0 || (mask == AllPageTypes && templ->pageTypeMask() == 0);
}

// A template with an empty product list is made for no type at all; such templates reach a product
// query only through generalTemplateFits.
bool madeFor(const ETTemplate* templ, const ETProductType& type)
{
    return templ->products().contains(type);
}

// A template the product type does not name may still be offered with it
// when it is no content page and no product-bound mask, fits what the type
// takes, and the query asks for such general templates.
bool generalTemplateFits(const ETTemplate* templ, const ETProductType& type, int kindMask, int category)
{
    if (templ->backgroundType() & ContentPageBits)
        return false;
    // Type 2 is bit 1, which ContentPageBits (0x1F4) does not contain, so it needs this check of
    // its own. Without named products such a template stays general.
    if (!templ->products().isEmpty() && templ->backgroundType() == 2)
        return false;
    if (type.id() == 200 && templ->category() != 2)
        return false;
    if ((type.id() == 401 || type.id() == 402) && templ->hasLayout())
        return false;
    // This tests the category of the query, not of the template: a query for category 0 gets no
    // general templates, while a query for category 4 may still get a template of category 0 here.
    if (category == 0 || (kindMask == 256 && category == 1))
        return false;
    // A template of category 2 counts as general only when its product list names the type with id
    // 0.
    if (templ->category() == 2 && !madeFor(templ, ETProductType(0)))
        return false;
    return true;
}

QSet<QString> subcategoriesOf(const ETTemplateList& templates)
{
    return templates.subcategories();
}

} // namespace

// The constructor runs while registryMutex is held, and that mutex is not recursive, so nothing it
// calls may ask for instance(). The direct connection makes filesChangedA run on the thread that
// emits the signal, although the registry itself belongs to the GUI thread.
ETTemplateRegistry* ETTemplateRegistry::instance()
{
    static ETTemplateRegistry* registry = nullptr;
    std::scoped_lock lock(registryMutex());
    if (!registry) {
        registry = new ETTemplateRegistry;
        connect(ETFileSystemWatcher::instance(), &ETFileSystemWatcher::filesChanged, registry,
                &ETTemplateRegistry::filesChangedA, Qt::DirectConnection);
    }
    return registry;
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

ETTemplateRegistry::~ETTemplateRegistry()
{
    // Only its own installation is withdrawn; a lookup installed later by someone else stays in
    // place.
    if (ETTemplateLookup::instance() == this)
        ETTemplateLookup::install(nullptr);
}

void ETTemplateRegistry::reloadTemplates()
{
    {
        // Waits for a creation in progress; the signal goes out unlocked, so
        // a receiver may ask for instance() again.
        std::scoped_lock lock(registryMutex());
    }
    emit templatesReloaded();
}

void ETTemplateRegistry::filesChangedA(const QStringList& paths)
{
    // Known templates keep their old contents, yet a prepared file is
    // announced even when it brought nothing new. Runs on the watcher's thread.
    if (prepareChangedFiles(paths) > 0)
        emit templatesReloaded();
}

// The loader waits for its jobs and adds the templates before it returns, so they can be queried
// when the count comes back. The count is of files, not of accepted templates: two changed files
// with only known identifiers still give 2. Must be called without myListMutex, which addTemplate
// takes.
int ETTemplateRegistry::prepareChangedFiles(const QStringList& paths)
{
    ETTemplateLoader loader(this);
    loader.reloadChangedFiles(paths);
    return loader.preparedFiles();
}

void ETTemplateRegistry::loadTemplates(const ETProductType& type)
{
    // Reads the files serving the product type and adds their templates;
    // nothing is announced here.
    ETTemplateLoader loader(this);
    // Blocks until the files are read and added. The loader marks the files as loaded before it
    // waits, so a second call for the same type on another thread may return before the first
    // one's templates are in the list.
    loader.load(type);
}

bool ETTemplateRegistry::addTemplate(ETTemplate* templ, bool append)
{
    if (!templ)
        return false;
    // Asked before the lock is taken, since a template may turn to the registry to find its
    // identifier and myListMutex cannot be locked twice by one thread.
    const QString identifier = templ->identifier();
    std::scoped_lock lock(myListMutex);
    // Refused before ownership changes hands: the loader relies on false to decide whether it
    // deletes the duplicate or keeps it for a chain.
    if (myIdentifiers.contains(identifier))
        return false;
    // Templates put in front one after another end up in reverse: A and then B before X gives B,
    // A, X.
    if (append)
        myTemplates.append(templ);
    else
        myTemplates.prepend(templ);
    myIdentifiers.insert(identifier);
    listChanged();
    myOwned.emplace_back(templ);
    return true;
}

// The description is compared with the text in the language active now, so the answer depends on
// the description having been made with the same translation.
bool ETTemplateRegistry::isUserTemplate(const ETTemplate* templ) const
{
    return templ && templ->description() == QCoreApplication::translate("ETUserTemplateHandler", "Eigenes Layout");
}

void ETTemplateRegistry::removeUserTemplate(ETTemplate* templ)
{
    if (!isUserTemplate(templ))
        return;
    ETUserTemplateHandler::instance()->removeTemplate(templ);
    {
        // The lock ends with this block, before the announcement, so that receivers can query the
        // list. myOwned is left alone, which keeps pointers held elsewhere valid.
        std::scoped_lock lock(myListMutex);
        myTemplates.removeAll(templ);
        myIdentifiers.remove(templ->identifier());
        listChanged();
    }
    reloadTemplates();
}

ETTemplateList ETTemplateRegistry::templates() const
{
    return snapshot();
}

// Destroys the templates themselves, including user layouts that had already left the list.
// Pointers and lists from earlier queries must not be used afterwards.
void ETTemplateRegistry::removeAllTemplates()
{
    std::scoped_lock lock(myListMutex);
    myTemplates.clear();
    myIdentifiers.clear();
    listChanged();
    myOwned.clear();
}

ETTemplateList ETTemplateRegistry::snapshot() const
{
    std::scoped_lock lock(myListMutex);
    return myTemplates;
}

// Not changed once lookup() has stored it. Readers share it through a shared_ptr, so a search can
// finish on its tables while a change of the list drops them from the registry.
struct ETTemplateRegistry::Lookup
{
    // The list the tables were made from.
    ETTemplateList list;
    // Name and identifier to the first template of the list that has it.
    QHash<QString, ETTemplate*> firstByKey;
    // Every identifier with its template's place in the list, sorted.
    std::vector<std::pair<QString, qsizetype>> identifiers;
};

void ETTemplateRegistry::listChanged()
{
    myLookup.reset();
    ++myGeneration;
}

std::shared_ptr<const ETTemplateRegistry::Lookup> ETTemplateRegistry::lookup() const
{
    auto made = std::make_shared<Lookup>();
    quint64 generation = 0;
    {
        std::scoped_lock lock(myListMutex);
        if (myLookup)
            return myLookup;
        made->list = myTemplates;
        // Read under the same lock as the copy of the list, so the number belongs to exactly this
        // list.
        generation = myGeneration;
    }
    // Made without the lock: a template's name and identifier may ask the
    // registry again.
    made->identifiers.reserve(size_t(made->list.size()));
    for (qsizetype i = 0; i < made->list.size(); ++i) {
        ETTemplate* templ = made->list.at(i);
        const QString identifier = templ->identifier();
        for (const QString& key : {templ->name(), identifier}) {
            // The first entry wins, across names and identifiers alike: if template 0 has the
            // identifier "A" and template 1 the name "A", the key "A" leads to template 0.
            if (!made->firstByKey.contains(key))
                made->firstByKey.insert(key, templ);
        }
        made->identifiers.emplace_back(identifier, i);
    }
    // Pairs sort by identifier first, with the same QString comparison that the prefix search uses
    // in lower_bound; the two must stay alike.
    std::sort(made->identifiers.begin(), made->identifiers.end());
    std::scoped_lock lock(myListMutex);
    // If the list was copied at generation 7 and a template was added meanwhile, the count is 8
    // and the tables are not stored. They still serve this one caller, whose answer then reflects
    // the older list.
    if (generation == myGeneration)
        myLookup = made;
    return made;
}

ETTemplate* ETTemplateRegistry::templateByIdentifier(const QString& key) const
{
    const std::shared_ptr<const Lookup> tables = lookup();
    if (ETTemplate* found = tables->firstByKey.value(key)) {
        // The tables may hold a name that has changed since, so the hit is checked against the
        // template. If nothing in the list bears the key any more, the prefix search below still
        // gets its turn.
        if (found->name() == key || found->identifier() == key)
            return found;
        // Renamed since the tables were made: the list itself answers.
        for (ETTemplate* templ : tables->list) {
            if (templ->name() == key || templ->identifier() == key)
                return templ;
        }
    }
    QString prefix = key;
    const QString unknownType = QStringLiteral(",unknown type");
    if (prefix.endsWith(unknownType))
        prefix.remove(unknownType);
    // The identifiers that start with the prefix stand together in the
    // sorted list; the one earliest in the registry's list wins.
    auto it = std::lower_bound(tables->identifiers.begin(), tables->identifiers.end(), prefix,
                               [](const auto& entry, const QString& text) { return entry.first < text; });
    // Sorted neighbours need not be in list order. With "Heart 1" at place 5 and "Heart 2" at
    // place 2, the prefix "Heart" gives first 5, then 2, and the template at place 2 is returned.
    // The value -1 means no match yet.
    qsizetype first = -1;
    for (; it != tables->identifiers.end() && it->first.startsWith(prefix); ++it)
        first = first < 0 ? it->second : std::min(first, it->second);
    return first < 0 ? nullptr : tables->list.at(first);
}

int ETTemplateRegistry::imageAreaCount(const ETTemplate* layout) const
{
    return layout ? layout->areas().imageAreaCount() : 0;
}

QString ETTemplateRegistry::priceClassName(const ETTemplate* layout) const
{
    return layout ? layout->priceClass().code() : QString();
}

ETTemplate* ETTemplateRegistry::backgroundTemplateById(int id, uint pageTypeMask) const
{
    ETTemplate* fallback = nullptr;
    for (ETTemplate* templ : snapshot()) {
        const int number = templ->backgroundId();
        if (number == id && sharesPageType(templ, pageTypeMask))
            return templ;
        // The fallback ignores the page types, and each later 201 replaces the one before, so the
        // whole list is walked unless an exact match ends the search.
        if (number == 201)
            fallback = templ;
    }
    return fallback;
}

ETTemplate* ETTemplateRegistry::findThemeTemplate(const ETPriceClass& priceClass, const ETTheme& theme,
                                                  const ETProductType& type) const
{
    for (ETTemplate* templ : snapshot()) {
        if (templ->themes().contains(theme.id()) && templ->priceClass().code() == priceClass.code()
            && madeFor(templ, type))
            return templ;
    }
    return nullptr;
}

ETTemplate* ETTemplateRegistry::templateOfSameContent(const ETTemplate* templ, const ETProductType& type) const
{
    if (!templ)
        return nullptr;
    // The given template is itself a candidate and is returned if it starts a chain, is made for
    // the type and comes first.
    for (ETTemplate* candidate : snapshot()) {
        if (candidate->contentNumber() == templ->contentNumber() && madeFor(candidate, type)
            && !candidate->previousTemplate())
            return candidate;
    }
    return nullptr;
}

ETTemplate* ETTemplateRegistry::coverTemplateFor(const ETTemplate* templ, const ETProductType& type) const
{
    const ETTemplate* root = templ ? templ->rootTemplate() : nullptr;
    if (!root || root->referenceId().isEmpty())
        return nullptr;
    // The suffix runs from the first underscore to the end: "page_12_a" and "cover_12_a" both give
    // "_12_a". An id without an underscore gives an empty suffix and so pairs only with covers
    // that have none either.
    const auto suffix = [](const QString& referenceId) {
        const int underscore = referenceId.indexOf(QLatin1Char('_'));
        return underscore < 0 ? QString() : referenceId.mid(underscore);
    };
    const QString wanted = suffix(root->referenceId());
    for (ETTemplate* candidate : snapshot()) {
        if (candidate->referenceId().startsWith(QLatin1String("cover")) && suffix(candidate->referenceId()) == wanted
            && madeFor(candidate, type))
            return candidate;
    }
    return nullptr;
}

ETTemplate* ETTemplateRegistry::whiteBackgroundTemplate(const ETTemplate*) const
{
    // The prefix rule applies here too: without an exact match, the first template whose
    // identifier starts with this word is taken, and null is possible.
    return templateByIdentifier(QStringLiteral("Weiß"));
}

// Every filter must pass, and list order is kept. A type id of 0 switches off the item type,
// product and orientation filters, category 4 takes all categories, and an image count of 0 or
// less or an empty subcategory filters nothing. The theme is not a parameter: it comes from the
// current controller, or is "normal" without one, so equal arguments can give different results.
ETTemplateList ETTemplateRegistry::templates(int category, const ETProductType& type, bool anyOrientation,
                                             int imageCount, const QString& subcategory, uint pageTypeMask,
                                             const ETTemplateConfig& config) const
{
    ETController* controller = ETActionContext::instance()->currentController();
    const QString themeId = controller ? controller->theme().id() : QStringLiteral("normal");
    const bool hasType = type.id() != 0;
    const int kindMask = type.templateFamilyFlag();
    const bool normalBackgrounds = ETThemeFactory::instance()->themeById(themeId).normalBackgrounds();
    const QString normal = QStringLiteral("normal");

    ETTemplateList result;
    for (ETTemplate* templ : snapshot()) {
        if (category != 4 && templ->category() != category)
            continue;
        if (!sharesPageType(templ, pageTypeMask))
            continue;
        if (hasType && !(templ->itemTypes() & kindMask))
            continue;
        if (imageCount > 0 && templ->areas().imageAreaCount() != imageCount)
            continue;
        if (!subcategory.isEmpty() && !templ->subcategoryList().contains(subcategory))
            continue;
        // Templates that name the product pass directly; only the others must qualify as general
        // ones.
        if (hasType && !madeFor(templ, type) && !generalTemplateFits(templ, type, kindMask, category))
            continue;
        if (hasType && !anyOrientation && !(templ->orientation() & type.orientation()))
            continue;
        const QStringList themes = templ->themes();
        // Only templates of category 2 may stand in from the "normal" theme, and only when the
        // current theme permits it.
        if (!themes.contains(themeId) && !(templ->category() == 2 && normalBackgrounds && themes.contains(normal)))
            continue;
        if (!templ->matchesConfig(config))
            continue;
        // Only the start of a chain is offered; its further templates are reached through the
        // chain.
        if (templ->previousTemplate())
            continue;
        // Applies to frames with a material other than 0; for other templates the cast gives null
        // and the check is skipped.
        if (const auto* frame = dynamic_cast<const ETTemplateFrame*>(templ);
            frame && frame->material() != 0 && !ETProductRegistry::instance()->hasContentProduct(type, templ))
            continue;
        result.append(templ);
    }
    return result;
}

ETTemplateList ETTemplateRegistry::templates(int category, const ETProductType& type, bool anyOrientation,
                                             int imageCount, const QSet<QString>& subcategories,
                                             uint pageTypeMask, const ETTemplateConfig& config) const
{
    ETTemplateList result = templates(category, type, anyOrientation, imageCount, QString(), pageTypeMask, config);
    if (subcategories.isEmpty())
        return result;
    // One shared subcategory is enough: a template in B and C stays when A and B are asked for.
    result.removeIf([&subcategories](const ETTemplate* templ) { return !templ->subcategories().intersects(subcategories); });
    return result;
}

ETTemplateList ETTemplateRegistry::layoutTemplates(const ETProductType& type) const
{
    // Here the orientation counts, unlike in the other fixed queries below. Mask 16 also leaves
    // out templates without page types.
    return templates(1, type, false, 0, QString(), 16, ETTemplateConfig(-1, -1));
}

QSet<QString> ETTemplateRegistry::themeContentSubcategories(uint pageTypeMask) const
{
    ETController* controller = ETActionContext::instance()->currentController();
    if (!controller)
        return {};
    return subcategoriesOf(
        templates(3, controller->currentProductType(), true, 0, QString(), pageTypeMask, ETTemplateConfig(-1, -1)));
}

QSet<QString> ETTemplateRegistry::frameSubcategories() const
{
    ETController* controller = ETActionContext::instance()->currentController();
    if (!controller)
        return {};
    return subcategoriesOf(
        templates(0, controller->currentProductType(), true, 0, QString(), 16, ETTemplateConfig(-1, -1)));
}

ETTemplateList ETTemplateRegistry::backgroundTemplates() const
{
    // With product type 0 no product or orientation filter applies, but the current theme still
    // does.
    return templates(2, ETProductType(0), true, 0, QString(), 16, ETTemplateConfig(-2, -2));
}

ETTemplateList ETTemplateRegistry::multicolorBackgrounds() const
{
    return templates(2, ETProductType(0), true, 0, QStringLiteral("Multicolor"), 16, ETTemplateConfig(-3, -3));
}
