// Shared set-up of the assistant dialog's tests: the demo resources (their
// photo books and calendars: YRQ6 one page per month, YRQ9 upper and lower
// page), layouts made in memory for a product type, generated photos, and
// fresh assistant preferences.
#pragma once

#include "../support/DemoResources.h"
#include "../support/ZelkPhotoGenerator.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateRegistry.h"

#include <QDateTime>
#include <QStringList>

namespace AutoBookDialogTest {

// Product types of the demo catalogue.
inline ETProductType book() { return ETProductType(6); }
inline ETProductType bookWithExtraContentPage() { return ETProductType(13); }
inline ETProductType onePageCalendar() { return ETProductType(107); }
inline ETProductType blackCalendar() { return ETProductType(106); }
inline ETProductType twoPageCalendar() { return ETProductType(109); }
inline ETProductType prints() { return ETProductType(300); }

// The demo resources; the help page switched off unless a test wants it.
inline bool useResources()
{
    if (DemoResources::useCopy().isEmpty())
        return false;
    ETAppearanceConfig::instance()->load();
    ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
    return true;
}

// A layout of the product type with the number of picture areas, kept by
// the registry; layouts of different variants differ in their areas' places.
inline ETTemplate* addLayout(const ETProductType& type, const QString& name, int pictures, int variant = 0)
{
    auto* layout = new ETTemplate();
    layout->setName(name);
    layout->setCategory(1);
    layout->setPageTypeMask(16);
    layout->setItemTypes(type.templateFamilyFlag());
    layout->setProducts({type});
    layout->setThemes({QStringLiteral("normal")});
    layout->setSize(QSize(300, 200));
    layout->setOrientation(type.orientation());
    ETTemplateAreaList areas;
    for (int i = 0; i < pictures; ++i)
        areas.append(
            ETTemplateAreaDefinition(IMAGEAREA, QRect(10 + 60 * i, 10 + 5 * variant, 50, 40), 0, true, 7, QString(), 0));
    layout->setAreas(areas);
    ETTemplateRegistry::instance()->addTemplate(layout);
    return layout;
}

// A layout of the number of picture areas that no registry keeps (the
// caller owns it).
inline ETTemplate* looseLayout(int pictures)
{
    auto* layout = new ETTemplate();
    ETTemplateAreaList areas;
    for (int i = 0; i < pictures; ++i)
        areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(10 + 60 * i, 10, 50, 40), 0, true, 7, QString(), 0));
    layout->setAreas(areas);
    return layout;
}

// Photos a minute apart in a new folder, of one colour and the size.
inline ETImageList photos(int count, const QString& prefix = QStringLiteral("p"), const QSize& size = QSize(40, 30))
{
    const QString folder = ZelkTest::makeTempDir(prefix);
    ETImageList made;
    for (int i = 0; i < count; ++i)
        made << ZelkPhotoGenerator::write(folder, QStringLiteral("%1%2.jpg").arg(prefix).arg(i),
                                          ZelkPhotoGenerator::solid(size, Qt::darkCyan),
                                          QDateTime(QDate(2010, 5, 1), QTime(10, 0)).addSecs(60 * i));
    return made;
}

} // namespace AutoBookDialogTest
