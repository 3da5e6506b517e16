#pragma once

#include "ETTemplateLookup.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class ETPriceClass;
class ETProductType;
class ETTemplate;
class ETTheme;

// The templates known to the program. Holds the templates it is given and
// answers for them; it is installed as the product configuration's lookup.
class ETTemplateRegistry : public QObject, public ETTemplateLookup
{
    Q_OBJECT

public:
    static ETTemplateRegistry* instance();
    ~ETTemplateRegistry() override;

    // Takes ownership of the template.
    void addTemplate(ETTemplate* templ);
    void removeAllTemplates();
    QList<ETTemplate*> templates() const;

    // The first template whose name or identifier equals the key; else, with
    // a trailing ",unknown type" removed, the first whose identifier starts
    // with the key; null when none matches.
    ETTemplate* templateByIdentifier(const QString& identifier) const override;
    int imageAreaCount(const ETTemplate* layout) const override;

    // Loads the templates of the product type. Templates are not read from
    // the resources yet: the call records the type (see loadedProductTypes).
    void loadTemplates(const ETProductType& type);
    QList<int> loadedProductTypes() const;
    // The first template of the theme with the price class that is made for
    // the product type; null when none.
    ETTemplate* findThemeTemplate(const ETPriceClass& priceClass, const ETTheme& theme,
                                  const ETProductType& type) const;

public slots:
    // Announces that the templates changed.
    void reloadTemplates();

signals:
    void templatesReloaded();

private:
    ETTemplateRegistry();

    mutable std::recursive_mutex myMutex;
    std::vector<std::unique_ptr<ETTemplate>> myTemplates;
    QList<int> myLoadedTypes;
};
