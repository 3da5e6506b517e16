/*
 * Puts a slider and four display check boxes plus one for the folder tree on the page and moves
 * their values to and from the shared ETConfigMemory object. Reading turns stored numbers into
 * ticks, and writing turns ticks back into numbers, hands the cache size on to the image cache and
 * saves last. The size label hangs on the slider alone: it is refreshed from the slider's signal
 * and once at the end of construction.
 */
#include "ETPreferencesMemory.h"

#include "ETConfigMemory.h"
#include "ETImageCache.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Values of the two check boxes that stand for a pair of values: checked
// only for exactly the first one.
constexpr int AntiAliasingOn = 1;
// Written for an unchecked box. Reading compares with 1 only, so a stored 0 also shows as
// unchecked and becomes 2 on the next OK.
constexpr int AntiAliasingOff = 2;
// Compared for equality, not as a threshold: a stored 150 shows as unchecked and is written back
// as 100.
constexpr int ThumbnailResolutionHigh = 200;
constexpr int ThumbnailResolutionLow = 100;

// Wrapping lets the long explanations follow the width of the page instead of forcing it wide. The
// parent owns the label.
QLabel* memoryPageLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ETPreferencesMemory::ETPreferencesMemory(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QVBoxLayout(this);

    auto* cacheGroup = new QGroupBox(tr("Bildercache"), this);
    auto* cacheGrid = new QGridLayout(cacheGroup);
    cacheGrid->addWidget(memoryPageLabel(tr("Größe des Caches für Bilder:"), cacheGroup), 0, 0, 1, 2);
    m_cacheSize = new QSlider(Qt::Horizontal, cacheGroup);
    m_cacheSize->setTickPosition(QSlider::TicksBelow);
    // The slider clamps to this range: a stored 64 is shown as 128, a stored 2048 as 1024, and OK
    // then stores the clamped number. The call also lifts the slider's initial 0 to 128, before
    // the label is connected.
    m_cacheSize->setRange(128, 1024);
    // Ticks fall on 128, 256 and so on up to 1024, but they do not snap: values in between can be
    // chosen and are stored as they are.
    m_cacheSize->setTickInterval(128);
    cacheGrid->addWidget(m_cacheSize, 1, 0);
    m_cacheSizeLabel = new QLabel(cacheGroup);
    m_cacheSizeLabel->setMinimumWidth(80);
    cacheGrid->addWidget(m_cacheSizeLabel, 1, 1);
    cacheGrid->addWidget(memoryPageLabel(tr("Je größer der Cache, um so mehr Bilder können im Speicher gehalten "
                                            "werden. Dadurch wird diese Anwendung schneller. Allerdings steht der "
                                            "Speicher anderen Anwendungen nicht zur Verfügung."),
                                         cacheGroup),
                         2, 0, 1, 2, Qt::AlignTop);
    // Connected after the label is made, because the slot writes to it without a check.
    connect(m_cacheSize, &QSlider::valueChanged, this, &ETPreferencesMemory::updateShowMemoryLabel);
    page->addWidget(cacheGroup);

    auto* displayGroup = new QGroupBox(tr("Grafikeinstellungen"), this);
    auto* displayBox = new QVBoxLayout(displayGroup);
    displayBox->addWidget(memoryPageLabel(tr("Diese Einstellungen führen ggf. zu längeren Ladezeiten, haben aber "
                                             "keinen Einfluss auf das spätere Produkt, sondern nur auf die Anzeige "
                                             "auf Ihrem Bildschirm."),
                                          displayGroup));
    m_highResolution = new QCheckBox(tr("Hohe Auflösung in der Vorschau nutzen"), displayGroup);
    displayBox->addWidget(m_highResolution);
    m_antiAliasing = new QCheckBox(tr("Kantenglättung durch die Verwendung von Zwischenfarben"), displayGroup);
    displayBox->addWidget(m_antiAliasing);
    m_thumbnailResolution = new QCheckBox(tr("Höhere Auflösung von Vorschaubildern im Editor laden"), displayGroup);
    displayBox->addWidget(m_thumbnailResolution);
    m_exifThumbnail = new QCheckBox(tr("Exif Thumbnail benutzen"), displayGroup);
    displayBox->addWidget(m_exifThumbnail);
    page->addWidget(displayGroup);

    auto* treeGroup = new QGroupBox(tr("Unterverzeichnisse genau prüfen?"), this);
    auto* treeBox = new QVBoxLayout(treeGroup);
    treeBox->addWidget(memoryPageLabel(tr("Wenn Sie viele Netzwerklaufwerke benutzen und die Prüfung auf "
                                          "Unterverzeichnisse ausschalten, wird die Anwendung schneller. Allerdings "
                                          "erscheint dann vor jedem Verzeichnis ein '+', auch wenn keine "
                                          "Unterverzeichnisse vorhanden sind."),
                                       treeGroup));
    m_lazyChildCount = new QCheckBox(tr("Keine Prüfung auf Unterverzeichnisse im Dateibaum"), treeGroup);
    treeBox->addWidget(m_lazyChildCount);
    page->addWidget(treeGroup);
    page->addStretch();

    // Needed for a stored size of 128: the slider already stands there, so setting it in
    // readSettings() emits no signal and the label would stay empty.
    updateShowMemoryLabel();
}

ETPreferencesMemory::~ETPreferencesMemory() = default;

// Asks the slider instead of taking the signal's argument, so it can also be called without a
// signal.
void ETPreferencesMemory::updateShowMemoryLabel()
{
    m_cacheSizeLabel->setText(tr("%1 MB").arg(m_cacheSize->value()));
}

void ETPreferencesMemory::readSettings()
{
    ETConfigMemory* memory = ETConfigMemory::instance();
    m_cacheSize->setValue(memory->imageCacheSize());
    m_highResolution->setChecked(memory->useHighResolution());
    m_antiAliasing->setChecked(memory->useAntiAliasing() == AntiAliasingOn);
    m_thumbnailResolution->setChecked(memory->thumbResSize() == ThumbnailResolutionHigh);
    m_exifThumbnail->setChecked(memory->preferExifThumbnail());
    m_lazyChildCount->setChecked(memory->directoriesLazyChildCount());
}

void ETPreferencesMemory::writeSettings()
{
    ETConfigMemory* memory = ETConfigMemory::instance();
    // Set before the cache is resized, because the resize reads the size back from the group. The
    // cache gets 1024 times the number shown: 512 on the slider becomes 524288.
    memory->setImageCacheSize(m_cacheSize->value());
    memory->setUseHighResolution(m_highResolution->isChecked());
    // The cache follows on every OK, also when the size did not change.
    ETImageCache::instance()->setCacheSize(memory->imageCacheSize() * 1024);
    memory->setUseAntiAliasing(m_antiAliasing->isChecked() ? AntiAliasingOn : AntiAliasingOff);
    memory->setThumbResSize(m_thumbnailResolution->isChecked() ? ThumbnailResolutionHigh : ThumbnailResolutionLow);
    memory->setDirectoriesLazyChildCount(m_lazyChildCount->isChecked());
    // Emitted on every OK, changed or not, and after the setter, because the value sent is read
    // back from the group.
    emit memory->directoriesLazyChildCountChanged(memory->directoriesLazyChildCount());
    memory->setPreferExifThumbnail(m_exifThumbnail->isChecked());
    // Comes after the last setter, so that one save covers all six values.
    memory->save();
}
