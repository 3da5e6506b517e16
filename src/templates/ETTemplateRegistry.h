#pragma once

#include "ETTemplateList.h"
#include "ETTemplateLookup.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class ETPriceClass;
class ETProductType;
class ETTemplate;
class ETTemplateConfig;
class ETTheme;

// The one store of every template the program knows: layouts, backgrounds,
// frames, theme contents and calendar templates of the content folders, plus
// the user's own layouts. The templates of a product type are read on first
// use (loadTemplates); changed files are read again through the file watcher
// and only templates with new identifiers are added. The registry owns the
// templates it accepts and keeps them for the whole run (a removed user
// layout leaves the list but stays alive). Installed as the product
// configuration's template lookup. Lookups are linear walks in list order,
// except the look-up by name or identifier, which tables made from the list
// on first use answer (a project file asks it several times a page).
class ETTemplateRegistry : public QObject, public ETTemplateLookup
{
    Q_OBJECT

public:
    // Made on first call, under the registry mutex, from any thread; the
    // registry belongs to the GUI thread and follows the file watcher.
    static ETTemplateRegistry* instance();
    ~ETTemplateRegistry() override;

    // Adds the template at the end (append) or the front. An identifier seen
    // before is refused (false; the caller keeps the template); otherwise
    // the registry takes ownership and answers true.
    bool addTemplate(ETTemplate* templ, bool append = true);
    // A layout the user saved ("Eigenes Layout").
    bool isUserTemplate(const ETTemplate* templ) const;
    // Deletes a user layout from the user-layouts file, takes it out of the
    // list (not deleted) and announces it;
    // its identifier is forgotten so the layout can be saved again. Nothing
    // for any other template.
    void removeUserTemplate(ETTemplate* templ);
    // Every template, in registry order.
    ETTemplateList templates() const;
    // Forgets every template and identifier (tests and stand-ins).
    void removeAllTemplates();

    // The first template whose name, or else identifier, equals the key;
    // then (a trailing ",unknown type" removed) the first whose identifier
    // starts with it; null when none. Answered from tables of the list's
    // names and identifiers: templates are named before they are added, and
    // a name given later is seen only where it replaced the key.
    ETTemplate* templateByIdentifier(const QString& key) const override;
    int imageAreaCount(const ETTemplate* layout) const override;
    QString priceClassName(const ETTemplate* layout) const override;
    // The template of the background number whose page types share a bit
    // with the mask (mask 0x3F7F also takes page types 0); else the last
    // template numbered 201; else null.
    ETTemplate* backgroundTemplateById(int id, uint pageTypeMask) const;
    // The first template of the theme with the price class made for the
    // product type; null when none.
    ETTemplate* findThemeTemplate(const ETPriceClass& priceClass, const ETTheme& theme,
                                  const ETProductType& type) const;
    // The first chain start of the same content number made for the type.
    ETTemplate* templateOfSameContent(const ETTemplate* templ, const ETProductType& type) const;
    // The cover ("cover…" reference id) with the same reference-id suffix as
    // the template's chain root, made for the type.
    ETTemplate* coverTemplateFor(const ETTemplate* templ, const ETProductType& type) const;
    // The white single-colour background "Weiß"; templ does not matter.
    ETTemplate* whiteBackgroundTemplate(const ETTemplate* templ) const;

    // The filtered query of the choosers and the assistants, in list order.
    ETTemplateList templates(int category, const ETProductType& type, bool anyOrientation, int imageCount,
                             const QString& subcategory, uint pageTypeMask, const ETTemplateConfig& config) const;
    // The same with a set of subcategories (an empty set filters nothing).
    ETTemplateList templates(int category, const ETProductType& type, bool anyOrientation, int imageCount,
                             const QSet<QString>& subcategories, uint pageTypeMask,
                             const ETTemplateConfig& config) const;
    ETTemplateList layoutTemplates(const ETProductType& type) const;
    // Empty when no program mode is current.
    QSet<QString> themeContentSubcategories(uint pageTypeMask) const;
    QSet<QString> frameSubcategories() const;
    ETTemplateList multicolorBackgrounds() const;
    // Every background for any product, in every colour.
    ETTemplateList backgroundTemplates() const;

public slots:
    // Announces templatesReloaded() (after releasing the registry mutex).
    void reloadTemplates();
    // Re-reads the changed template files; announces when one was prepared.
    void filesChangedA(const QStringList& paths);
    // Reads the template files serving the product type; announces nothing.
    void loadTemplates(const ETProductType& type);

signals:
    void templatesReloaded();

private:
    ETTemplateRegistry();

    // Has the template loader re-read the changed template files among the
    // paths and add their new templates; answers how many files it prepared.
    int prepareChangedFiles(const QStringList& paths);

    // The list as it is now (the walks run on a copy, so that what they call
    // may ask the registry again).
    ETTemplateList snapshot() const;

    mutable std::mutex myListMutex;
    ETTemplateList myTemplates;
    // The look-up tables of the list as it is now (made on first use after
    // the list changed; none until then).
    struct Lookup;
    std::shared_ptr<const Lookup> lookup() const;
    mutable std::shared_ptr<const Lookup> myLookup;
    // Counts the changes of the list, so that tables made from an older
    // list are not kept.
    quint64 myGeneration = 0;
    // Drops the tables after a change of the list (under the list's lock).
    void listChanged();
    QSet<QString> myIdentifiers;
    std::vector<std::unique_ptr<ETTemplate>> myOwned;
};
