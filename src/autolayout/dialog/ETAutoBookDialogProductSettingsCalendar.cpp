/*
 * Turns two month layouts and a picture count into the calendar's capacity and the messages about
 * it. Three slots each store one value and call updateContent(), which works out the capacity
 * afresh, emits the filling degree and the text and then refreshes the label. No capacity is
 * stored, so layouts and count may arrive in any order. The layout pointers may be null and are
 * not deleted here; a layout must stay alive until its slot brings another one.
 */
#include "ETAutoBookDialogProductSettingsCalendar.h"

#include "ETAutoBookSettings.h"
#include "ETTemplate.h"

#include <QGridLayout>
#include <QLabel>

namespace {
int etCalendarSettingsPlaces(const ETTemplate* layout)
{
    // A missing layout counts as no places, so the capacity can be asked for before either layout
    // has arrived.
    return layout ? layout->areas().imageAreaCount() : 0;
}
} // namespace

ETAutoBookDialogProductSettingsCalendar::ETAutoBookDialogProductSettingsCalendar(QWidget* parent,
                                                                                 ETController* controller,
                                                                                 const ETProductType& type)
    : ETAutoBookDialogProductSettingsAbstract(parent, controller, type)
    , m_twoPages(hasTwoPagesPerMonth(type))
{
    // The label has no text yet; the first call of a slot fills it.
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("calendarinfo"));
    m_info->setWordWrap(true);
    connect(m_info, &QLabel::linkActivated, this, &ETAutoBookDialogProductSettingsCalendar::followLink);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_info, 0, 0);
}

bool ETAutoBookDialogProductSettingsCalendar::hasTwoPagesPerMonth(const ETProductType& type)
{
    return !type.hasOnlyOnePage() && !type.isSingleSided();
}

int ETAutoBookDialogProductSettingsCalendar::pageCount() const
{
    return m_twoPages ? 24 : 12;
}

int ETAutoBookDialogProductSettingsCalendar::imageCapacity() const
{
    // An upper layout with 3 places and a lower one with 1 give 12 * (3 + 1) = 48.
    return 12 * (etCalendarSettingsPlaces(m_upper) + etCalendarSettingsPlaces(m_lower));
}

double ETAutoBookDialogProductSettingsCalendar::imagesPerPage() const
{
    return imageCapacity() / (m_twoPages ? 2.0 : 1.0);
}

void ETAutoBookDialogProductSettingsCalendar::completeSettings(ETAutoBookSettings& settings) const
{
    // Upper goes before lower and a missing layout leaves no gap, so a single entry does not tell
    // which of the two it was.
    if (m_upper)
        settings.calendarTemplates.append(m_upper);
    if (m_lower)
        settings.calendarTemplates.append(m_lower);
}

void ETAutoBookDialogProductSettingsCalendar::upperTemplateChanged(ETTemplate* t)
{
    m_upper = t;
    updateContent();
}

void ETAutoBookDialogProductSettingsCalendar::lowerTemplateChanged(ETTemplate* t)
{
    m_lower = t;
    updateContent();
}

void ETAutoBookDialogProductSettingsCalendar::countImagesChanged(int count)
{
    m_pictures = count;
    updateContent();
}

void ETAutoBookDialogProductSettingsCalendar::updateContent()
{
    const int pictures = m_pictures;
    const int capacity = imageCapacity();
    // Until a layout arrives there are no places and no degree.
    if (capacity > 0)
        emit fillingDegreeChanged(double(pictures) / capacity);
    // With 48 places, 30 pictures ask for 18 more, 60 leave 12 out and 48 fit exactly. The empty
    // pool is tested first, because without layouts 0 pictures for 0 places would otherwise pass
    // as an exact fit.
    QString text;
    if (pictures == 0)
        text = tr("Der Kalender ist leer.");
    else if (pictures < capacity)
        text = tr("Sie haben %1 Bilder für %2 freie Plätze gewählt. Bitte wählen Sie mindestens %3 Bilder mehr.")
                   .arg(pictures)
                   .arg(capacity)
                   .arg(capacity - pictures);
    else if (pictures > capacity)
        text = tr("<font color=\"green\">%1</font> von %2 Bildern werden durch die <a href=\"goto-grouping\">"
                  "automatische Bildauswahl</a> ausgewählt, <font color=\"red\">%3</font> nicht.")
                   .arg(capacity)
                   .arg(pictures)
                   .arg(pictures - capacity);
    else
        text = tr("Die Bilder füllen den Kalender exakt.");
    emit textualDescriptionOfContentChanged(text);
    updateInfoLabel();
}

QString ETAutoBookDialogProductSettingsCalendar::infoText() const
{
    return m_info->text();
}

void ETAutoBookDialogProductSettingsCalendar::updateInfoLabel()
{
    // The capacity is a multiple of twelve, so the division leaves no remainder: 48 places a year
    // show as 4 a month.
    m_info->setText(tr("<br>Der verfügbare Platz wird durch die <a href=\"goto-fixed-layout\">Auswahl der Layouts</a> "
                       "bestimmt.<br>Auf diesen befinden sich derzeit pro Monat %1 Plätze für Bilder.")
                        .arg(imageCapacity() / 12));
}
