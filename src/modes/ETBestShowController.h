#pragma once

#include <QImage>
#include <QList>
#include <QObject>

#include <functional>

class ETImage;

// The photo viewer: shows a list of pictures from a start picture with a
// set of features (1 delete, 2 cart, 4 full screen,
// 8 navigation, 16 XMP, 32 change folder only). start() returns
// when the viewer closes; the picture the user edited is then kept as the
// edited image (null when nothing changed). Until the viewer's screens are
// built it keeps what it was asked to show, and a replaceable runner stands
// for the user's session.
class ETBestShowController : public QObject
{
    Q_OBJECT

public:
    static ETBestShowController* instance();

    // Starts the viewer on the pictures (not owned) at the start picture
    // (null: the first).
    void start(int features, const QList<ETImage*>& images, ETImage* startImage);

    int features() const { return m_features; }
    QList<ETImage*> images() const { return m_images; }
    ETImage* startImage() const { return m_startImage; }
    int startCount() const { return m_starts; }

    // The result of the last session: the edited picture, null when the
    // user changed nothing.
    QImage editedImage() const { return m_editedImage; }
    void setEditedImage(const QImage& image) { m_editedImage = image; }

    // Stands for the user's session inside start() (tests answer with an
    // edited picture); none by default.
    using Runner = std::function<void(ETBestShowController* viewer)>;
    static void setRunner(Runner runner);

signals:
    void started();

private:
    ETBestShowController() = default;

    int m_features = 0;
    QList<ETImage*> m_images;
    ETImage* m_startImage = nullptr;
    int m_starts = 0;
    QImage m_editedImage;
};
