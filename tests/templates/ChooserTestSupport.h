// Set-up of the template chooser tests: the photo-book families of the
// product tests (6 hard cover, 10 clamp binding), the templates of
// tests/fixtures/templates/choosers in the registry, and an editor stand-in
// with settable product type, page type and picture count that records the
// templates put on pages.
#pragma once

#include "ZelkTest.h"

#include "../products/FamilyTestSupport.h"
#include "RegistryTestSupport.h"

#include "ETPhotoFunController.h"
#include "ETTemplate.h"
#include "ETTemplateFactoryXML.h"
#include "ETTemplateList.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFile>
#include <QPair>

namespace ChooserTestSupport {

// The family resources with the user-layout badge; empty on failure.
inline QString useResources()
{
    const QString resources = FamilyTestSupport::useFamilyResources();
    if (resources.isEmpty())
        return QString();
    const QString icons = resources + QStringLiteral("/icons/shared");
    QDir().mkpath(icons);
    if (!QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/shared/saved_layout.png"),
                     icons + QStringLiteral("/saved_layout.png")))
        return QString();
    return resources;
}

// The registry holds exactly the fixture templates (answered in file order).
inline ETTemplateList loadFixtureTemplates()
{
    ETTemplateRegistry* registry = ETTemplateRegistry::instance();
    registry->removeAllTemplates();
    const QDomElement root =
        readXmlFile(QFileInfo(ZelkTest::fixture(QStringLiteral("templates/choosers/templates.xml"))));
    ETTemplateList added;
    for (QDomElement element = root.firstChildElement(QStringLiteral("template")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("template"))) {
        ETTemplate* templ = ETTemplateFactoryXML::instance()->createTemplate(element, QStringLiteral("normal"));
        if (registry->addTemplate(templ))
            added.append(templ);
        else
            delete templ;
    }
    return added;
}

// The registry's template of the name; null when none.
inline ETTemplate* named(const QString& name)
{
    for (ETTemplate* templ : ETTemplateRegistry::instance()->templates()) {
        if (templ->name() == name)
            return templ;
    }
    return nullptr;
}

inline QStringList namesOf(const ETTemplateList& templates)
{
    QStringList names;
    for (const ETTemplate* templ : templates)
        names << (templ ? templ->name() : QStringLiteral("<null>"));
    return names;
}

// The themes of the fixture ("holz" names a frame category, "schlicht" none;
// theme ids are kept in small letters).
inline ETTheme fixtureTheme(const QString& id)
{
    for (const ETTheme& theme : ETThemeFactory::loadThemeList(QDir(ZelkTest::fixture(QStringLiteral("templates/choosers/themes")))))
        if (theme.id() == id)
            return theme;
    return ETTheme();
}

// The editor as the choosers see it; installed while it lives.
class EditorStub : public ETPhotoFunController
{
public:
    EditorStub() { setInstanceForTesting(this); }
    ~EditorStub() override { setInstanceForTesting(nullptr); }

    ETProductType currentProductType() override { return productType; }
    ETTheme theme() override { return currentTheme; }
    int countImageAreasOfActivePage() override { return imageAreas; }
    void setTemplateOnAllPages(ETTemplate* templ, bool force, ETTemplateInsertionStrategy strategy) override
    {
        allPages << qMakePair(templ, strategy);
        forced = forced || force;
    }
    void setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates, bool) override
    {
        onPage << qMakePair(static_cast<int>(alignment), templates);
    }

    ETProductType productType;
    ETTheme currentTheme;
    int imageAreas = 0;
    bool forced = false;
    QList<QPair<ETTemplate*, int>> allPages;
    QList<QPair<int, ETTemplateList>> onPage;
};

} // namespace ChooserTestSupport
