/*
 * Builds the start page from a layout file: the parsed document picks the listed or the freely
 * placed start screen, which becomes a child widget and takes over the document. Reading ahead
 * leaves a parsed document in a single static slot, and the next constructor call empties that
 * slot whether or not it can use it. Pictures read ahead live in a cache outside the page; a flag
 * marks that this page still has to clear it, after its first paint or on destruction. Painting
 * draws only the background picture, which each resize fits to the page.
 */
#include "ETStartPageWidget.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETStartScreen.h"
#include "ETStartScreenListed.h"
#include "ETStartScreenPictures.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The layout read ahead (readLayoutAhead()) for the next page built.
struct ETStartPageLayoutAhead
{
    // The path the document was parsed from; the constructor compares it, so a layout setting
    // changed in between does not bring up the old document.
    QString file;
    std::unique_ptr<QDomDocument> document;
};

// The slot is created on first use and is not locked, so reading ahead and building a page have to
// happen on the same thread.
ETStartPageLayoutAhead& etStartPageLayoutAhead()
{
    static ETStartPageLayoutAhead ahead;
    return ahead;
}

QString etStartPageLayoutFile()
{
    return ETPlatformIndependent::instance()->resourcePath(ETAppearanceConfig::instance()->startScreenLayoutFile());
}

} // namespace

void ETStartPageWidget::readLayoutAhead()
{
    ETStartPageLayoutAhead& ahead = etStartPageLayoutAhead();
    // Emptied before reading, so that a failed read leaves no older document behind for the
    // constructor to find.
    ahead = ETStartPageLayoutAhead();
    const QString layoutFile = etStartPageLayoutFile();
    auto document = std::make_unique<QDomDocument>(QStringLiteral("layout"));
    QFile file(layoutFile);
    if (!file.open(QIODevice::ReadOnly) || !document->setContent(&file))
        return;
    ETStartScreenPictures::preload(document->documentElement());
    ahead.file = layoutFile;
    ahead.document = std::move(document);
}

ETStartPageWidget::ETStartPageWidget(QWidget* parent)
    : QWidget(parent)
{
    m_layoutFile = etStartPageLayoutFile();
    // A layout read ahead from this file has its pictures on the way.
    ETStartPageLayoutAhead ahead = std::exchange(etStartPageLayoutAhead(), ETStartPageLayoutAhead());
    std::unique_ptr<QDomDocument> document;
    // The slot is already empty here, so a document serves at most one page, and one read from
    // another path is dropped with the local variable.
    if (ahead.document && ahead.file == m_layoutFile) {
        document = std::move(ahead.document);
    } else {
        document = std::make_unique<QDomDocument>(QStringLiteral("layout"));
        bool read = false;
        // Stays 0 when the file cannot be opened, which layoutErrorTexts() turns into the text for
        // a file not found.
        int line = 0;
        QString message;
        QFile file(m_layoutFile);
        if (file.open(QIODevice::ReadOnly)) {
            int column = 0;
            // The parser keeps what it read before an error: only a complete
            // document is used.
            read = document->setContent(&file, &message, &line, &column);
        }
        if (!read) {
            const QPair<QString, QString> texts = layoutErrorTexts(m_layoutFile, line, message);
            ETRequesterController::instance()->warning(texts.first, texts.second);
            // m_picturesHeld is still false, so neither painting nor the destructor clears the
            // picture cache for a page without content.
            return;
        }
        // The pictures are read on the thread pool while the widgets are
        // built.
        ETStartScreenPictures::preload(document->documentElement());
    }
    // They are kept until the page is first painted: product buttons read
    // their pictures only when they are first shown.
    m_picturesHeld = true;

    // Only "list" selects the listed form; a missing or unknown mode gives the freely placed one.
    // Read before release() below empties the pointer.
    const QString mode = document->documentElement().attribute(QStringLiteral("mode"), QStringLiteral("normal"));
    if (mode == QLatin1String("list")) {
        m_content = new ETStartScreenListed(document.release(), this);
        return;
    }
    auto* screen = new ETStartScreen(document.release(), this);
    m_content = screen;
    // The screen has a fixed size, and a page at least that large keeps the centring offsets in
    // resizeEvent() from going negative.
    setMinimumSize(screen->size());
    if (!screen->backgroundPicture().isEmpty()) {
        const QFileInfo picture(ETPlatformIndependent::instance()->resourcePath(
            QStringLiteral("/startscreen/%1").arg(screen->backgroundPicture())));
        if (picture.exists())
            m_background = ETStartScreenPictures::picture(picture);
    }
    if (screen->backgroundPicture().isEmpty()) {
        // A second colour counts only together with a first one: with "bgcolor2" alone the default
        // gradient is used. With both, "bgcolor" sits at (1000, 1000) and "bgcolor2" at the top
        // left.
        if (!screen->backgroundColor())
            ETStartScreen::setDefaultBackground(screen);
        else if (screen->backgroundColor2())
            ETStartScreenAbstract::setBackground(screen, *screen->backgroundColor(), *screen->backgroundColor2(), 1000,
                                                 1000, 0, 0);
        else
            ETStartScreenAbstract::setBackground(screen, *screen->backgroundColor());
    }
}

QPair<QString, QString> ETStartPageWidget::layoutErrorTexts(const QString& file, int line, const QString& message)
{
    if (line != 0)
        return qMakePair(tr("Fehler in Zeile %1").arg(line), tr("%1, Zeile %2: %3").arg(file).arg(line).arg(message));
    return qMakePair(tr("Fehler"), tr("Layout-XML Datei \"%1\"für die Startseite wurde nicht gefunden!").arg(file));
}

ETStartPageWidget::~ETStartPageWidget()
{
    // Covers a page that goes away before it was ever painted; after the first paint the flag is
    // false.
    if (m_picturesHeld)
        ETStartScreenPictures::clear();
}

void ETStartPageWidget::paintEvent(QPaintEvent*)
{
    if (m_picturesHeld) {
        // Dropped once this paint, which draws the start screen's buttons
        // after the page, is done.
        m_picturesHeld = false;
        QTimer::singleShot(0, this, [] { ETStartScreenPictures::clear(); });
    }
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

void ETStartPageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    if (!m_background.isNull())
        m_background = m_background.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The cast gives null for the listed form and for a page without content, so only the
    // fixed-size screen is centred: a page 1220 wide puts it at x = 100.
    if (auto* screen = qobject_cast<ETStartScreen*>(m_content))
        screen->move((size.width() - screen->width()) / 2, (size.height() - screen->height()) / 2);
}
