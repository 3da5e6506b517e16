#include "ETProjectReaderSteps.h"

#include "ETDocumentDirectSteps.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETProductTypeConfig.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETThemeFactory.h"

#include <QDate>

ETTheme ETProjectReaderSteps::applyStartDateAndTheme(ETPhotoFunModel* model, const ETProductType& type,
                                                  const QString& startDate, const QString& themeId,
                                                  bool askWhenExpired)
{
    if (type.productKind() == ProductKindCalendar) {
        QDate start = QDate::fromString(startDate, QStringLiteral("dd.MM.yyyy"));
        if (!start.isValid())
            start = QDate(QDate::currentDate().year(), 1, 1);
        ETDocumentDirectSteps::access()->setCalendarDate(model, start);
    }
    ETTheme theme = ETThemeFactory::instance()->themeById(themeId);
    if (askWhenExpired && theme.isExpired())
        ETRequesterController::instance()->themeBookExpired(&theme);
    return theme;
}

ETProductType ETProjectReaderSteps::soldTypeOf(const ETProductType& saved)
{
    if (saved.productKind() != ProductKindPhotoBook)
        return saved;
    const ETProductRegistry* catalogue = ETProductRegistry::instance();
    if (catalogue->fotoBookProduct(saved))
        return saved;
    const ETProductType successor = saved.productTypeConfig()->typeReplacing(saved);
    return successor.id() != 0 && catalogue->fotoBookProduct(successor) ? successor : saved;
}

void ETProjectReaderSteps::resumeAreaSignals(const ETPhotoFunPageListModel* pages,
                                             ETProgressDialogController* progress)
{
    for (ETPhotoFunPage* page : pages->pages()) {
        if (progress)
            progress->increaseProgress(1);
        for (ETPhotoFunArea* area : page->areas())
            area->setSignalsEnabled(true);
    }
}
