// Shared pieces of the start-screen tests: a recording stand-in for the
// application controller, start-screen pictures drawn into the resource
// folder, DOM snippets, the program log's text and a gate that holds the
// pictures read ahead back.
#pragma once

#include "ETApplicationControl.h"
#include "ETLogger.h"
#include "ETProductAbstract.h"
#include "ETProductType.h"
#include "ETStartScreenCatalogue.h"
#include "ETStartScreenPictures.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QPainter>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace StartScreenTestSupport {

// Records every command as one line, e.g. "changeTo(1)" or
// "newProject(<type>,normal,true)"; answers the current mode and a
// scripted quality change. Installs itself while it lives.
class RecordingApplication : public ETApplicationControl
{
public:
    RecordingApplication() { ETApplicationControl::install(this); }
    ~RecordingApplication() override { ETApplicationControl::install(nullptr); }

    QStringList calls;
    ETProgramModeID mode = ProgramModeNone;
    // Group that checkQualityChange answers for a group; the group itself
    // when not scripted.
    QMap<int, int> qualityChanges;

    ETProgramModeID currentModeID() const override { return mode; }
    bool changeTo(int modeId) override
    {
        calls << QStringLiteral("changeTo(%1)").arg(modeId);
        return true;
    }
    bool raiseHomePage() override
    {
        calls << QStringLiteral("raiseHomePage()");
        mode = ProgramModeStartPage;
        return true;
    }
    void gotoFotoMode(ETProductGroup group) override
    {
        calls << QStringLiteral("gotoFotoMode(%1)").arg(static_cast<int>(group));
    }
    ETProductGroup checkQualityChange(ETProductGroup group) override
    {
        calls << QStringLiteral("checkQualityChange(%1)").arg(static_cast<int>(group));
        return static_cast<ETProductGroup>(qualityChanges.value(group, group));
    }
    void newProject(const ETProductType& type, const QString& theme, bool startAssistant) override
    {
        calls << QStringLiteral("newProject(%1,%2,%3)")
                     .arg(type.articleCode(), theme, startAssistant ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void newProjectWithTemplate(const ETProductType& type, const QString& theme, const QString& templateIdentifier,
                                bool startAssistant) override
    {
        calls << QStringLiteral("newProjectWithTemplate(%1,%2,%3,%4)")
                     .arg(type.articleCode(), theme, templateIdentifier,
                          startAssistant ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void loadProjectFromFile() override { calls << QStringLiteral("loadProjectFromFile()"); }
};

// A catalogue product with a name and a product group.
class FakeProduct : public ETProductAbstract
{
public:
    FakeProduct(const QString& name, int group, bool deliverable)
        : ETProductAbstract(0, name)
        , m_group(group)
        , m_deliverable(deliverable)
    {
    }
    int keyAccountProductType() const override { return m_group; }
    bool deliverable() const { return m_deliverable; }

private:
    int m_group;
    bool m_deliverable;
};

// Products by type code and by name, content products by (type id, class),
// and every question asked.
class FakeCatalogue : public ETStartScreenCatalogue
{
public:
    FakeCatalogue() { ETStartScreenCatalogue::install(this); }
    ~FakeCatalogue() override { ETStartScreenCatalogue::install(nullptr); }

    FakeProduct* add(const QString& typeCode, const QString& name, int group, bool deliverable = true)
    {
        products.push_back(std::make_unique<FakeProduct>(name, group, deliverable));
        FakeProduct* product = products.back().get();
        if (!typeCode.isEmpty())
            byCode[typeCode] = product;
        byName[name] = product;
        return product;
    }

    ETProductAbstract* productByTypeCode(const QString& code, int mask) const override
    {
        asked << QStringLiteral("code %1 %2").arg(code).arg(mask);
        const auto found = byCode.find(code);
        return found == byCode.end() ? nullptr : found->second;
    }
    ETProductAbstract* productByName(const QString& name, int mask) const override
    {
        asked << QStringLiteral("name %1 %2").arg(name).arg(mask);
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }
    bool hasContentProduct(const ETProductType& type, const QString& productClass) const override
    {
        asked << QStringLiteral("content %1 %2").arg(type.id()).arg(productClass);
        return contents.contains(qMakePair(type.id(), productClass));
    }
    bool isAvailable(const ETProductAbstract* product) const override
    {
        return static_cast<const FakeProduct*>(product)->deliverable();
    }

    std::vector<std::unique_ptr<FakeProduct>> products;
    std::map<QString, FakeProduct*> byCode;
    std::map<QString, FakeProduct*> byName;
    QList<QPair<int, QString>> contents;
    mutable QStringList asked;
};

// The root element of an XML snippet; the document lives as long as the
// returned element.
inline QDomElement element(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}

// Writes a picture into the resource folder's "startscreen" folder.
inline bool writeStartPicture(const QString& resources, const QString& name, const QImage& picture)
{
    return WidgetTestSupport::writePicture(resources + QStringLiteral("/startscreen"), name, picture);
}

// Writes pictures into one resource folder's "startscreen" folder.
class StartPictureWriter
{
public:
    explicit StartPictureWriter(const QString& resources)
        : m_resources(resources)
    {
    }
    bool operator()(const QString& name, const QImage& picture) const
    {
        return writeStartPicture(m_resources, name, picture);
    }

private:
    QString m_resources;
};

// A solid picture with a caption, for pictures that people look at.
inline QImage captioned(const QSize& size, const QColor& color, const QString& caption,
                        const QColor& textColor = Qt::white, int pixelSize = 0)
{
    QImage picture = WidgetTestSupport::solidPicture(size, color);
    QPainter painter(&picture);
    painter.setPen(textColor);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize > 0 ? pixelSize : qMax(10, size.height() / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return picture;
}

// The program log's text so far (the log is closed; the next entry opens it
// again).
inline QString programLog()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath())));
}

// While it lives, every picture that a background job reads ahead is held
// back before it is read, until release() (or half a minute, so that a
// program that waits for such a read fails its test instead of hanging).
class ReadAheadGate
{
public:
    ReadAheadGate()
        : m_state(std::make_shared<State>())
    {
        ETStartScreenPictures::setReadAheadHook([state = m_state](const QString& path) { state->hold(path); });
    }
    ~ReadAheadGate()
    {
        ETStartScreenPictures::setReadAheadHook({});
        release();
        // No job is left inside the gate: the test's files may go.
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait(lock, [this] { return m_state->holding.isEmpty(); });
    }
    ReadAheadGate(const ReadAheadGate&) = delete;
    ReadAheadGate& operator=(const ReadAheadGate&) = delete;

    // Whether a job is held back now before reading that file.
    bool holds(const QFileInfo& file) const
    {
        std::scoped_lock lock(m_state->mutex);
        return m_state->holding.contains(file.absoluteFilePath());
    }
    void release()
    {
        std::scoped_lock lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        QStringList holding;
        bool released = false;

        void hold(const QString& path)
        {
            std::unique_lock lock(mutex);
            holding << path;
            changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
            holding.removeOne(path);
            changed.notify_all();
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace StartScreenTestSupport
