/*
 * Steps shared by the readers of project files, each a static method without state of its own.
 * Some act on the loaded project: they set a calendar's date, look the theme up and switch the
 * areas' signals on again. Others work on values alone: they choose the product type to open, the
 * number of page elements to read and the wording of messages about page counts that do not fit.
 * The messages are handed back as text, and it is up to the caller to show them.
 */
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

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <limits>

ETTheme ETProjectReaderSteps::applyStartDateAndTheme(ETPhotoFunModel* model, const ETProductType& type,
                                                  const QString& startDate, const QString& themeId,
                                                  bool askWhenExpired)
{
    if (type.productKind() == ProductKindCalendar) {
        // fromString() gives an invalid date for empty text, for another format and for impossible
        // days such as 31.02.2024, so all of these fall back to 1 January.
        QDate start = QDate::fromString(startDate, QStringLiteral("dd.MM.yyyy"));
        if (!start.isValid())
            start = QDate(QDate::currentDate().year(), 1, 1);
        ETDocumentDirectSteps::access()->setCalendarDate(model, start);
    }
    ETTheme theme = ETThemeFactory::instance()->themeById(themeId);
    // The requester gets the address of this local, which ends with the method, so the pointer is
    // good for the length of the call.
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
    // An id of 0 means that nothing replaces the book. The successor must be sold itself; the
    // chain is not followed further, so if it has been replaced in turn the saved type is
    // returned.
    return successor.id() != 0 && catalogue->fotoBookProduct(successor) ? successor : saved;
}

void ETProjectReaderSteps::resumeAreaSignals(const ETPhotoFunPageListModel* pages,
                                             ETProgressDialogController* progress)
{
    for (ETPhotoFunPage* page : pages->pages()) {
        // Counted before the areas are visited, so a page without areas is a step too.
        if (progress)
            progress->increaseProgress(1);
        for (ETPhotoFunArea* area : page->areas())
            area->setSignalsEnabled(true);
    }
}

int ETProjectReaderSteps::pageElementsToRead(const QString& totalPages, qsizetype elements, QString* note)
{
    const QString text = totalPages.trimmed();
    if (text.isEmpty())
        return 30;
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    // A valid count is returned as it stands, even above the number of elements: 40 with 26
    // elements gives 40. A value of 0 or 24x with 26 elements gives 26 and the note.
    if (isNumber && count >= 1)
        return count;
    // Limited before the cast, because a larger qsizetype would not fit an int.
    const int all = int(std::min<qsizetype>(elements, std::numeric_limits<int>::max()));
    // A file without page elements loses nothing by the value.
    if (note && all > 0)
        *note = QCoreApplication::translate("ETProjectReaderSteps",
                                            "Die Seitenzahl \"%1\" der Projektdatei ist ungültig: alle %2 Seiten "
                                            "der Datei wurden geladen.")
                    .arg(totalPages)
                    .arg(all);
    return all;
}

QString ETProjectReaderSteps::unreadPagesNote(int count)
{
    if (count <= 0)
        return QString();
    return QCoreApplication::translate("ETProjectReaderSteps",
                                       "%1 Seite(n) der Projektdatei mit Inhalt wurden nicht geladen, weil die "
                                       "Seitenzahlen der Datei nicht zu ihren Seiten passen. Speichern Sie das "
                                       "Projekt unter einem anderen Namen, damit die Datei erhalten bleibt.")
        .arg(count);
}

QString ETProjectReaderSteps::pageNumbersNote(const QList<int>& numbers, int pagesNamed)
{
    QList<int> counted;
    bool unnumbered = true;
    for (int number : numbers) {
        // 0 counts as a number here but not in the list below: a file of zeros alone is still
        // checked, though just against pagesNamed.
        if (number >= 0)
            unnumbered = false;
        if (number > 0)
            counted.append(number);
    }
    // Files written without numbers come from older programs, whose counts
    // were not always kept exact: they are taken as they are.
    if (unnumbered)
        return QString();
    QMap<int, int> seen;
    int highest = 0;
    for (int number : counted) {
        ++seen[number];
        highest = std::max(highest, number);
    }
    // A number far beyond the pages is damage of its own; the gap up to it
    // is not listed. Long lists are cut.
    constexpr qsizetype Listed = 10;
    const auto listOf = [](const QStringList& numbers) {
        return numbers.size() <= Listed ? numbers.join(QStringLiteral(", "))
                                        : numbers.mid(0, Listed).join(QStringLiteral(", ")) + QStringLiteral(" …");
    };
    QStringList gaps;
    // Among n counted pages at least one number from 1 to n + 1 is absent, so this limit finds a
    // gap whenever highest exceeds n. The numbers 1, 2, 4 report 3; 1, 2, 500 report 3 and 4.
    const int listedUpTo = int(std::min<qsizetype>(highest, counted.size() + 1));
    for (int number = 1; number <= listedUpTo; ++number) {
        if (!seen.contains(number))
            gaps << QString::number(number);
    }
    QStringList doubled;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.value() > 1)
            doubled << QString::number(it.key());
    }
    QStringList faults;
    if (gaps.size() == 1)
        faults << QCoreApplication::translate("ETProjectReaderSteps", "Seite %1 fehlt").arg(gaps.first());
    else if (gaps.size() > 1)
        faults << QCoreApplication::translate("ETProjectReaderSteps", "die Seiten %1 fehlen").arg(listOf(gaps));
    if (doubled.size() == 1)
        faults << QCoreApplication::translate("ETProjectReaderSteps", "die Seitennummer %1 kommt mehrfach vor")
                      .arg(doubled.first());
    else if (doubled.size() > 1)
        faults << QCoreApplication::translate("ETProjectReaderSteps", "die Seitennummern %1 kommen mehrfach vor")
                      .arg(listOf(doubled));
    // Reached without gaps and doubles, when the counted numbers are exactly 1 to n and just their
    // order can be wrong, as in 1, 3, 2.
    if (faults.isEmpty() && !std::is_sorted(counted.cbegin(), counted.cend()))
        faults << QCoreApplication::translate("ETProjectReaderSteps",
                                              "die Seiten stehen nicht in der Reihenfolge ihrer Nummern");
    // Notices a file cut off at its end: pages 1 to 24 with 26 named show no gap. The -1 for a
    // missing count never exceeds the size.
    if (faults.isEmpty() && pagesNamed > numbers.size())
        faults << QCoreApplication::translate("ETProjectReaderSteps", "die Datei enthält %1 statt %2 Seiten")
                      .arg(numbers.size())
                      .arg(pagesNamed);
    if (faults.isEmpty())
        return QString();
    return QCoreApplication::translate("ETProjectReaderSteps",
                                       "Die Projektdatei ist beschädigt: %1. Die Seiten wurden in der Reihenfolge "
                                       "der Datei geladen, Seiten können dadurch verrutscht oder leer sein. Bitte "
                                       "prüfen Sie alle Seiten, bevor Sie das Projekt speichern.")
        .arg(faults.join(QStringLiteral(", ")));
}
